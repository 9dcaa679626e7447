// The browser journey's hands and eyes. The game cannot touch its own page: a finger is handed
// to the page's driver (drive.py) as a point of the viewport, which it sends back through the
// browser as a real touch, so it passes the browser's input path and SDL's touch handling as a
// player's would. Pictures are asked of the driver too, which takes them from the browser.
#include <emscripten.h>

#include <cmath>
#include <vector>

#include "../e2e_journey/journey_io.h"
#include "web_parts.h"
#include "platform/input.h"
#include "platform/render/frame.h"
#include "platform/system.h"

namespace journey {

namespace {

// Ops wait on Module.journey.ops until the driver takes them (between two frames).
// `at`: the page's time (performance.now()) the touch is to carry, or below 0 for none.
EM_JS(void, page_finger, (const char* kind, double id, double x, double y, double at), {
    var op = {finger: UTF8ToString(kind), id: id, x: x, y: y};
    if (at >= 0) op.at = at;
    Module.journey.ops.push(op);
});

EM_JS(void, page_picture, (const char* name), { Module.journey.ops.push({picture: UTF8ToString(name)}); });

// A new finger on its way, at a logical point.
struct Put {
    double x, y, at_ms;
};
std::vector<Put>& puts() {
    static std::vector<Put> p;
    return p;
}
// The measured delay, −1 before the first.
double& delay_ms() {
    static double d = -1;
    return d;
}

}  // namespace

namespace {
void hand_finger(Uint32 type, SDL_FingerID finger, double x, double y, double at_page_ms) {
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int dw = 1, dh = 1;
    if (w) SDL_GL_GetDrawableSize(w, &dw, &dh);
    // The letterbox mapping is affine: two mapped drawable points give its inverse. The driver
    // scales the fraction of the canvas by the viewport, which the canvas fills.
    double ax = 0, ay = 0, bx = 0, by = 0;
    pf::render::window_to_logical(0, 0, ax, ay);
    pf::render::window_to_logical(1, 1, bx, by);
    if (type == SDL_FINGERDOWN) puts().push_back({x, y, pf::current_time_ms()});
    const char* kind = type == SDL_FINGERDOWN ? "down" : type == SDL_FINGERUP ? "up" : "move";
    page_finger(kind, double(finger), (x - ax) / (bx - ax) / dw, (y - ay) / (by - ay) / dh, at_page_ms);
}
}  // namespace

void put_finger(Uint32 type, SDL_FingerID finger, double x, double y) { hand_finger(type, finger, x, y, -1); }

// The program clock runs on the page's own (performance.now()), from the counter's start.
void put_finger_at(Uint32 type, SDL_FingerID finger, double x, double y, double program_ms) {
    hand_finger(type, finger, x, y, emscripten_get_now() - pf::current_time_ms() + program_ms);
}

void save_screen_picture(const std::string&, const std::string& name) { page_picture(name.c_str()); }

// The driver takes the touches between two frames and the browser hands them on to SDL, in
// the next frame or a later one as the page is loaded: the delay is measured, from each new
// finger put to the frame in which a device is pressed at its point.
double input_delay_ms(double frame_ms) {
    const double now = pf::current_time_ms();
    std::vector<Put>& waiting = puts();
    for (auto it = waiting.begin(); it != waiting.end();) {
        bool seen = false;
        for (int d = 0; d < 10 && !seen; ++d) {
            const pf::PointerState& p = pf::pointer(d);
            seen = p.pressed && std::abs(p.x - it->x) < 4 && std::abs(p.y - it->y) < 4;
        }
        if (seen) {
            const double ms = now - it->at_ms;
            delay_ms() = delay_ms() < 0 ? ms : delay_ms() * 0.8 + ms * 0.2;
        }
        it = seen || now - it->at_ms > 1000 ? waiting.erase(it) : it + 1;
    }
    return delay_ms() < 0 ? frame_ms * 1.5 : delay_ms();
}

}  // namespace journey
