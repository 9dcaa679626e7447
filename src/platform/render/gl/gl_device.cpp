// The GL device: textures, the built-in and content programs and the frame's execution, both
// layers drawn straight into the window's framebuffer.
//
// A frame costs as few calls as its batches need: every state goes through the state cache, so
// a batch sets only what differs from the batch before (most often its texture), and the
// vertices are written in place into stores made ahead. The stores are a ring of three, each
// with its vertex array: a frame writes the store the GPU read three frames before, which it has
// long finished with, so the write never waits on the frames still being drawn. A store grows,
// by doubling, only when a frame has more vertices than it holds.
#include "platform/render/gl/gl_device.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/gl_calls.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/state_cache.h"
#include "platform/render/renderer.h"
#include "platform/system.h"

namespace pf::render {
namespace {

// A linked program with the uniform locations found for it. A location of -1 means the program has
// no active uniform of that name; GL ignores a glUniform call on -1, so run sets the fixed
// uniforms without testing each one.
struct Program {
    GLuint id = 0;
    // Decides in run which uniforms are sent, and in apply_flags whether the shader's colour
    // counts as premultiplied.
    bool builtin = false;
    GLint proj = -1, view = -1, mvp = -1, tex = -1;
    GLint lighting = -1, ambient = -1, light_dir = -1, light_color = -1;
    GLint repeat = -1, flat = -1, fog = -1, fog_color = -1, fog_range = -1;
    std::unordered_map<std::string, GLint> locations;  // content uniforms by name

    // Asks GL on the first use of a name and keeps the answer, -1 included, so a uniform the
    // shader lacks costs one query and not one per batch.
    GLint location(std::string_view name) {
        auto it = locations.find(std::string(name));
        if (it == locations.end()) it = locations.emplace(std::string(name), glGetUniformLocation(id, std::string(name).c_str())).first;
        return it->second;
    }
};

struct Texture {
    GLuint id = 0;
    // The count asked for at creation. update_texture needs it to pick the pixel format and to
    // turn a stride in bytes into pixels; in the browser a one-channel texture is stored as RGBA
    // all the same.
    int channels = 4;
};

// One store of the vertex ring and the vertex array that reads it.
struct VertexStore {
    GLuint vao = 0, vbo = 0;
    std::size_t bytes = 0;
};
constexpr int kVertexStores = 3;
// A play frame's vertices fit, so that stores rarely grow after the first frame.
constexpr std::size_t kFirstStoreBytes = 256 * 1024;

class GlDevice final : public Device {
public:
    bool init(std::string& error);
    ~GlDevice() override;

    int create_texture(int w, int h, int channels, const std::uint8_t* pixels) override;
    void update_texture(int tex, int x, int y, int w, int h, const std::uint8_t* pixels, int stride) override;
    int create_program(const std::string& vert, const std::string& frag, std::string& error) override;
    void execute(const FrameData& frame) override;
    bool read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override;

private:
    void make_store(VertexStore& s);
    void upload(std::span<const Vertex> vertices);
    void run(const FrameData& frame, Layer layer);
    void apply_flags(const BatchKey& key, bool builtin);
    void set_uniforms(Program& p, const FrameData& frame, const BatchKey& key);

    GlCalls calls_;
    StateCache<GlCalls> state_{calls_};
    std::vector<Texture> textures_;
    std::vector<Program> programs_;  // [0] is the built-in program
    GLuint white_ = 0;
    VertexStore stores_[kVertexStores];
    int next_store_ = 0;
    bool can_invalidate_ = false;
    // Window size of the last executed frame, zero before the first, which makes read_pixels
    // refuse.
    int window_w_ = 0, window_h_ = 0;
};

// A content program gets only its sampler and matrix looked up here; its other uniforms are found
// by name when a batch first sends them.
Program locate(GLuint id, bool builtin) {
    Program p;
    p.id = id;
    p.builtin = builtin;
    auto at = [id](const char* n) { return glGetUniformLocation(id, n); };
    p.tex = at("u_tex");
    if (builtin) {
        p.proj = at("u_proj"), p.view = at("u_view");
        p.lighting = at("u_lighting"), p.ambient = at("u_ambient");
        p.light_dir = at("u_light_dir"), p.light_color = at("u_light_color");
        p.repeat = at("u_repeat"), p.flat = at("u_flat"), p.fog = at("u_fog");
        p.fog_color = at("u_fog_color"), p.fog_range = at("u_fog_range");
    } else {
        p.mvp = at("u_mvp");
    }
    return p;
}

#ifdef __EMSCRIPTEN__
// Coverage (one byte a pixel, rows `stride` bytes apart) as premultiplied white RGBA: WebGL 2 has
// no texture swizzle.
std::vector<std::uint8_t> coverage_as_rgba(const std::uint8_t* pixels, int w, int h, int stride) {
    // The vector starts zeroed, so null pixels give a wholly transparent image.
    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4);
    if (!pixels) return rgba;
    // Each coverage byte fills all four channels: 128 becomes (128, 128, 128, 128), which is white
    // premultiplied by its own alpha.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::memset(&rgba[(std::size_t(y) * w + x) * 4], pixels[std::size_t(y) * stride + x], 4);
    return rgba;
}
#endif

bool GlDevice::init(std::string& error) {
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    can_invalidate_ = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_invalidate_subdata");
#else
    can_invalidate_ = true;
#endif
    const GLuint prog = build_program(builtin_vertex_source(), builtin_fragment_source(), error);
    if (!prog) return false;
    programs_.push_back(locate(prog, true));

    for (VertexStore& s : stores_) make_store(s);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = textures_[create_texture(1, 1, 4, white)].id;
    // Front faces run clockwise as the viewer sees them. Nothing else sets these.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (glGetError() != GL_NO_ERROR) {
        error = "set-up raised a GL error";
        return false;
    }
    return true;
}

void GlDevice::make_store(VertexStore& s) {
    glGenVertexArrays(1, &s.vao);
    state_.bind_vertex_array(s.vao);
    glGenBuffers(1, &s.vbo);
    state_.bind_array_buffer(s.vbo);
    s.bytes = kFirstStoreBytes;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.bytes), nullptr, GL_DYNAMIC_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(kAttrPos);
    glVertexAttribPointer(kAttrPos, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kAttrRect);
    glVertexAttribPointer(kAttrRect, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, rect)));
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
}

GlDevice::~GlDevice() {
    for (const Texture& t : textures_) glDeleteTextures(1, &t.id);
    for (const Program& p : programs_) glDeleteProgram(p.id);
    for (VertexStore& s : stores_) {
        glDeleteBuffers(1, &s.vbo);
        glDeleteVertexArrays(1, &s.vao);
    }
}

int GlDevice::create_texture(int w, int h, int channels, const std::uint8_t* pixels) {
    Texture t;
    t.channels = channels;
    glGenTextures(1, &t.id);
    state_.bind_texture(0, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (channels == 1) {
#ifdef __EMSCRIPTEN__
        const std::vector<std::uint8_t> rgba = coverage_as_rgba(pixels, w, h, w);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // Coverage reads as premultiplied white.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    textures_.push_back(t);
    return int(textures_.size()) - 1;
}

void GlDevice::update_texture(int tex, int x, int y, int w, int h, const std::uint8_t* pixels, int stride) {
    if (tex < 0 || tex >= int(textures_.size())) return;
    const Texture& t = textures_[tex];
    state_.bind_texture(0, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    if (t.channels == 1) {
        const std::vector<std::uint8_t> rgba = coverage_as_rgba(pixels, w, h, stride);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return;
    }
#endif
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / t.channels);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, t.channels == 1 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Returns -1 with the message in `error` on failure. After init a success is at least 1, because
// the built-in program holds index 0.
int GlDevice::create_program(const std::string& vert, const std::string& frag, std::string& error) {
    const GLuint id = build_program(vert, frag, error);
    if (!id) return -1;
    programs_.push_back(locate(id, false));
    return int(programs_.size()) - 1;
}

void GlDevice::upload(std::span<const Vertex> vertices) {
    const std::size_t bytes = vertices.size() * sizeof(Vertex);
    VertexStore& s = stores_[next_store_];
    next_store_ = (next_store_ + 1) % kVertexStores;
    state_.bind_vertex_array(s.vao);
    if (!bytes) return;
    state_.bind_array_buffer(s.vbo);
    if (bytes > s.bytes) {
        while (s.bytes < bytes) s.bytes *= 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.bytes), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices.data());
}

void GlDevice::apply_flags(const BatchKey& key, bool builtin) {
    const bool test = key.flags & kDepthTest, write = key.flags & kDepthWrite;
    // With the test off, writes still happen when asked for: the test passes always. With both
    // off the depth buffer is left alone whatever its mask.
    if (test || write) {
        state_.enable(Cap::DepthTest, true);
        state_.depth_func(test ? DepthFunc::Less : DepthFunc::Always);
        state_.depth_mask(write);
    } else {
        state_.enable(Cap::DepthTest, false);
    }
    state_.enable(Cap::CullFace, (key.flags & kCull) != 0);
    // Built-in drawing is premultiplied; a content shader's output is taken as straight alpha.
    const BlendFactor src = builtin ? BlendFactor::One : BlendFactor::SrcAlpha;
    const BlendFactor dst = key.blend ? BlendFactor::One : BlendFactor::OneMinusSrcAlpha;
    state_.blend_func({src, dst, BlendFactor::One, dst});
}

void GlDevice::set_uniforms(Program& p, const FrameData& frame, const BatchKey& key) {
    const Environment& e = (*frame.envs)[key.env];
    state_.uniform(p.tex, 0);
    if (p.builtin) {
        state_.uniform(p.ambient, UniformKind::F1, &kAmbient);
        state_.uniform(p.proj, UniformKind::Mat4, glm::value_ptr(e.proj));
        state_.uniform(p.view, UniformKind::Mat4, glm::value_ptr(e.view));
        state_.uniform(p.light_dir, UniformKind::F3, glm::value_ptr(e.light_dir));
        state_.uniform(p.light_color, UniformKind::F3, glm::value_ptr(e.light_color));
        state_.uniform(p.fog_color, UniformKind::F3, glm::value_ptr(e.fog_color));
        const float fog_range[2] = {e.fog_start, e.fog_end};
        state_.uniform(p.fog_range, UniformKind::F2, fog_range);
        state_.uniform(p.lighting, (key.flags & kLighting) != 0);
        state_.uniform(p.flat, (key.flags & kFlat) != 0);
        state_.uniform(p.fog, (key.flags & kFog) != 0);
        state_.uniform(p.repeat, (key.flags & kRepeat) != 0);
        return;
    }
    const glm::mat4 mvp = e.proj * e.view;
    state_.uniform(p.mvp, UniformKind::Mat4, glm::value_ptr(mvp));
    if (key.uniforms < 0) return;
    static constexpr UniformKind kFloats[4] = {UniformKind::F1, UniformKind::F2, UniformKind::F3, UniformKind::F4};
    for (const Uniform& u : (*frame.uniform_sets)[key.uniforms]) {
        const GLint loc = p.location(u.name());
        if (u.is_int) state_.uniform(loc, u.i);
        else if (u.count >= 1 && u.count <= 4) state_.uniform(loc, kFloats[u.count - 1], u.f);
    }
}

void GlDevice::run(const FrameData& frame, Layer layer) {
    for (const Batch& b : *frame.batches) {
        const BatchKey& key = b.key;
        if (key.layer != layer || b.count == 0) continue;
        int pi = 0;
        if (key.shader >= 0 && key.shader < int(frame.programs->size())) pi = (*frame.programs)[key.shader];
        if (pi < 0 || pi >= int(programs_.size())) pi = 0;
        Program& p = programs_[pi];
        state_.use_program(p.id);
        set_uniforms(p, frame, key);
        apply_flags(key, p.builtin);
        GLuint tex = white_;
        if (key.texture >= 0 && key.texture < int(frame.gpu_textures->size())) {
            const int t = (*frame.gpu_textures)[key.texture];
            if (t >= 0 && t < int(textures_.size())) tex = textures_[t].id;
        }
        state_.bind_texture(0, tex);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    }
}

void GlDevice::execute(const FrameData& frame) {
    const Rect& vp = frame.viewport;
    window_w_ = frame.window_w;
    window_h_ = frame.window_h;
    upload(frame.vertices);
    state_.enable(Cap::ScissorTest, false);
    state_.enable(Cap::Blend, true);

    // The world layer straight into the window, in the letterbox's rectangle: the viewport clips
    // it there, and one clear of the whole window gives the bars their black. No surface of its
    // own means no full-size copy after it.
    state_.bind_framebuffer(0);
    state_.viewport(0, 0, frame.window_w, frame.window_h);
    state_.depth_mask(true);
    state_.clear_color(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // GL rows count from the bottom.
    state_.viewport(vp.x, frame.window_h - vp.y - vp.h, vp.w, vp.h);
    run(frame, Layer::World);
    // Only the world layer tests depth: what it left need not be kept (a tiled GPU then never
    // writes it out).
    if (can_invalidate_) {
        const GLenum depth = GL_DEPTH;
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }

    // The overlay, over the whole window.
    state_.viewport(0, 0, frame.window_w, frame.window_h);
    run(frame, Layer::Overlay);
}

bool GlDevice::read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    w = window_w_;
    h = window_h_;
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(std::size_t(w) * h * 4);
    state_.bind_read_framebuffer(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const std::size_t row = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[std::size_t(y) * row], &raw[std::size_t(h - 1 - y) * row], row);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

// When init fails, the device is destroyed on return, and its destructor frees whatever had been
// made by then.
std::unique_ptr<Device> make_gl_device(std::string& error) {
    auto d = std::make_unique<GlDevice>();
    if (!d->init(error)) return nullptr;
    return d;
}

}  // namespace pf::render
