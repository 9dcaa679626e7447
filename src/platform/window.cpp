#include "platform/window.h"

#include <algorithm>
#include <cmath>

#include "platform/backend.h"
#include "platform/render/frame.h"
#include "platform/screen_setup.h"

namespace pf {

namespace {
constexpr int kLogicalWidth = 1920;
int logical_w = kLogicalWidth, logical_h = 1080;
}  // namespace

void set_logical_screen(int w, int h) {
    logical_w = w;
    logical_h = h;
}

// Every screen is laid out 1920 wide, for a height of 1080 (16:9) or more. A wider window (a
// phone held sideways at 19.5:9, a 21:9 monitor) keeps the 16:9 screen, with bars at its sides
// that also keep it clear of a phone's rounded corners and camera.
int logical_height_for(int window_w, int window_h) {
    if (window_w <= 0 || window_h <= 0) return kLeastLogicalHeight;
    const long h = std::lround(double(kLogicalWidth) * window_h / window_w);
    return static_cast<int>(std::max<long>(h, kLeastLogicalHeight));
}

int screen_w() { return logical_w; }
int screen_h() { return logical_h; }

int window_width() { return backend().window_width(); }
int window_height() { return backend().window_height(); }
bool window_has_focus() { return backend().window_has_focus(); }
void window_set_size(int w, int h) { backend().window_set_size(w, h); }
void window_set_min_size(int w, int h) { backend().window_set_min_size(w, h); }
void window_toggle_fullscreen() { backend().window_toggle_fullscreen(); }
bool window_fullscreen() { return backend().window_fullscreen(); }
bool window_dense_drawing_choice() { return backend().dense_drawing_choice(); }
void window_set_dense_drawing(bool on) { backend().set_dense_drawing(on); }

// View, surface and overlay all follow the one window size: the renderer re-fits its letterbox.
void view_set_port(int w, int h) { render::set_window_size(w, h); }
void surface_resize(int w, int h) { render::set_window_size(w, h); }
void overlay_set_size(int w, int h) { render::set_window_size(w, h); }

}  // namespace pf
