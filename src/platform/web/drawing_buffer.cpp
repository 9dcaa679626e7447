/*
 * Measures the time between game frames, feeds it to one DrawingScale, and hands the page a new
 * ratio only when that scale reports a change. Until drawing_buffer_open has made the scale, the
 * other calls do nothing or return false.
 */
#include "platform/web/drawing_buffer.h"

#include <emscripten.h>

#include <memory>

#include "platform/web/drawing_scale.h"

namespace pf::web {

namespace {

EM_JS(double, web_device_pixel_ratio, (), {
    return (typeof devicePixelRatio == "number" && devicePixelRatio) || 1.0;
});

EM_JS(void, web_set_drawing_ratio, (double device, double ratio, int steps_down, int resize), {
    var d = Module.tessoriaDrawing;
    if (!d) {
        d = Module.tessoriaDrawing = {};
        // A getter, so each look reads the canvas's current size.
        Object.defineProperty(d, "buffer", {enumerable: true, get: function() {
            var c = Module.canvas;
            return c ? [c.width, c.height] : [0, 0];
        }});
    }
    d.device_ratio = device;
    d.ratio = ratio;
    d.steps_down = steps_down;
    // SDL reads the ratio again on the window's resize and sizes the canvas by it.
    if (resize) window.dispatchEvent(new Event("resize"));
});

std::unique_ptr<DrawingScale> g_scale;
// Negative until the first frame, whose interval then counts as 0, which DrawingScale::frame
// ignores.
double g_last_ms = -1;

}  // namespace

void drawing_buffer_open(double frame_ms) {
    const double device = web_device_pixel_ratio();
    g_scale = std::make_unique<DrawingScale>(device, frame_ms);
    g_last_ms = -1;
    web_set_drawing_ratio(device, g_scale->ratio(), 0, 0);
}

void drawing_buffer_frame(double now_ms) {
    if (!g_scale) return;
    const double interval = g_last_ms < 0 ? 0 : now_ms - g_last_ms;
    g_last_ms = now_ms;
    // The device ratio read here only updates the page's figures; the scale keeps the one from
    // opening as its cap.
    if (g_scale->frame(interval))
        web_set_drawing_ratio(web_device_pixel_ratio(), g_scale->ratio(), g_scale->steps_down(), 1);
}

bool drawing_buffer_can_be_dense() { return g_scale && g_scale->can_be_dense(); }

void drawing_buffer_dense(bool on) {
    // Dense on a display of ratio 1 changes nothing, so no resize is sent.
    if (g_scale && g_scale->set_dense(on))
        web_set_drawing_ratio(web_device_pixel_ratio(), g_scale->ratio(), g_scale->steps_down(), 1);
}

}  // namespace pf::web
