/*
 * Turns the renderer's current state into batched vertices and log entries. current_key reduces
 * that state to a BatchKey whose env and uniforms fields index lists held in the Renderer, and
 * emit_quad appends vertices to the batcher under such a key. The lists grow only when a dirty
 * flag is set and the value differs from the last entry, so code that changes the layer,
 * projection or uniforms must set the matching flag. make_call and record build the draw log
 * separately from the batches.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace pf::render {
namespace {

bool same(const Environment& a, const Environment& b) {
    return a.proj == b.proj && a.view == b.view && a.light_dir == b.light_dir && a.light_color == b.light_color &&
           a.fog_color == b.fog_color && a.fog_start == b.fog_start && a.fog_end == b.fog_end;
}

// The projection in force: the overlay maps the logical screen into the whole window by the
// letterbox mapping; the world layer is the logical screen, or the 3D projection in 3D mode.
Environment current_env(const Renderer& r) {
    // In 3D mode the world layer takes the stored environment whole, with its view, light and fog;
    // the other cases below set only a projection.
    if (r.layer == Layer::World && r.st.on) return r.st.env;
    Environment e;
    // An empty viewport falls through to the plain logical projection, since the scales below
    // would be zero and then divide.
    if (r.layer == Layer::Overlay && r.viewport.w > 0 && r.viewport.h > 0) {
        const float sx = float(r.viewport.w) / float(r.logical_w), sy = float(r.viewport.h) / float(r.logical_h);
        // With a 1920x1200 window, a 1920x1080 logical screen and a viewport at y 60 of height
        // 1080, sy is 1, top is -60 and bottom is 1140: overlay coordinates run on into the bars.
        const float left = -float(r.viewport.x) / sx, top = -float(r.viewport.y) / sy;
        const float right = float(r.window_w - r.viewport.x) / sx, bottom = float(r.window_h - r.viewport.y) / sy;
        e.proj = glm::orthoLH_NO(left, right, bottom, top, -1.0f, 1.0f);
    } else {
        e.proj = glm::orthoLH_NO(0.0f, float(r.logical_w), float(r.logical_h), 0.0f, -1.0f, 1.0f);
    }
    return e;
}

bool same(const Uniform& a, const Uniform& b) {
    // The counts are compared before the floats, so std::equal reads no more of b than b has set.
    return a.name() == b.name() && a.is_int == b.is_int && a.count == b.count && a.i == b.i &&
           std::equal(a.f, a.f + a.count, b.f);
}

bool same(const UniformSet& a, const UniformSet& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Uniform& x, const Uniform& y) { return same(x, y); });
}

}  // namespace

BatchKey current_key(Renderer& r, int texture, bool strip) {
    if (r.env_dirty) {
        const Environment e = current_env(r);
        // Only the last entry is compared: switching from A to B and back to A stores three
        // environments, and earlier keys keep valid indices.
        if (r.envs.empty() || !same(r.envs.back(), e)) r.envs.push_back(e);
        r.env_dirty = false;
    }
    BatchKey k;
    k.texture = texture;
    k.env = int(r.envs.size()) - 1;
    k.layer = r.layer;
    k.blend = r.draw.blend == Blend::Add ? 1 : 0;
    if (r.shader >= 0) {
        // Uniforms set again to the values they had make no new set.
        if (r.uniforms_dirty) {
            // The index taken below is that of the last set, so a changed set must be pushed
            // before it.
            if (r.uniform_sets.empty() || !same(r.uniform_sets.back(), r.uniforms)) r.uniform_sets.push_back(r.uniforms);
            r.uniforms_dirty = false;
        }
        k.shader = r.shader;
        k.uniforms = int(r.uniform_sets.size()) - 1;
    }
    if (r.layer == Layer::World && r.st.on) {
        const State3d& s = r.st;
        k.flags = std::uint16_t((s.depth_test ? kDepthTest : 0) | (s.depth_write ? kDepthWrite : 0) |
                                (s.lighting ? kLighting : 0) | (s.flat ? kFlat : 0) | (s.fog ? kFog : 0) |
                                (strip && s.cull ? kCull : 0));
    }
    if (strip && r.st.repeat) k.flags |= kRepeat;
    // States that change nothing drawn do not split a batch: flat shading without lighting (every
    // corner's light is full), texture repeat on the white texel.
    if (!(k.flags & kLighting)) k.flags &= std::uint16_t(~kFlat);
    // A negative texture stands for the white texel, where repeating would change nothing.
    if (texture < 0) k.flags &= std::uint16_t(~kRepeat);
    return k;
}

bool image_region(Renderer& r, ImageId img, int frame, FrameRegion& out) {
    return r.images.region(img, frame, r.textures, r.device != nullptr, out);
}

void emit_quad(Renderer& r, const BatchKey& key, const float pos[4][2], const float uv[4][2], const float rect[4],
               Rgb tint, double alpha) {
    // Both triangles, 0-1-2 and 1-3-2, run clockwise on the screen and share the edge between
    // corners 1 and 2.
    static constexpr int kOrder[6] = {0, 1, 2, 1, 3, 2};
    const std::uint8_t c[4] = {channel_byte(tint.r), channel_byte(tint.g), channel_byte(tint.b), alpha_byte(alpha)};
    Vertex* v = r.batcher.append(key, 6);
    for (int i = 0; i < 6; ++i) {
        const int k = kOrder[i];
        v[i] = Vertex{pos[k][0], pos[k][1], 0, 0, 0, -1, uv[k][0], uv[k][1], {rect[0], rect[1], rect[2], rect[3]},
                      {c[0], c[1], c[2], c[3]}};
    }
}

DrawCall make_call(const Renderer& r, DrawCall::Kind kind, ImageId img, double frame) {
    DrawCall call;
    call.kind = kind;
    if (const ImageInfo* info = r.images.get(img)) {
        call.image = info->name;
        // Wrapped as for drawing: frame -1 of 4 is logged as 3. An unknown image leaves the name
        // and frame at their defaults.
        call.frame = wrap_frame(frame, info->frames);
    }
    call.blend = r.draw.blend;
    call.overlay = r.layer == Layer::Overlay;
    call.in3d = r.layer == Layer::World && r.st.on;
    return call;
}

// Appends without testing r.recording; record_shader, for one, tests it before building a call.
void record(Renderer& r, DrawCall&& call) { r.log_building.push_back(std::move(call)); }

}  // namespace pf::render
