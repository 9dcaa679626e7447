// Set-up and the frame: the letterbox fit, the layers, and handing the built batches to the GPU.
#include "platform/render/frame.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/gl_device.h"
#include "platform/render/png_io.h"
#include "platform/render/renderer.h"
#include "platform/render/shaded_area.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace pf::render {
namespace {

// Owns the one renderer and carries each frame from its first draw to the GPU. Set-up builds the
// renderer, with or without a device, and then sizes the window, which fixes the viewport used for
// drawing and for mapping window positions. A frame opens on the world layer, may switch to the
// overlay, and closes by executing the batches gathered between, saving their counts and log, and
// emptying the buffers for the next one. Without a renderer the entry points do nothing or return
// a neutral result.
std::unique_ptr<Renderer> g_renderer;
bool g_recording = false;  // kept apart so that it may be asked for before set-up

// The largest rectangle of the logical screen's aspect that fits the window, centred.
Rect fit(int lw, int lh, int ww, int wh) {
    ww = std::max(ww, 1), wh = std::max(wh, 1);
    const double s = std::min(double(ww) / lw, double(wh) / lh);
    // A 320 x 240 screen in a 1920 x 1080 window scales by min(6, 4.5) = 4.5 to 1440 x 1080,
    // placed at x = 240, y = 0. The lower bound of 1 matters for extreme shapes, where a side
    // could round to 0 and window_to_logical would divide by it.
    const int w = std::clamp(int(std::lround(lw * s)), 1, ww), h = std::clamp(int(std::lround(lh * s)), 1, wh);
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

bool start(int lw, int lh, int ww, int wh, std::unique_ptr<Device> device) {
    auto r = std::make_unique<Renderer>();
    r->logical_w = std::max(lw, 1);
    r->logical_h = std::max(lh, 1);
    r->device = std::move(device);
    r->textures.set_device(r->device.get());
    r->images.load_manifest(data_path("sprites"));
    r->recording = g_recording;
    // Must come before set_window_size, which finds its renderer through the global and would
    // otherwise return with no viewport fitted.
    g_renderer = std::move(r);
    set_window_size(ww, wh);
    return true;
}

}  // namespace

Renderer* renderer() { return g_renderer.get(); }

bool init_gl(int logical_w, int logical_h, int window_w, int window_h) {
    std::string error;
    auto device = make_gl_device(error);
    if (!device) {
        log("OpenGL cannot be used: " + error);
        return false;
    }
    return start(logical_w, logical_h, window_w, window_h, std::move(device));
}

bool init_headless(int logical_w, int logical_h, int window_w, int window_h) {
    return start(logical_w, logical_h, window_w, window_h, nullptr);
}

// Destroying a GL device deletes its GL objects, so the context must still be current here.
void shutdown() { g_renderer.reset(); }

void set_window_size(int w, int h) {
    Renderer* r = renderer();
    if (!r) return;
    r->window_w = std::max(w, 1);
    r->window_h = std::max(h, 1);
    r->viewport = fit(r->logical_w, r->logical_h, r->window_w, r->window_h);
    r->env_dirty = true;
}

void window_to_logical(double wx, double wy, double& lx, double& ly) {
    const Renderer* r = renderer();
    if (!r) {
        lx = wx, ly = wy;
        return;
    }
    // With that 1440-wide viewport at x = 240, wx = 960 gives 720 * 320 / 1440 = 160; a position
    // in the left bar comes out negative.
    lx = (wx - r->viewport.x) * r->logical_w / r->viewport.w;
    ly = (wy - r->viewport.y) * r->logical_h / r->viewport.h;
}

void frame_begin() {
    Renderer* r = renderer();
    if (!r) return;
    r->layer = Layer::World;
    r->env_dirty = true;
    if (r->background == kNone) return;
    if (r->recording) {
        DrawCall c = make_call(*r, DrawCall::Kind::Background, r->background, 0);
        c.w = r->logical_w, c.h = r->logical_h, c.alpha = clamp_alpha(r->background_alpha), c.blend = Blend::Normal;
        record(*r, std::move(c));
    }
    // The background ignores the blend mode left by earlier drawing, which is put back afterwards.
    const Blend saved = r->draw.blend;
    r->draw.blend = Blend::Normal;
    emit_stretched(*r, r->background, 0, 0, 0, r->logical_w, r->logical_h, kWhite, r->background_alpha);
    r->draw.blend = saved;
}

void overlay_begin() {
    Renderer* r = renderer();
    if (!r) return;
    r->layer = Layer::Overlay;
    r->env_dirty = true;
}

void frame_end() {
    Renderer* r = renderer();
    if (!r) return;
    r->fonts.atlas().upload(r->textures);
    r->batcher.merge(r->envs);
    // The frame only points into the renderer's buffers, so it is built after the merge and must
    // be used before the resets below.
    const FrameData frame{r->batcher.vertices(), &r->batcher.batches(), &r->envs, &r->uniform_sets,
                          &r->textures.gpu_ids(), &r->shader_programs, r->window_w, r->window_h, r->viewport};
    if (r->device) r->device->execute(frame);
    // Needs no device, so headless runs can measure too.
    if (r->measure_shading) r->last_shaded = shaded_pixels(frame);
    r->last_batches = int(r->batcher.batches().size());
    r->last_vertices = int(r->batcher.vertices().size());
    // The finished log becomes readable and the older one is emptied for reuse.
    r->log_last.swap(r->log_building);
    r->log_building.clear();
    r->batcher.reset();
    r->envs.clear();
    r->uniform_sets.clear();
    r->env_dirty = true;
    r->uniforms_dirty = true;
    r->layer = Layer::World;
}

bool read_pixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    Renderer* r = renderer();
    return r && r->device && r->device->read_pixels(rgba, w, h);
}

bool save_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int w, int h) {
    // Widening w first keeps the product out of int arithmetic; a larger buffer than needed is
    // accepted.
    if (w <= 0 || h <= 0 || rgba.size() < std::size_t(w) * h * 4) return false;
    return png_write(path, rgba.data(), w, h);
}

void set_recording(bool on) {
    g_recording = on;
    if (Renderer* r = renderer()) {
        r->recording = on;
        // Drops the calls of an unfinished frame; the last finished log stays until the next
        // frame_end.
        if (!on) r->log_building.clear();
    }
}

// The reference stays tied to the renderer, and its contents change at each frame_end.
const DrawLog& last_frame_log() {
    static const DrawLog empty;
    const Renderer* r = renderer();
    return r ? r->log_last : empty;
}

}  // namespace pf::render

namespace pf {
int last_frame_batches() {
    const render::Renderer* r = render::renderer();
    return r ? r->last_batches : 0;
}
int last_frame_vertices() {
    const render::Renderer* r = render::renderer();
    return r ? r->last_vertices : 0;
}
void measure_shaded_pixels(bool on) {
    if (render::Renderer* r = render::renderer()) r->measure_shading = on;
}
double last_frame_shaded_pixels() {
    const render::Renderer* r = render::renderer();
    // last_shaded keeps its old value while measuring is off, so the flag is checked as well.
    return r && r->measure_shading ? r->last_shaded : 0;
}
}  // namespace pf
