/*
 * Answers pointer questions from the platform's current pointer state, without keeping any of its
 * own. The rectangle tests share inside and differ in which devices they ask and which button
 * state they demand; press_point reads the event list instead.
 */
#include "input/pointer.h"

#include "platform/input.h"
#include "platform/window.h"

namespace {
bool inside(const pf::PointerState& p, double l, double t, double r, double b) {
    return l < p.x && p.x < r && t < p.y && p.y < b;
}
}  // namespace

double dmx(int d) { return pf::pointer(d).x; }
double dmy(int d) { return pf::pointer(d).y; }
bool dmc(int d) { return pf::pointer(d).held; }
bool dmcp(int d) { return pf::pointer(d).pressed; }
bool dmcr(int d) { return pf::pointer(d).released; }
double dmcp_ms(int d) { return pf::pointer(d).press_ms; }

bool press_point(int device, double& x, double& y) {
    bool found = false;
    // Later events overwrite earlier ones, so the last press wins. Without a press x and y keep
    // the caller's values.
    for (const pf::PointerEvent& e : pf::pointer_events())
        if (e.device == device && e.down) x = e.x, y = e.y, found = true;
    return found;
}

bool mouse_in(double l, double t, double r, double b) { return inside(pf::pointer(0), l, t, r, b); }

bool mouse_in_device(int d, double l, double t, double r, double b) { return inside(pf::pointer(d), l, t, r, b); }

bool press_in_all(double l, double t, double r, double b) {
    // One device must meet both conditions; one held outside and another resting inside do not add
    // up.
    for (int d = 0; d < pf::kPointerDevices; ++d)
        if (pf::pointer(d).held && inside(pf::pointer(d), l, t, r, b)) return true;
    return false;
}

bool release_in_all(double l, double t, double r, double b) {
    for (int d = 0; d < pf::kPointerDevices; ++d)
        if (pf::pointer(d).released && inside(pf::pointer(d), l, t, r, b)) return true;
    return false;
}

bool touch_in_all(double l, double t, double r, double b) {
    for (int d = 0; d < pf::kPointerDevices; ++d)
        if (pf::pointer(d).pressed && inside(pf::pointer(d), l, t, r, b)) return true;
    return false;
}

bool mouse_in_all(double l, double t, double r, double b) {
    for (int d = 0; d < pf::kPointerDevices; ++d)
        if (inside(pf::pointer(d), l, t, r, b)) return true;
    return false;
}

double screen_to_field_x(double x) {
    const double w = pf::screen_w();
    // On a screen 960 wide, x = 944 is 464 from the centre: 464 * 800 / 928 = 400, and 400 / 960 *
    // 1920 = 800, the field's right edge.
    return (x - w / 2) * 800 / 928 / w * 1920;
}

bool in_field_half(double y) { return y > pf::screen_h() / 2.0; }

// Only the place of release counts, so a press begun outside the rectangle also passes.
bool released_inside(double l, double t, double r, double b) { return pf::pointer(0).released && mouse_in(l, t, r, b); }

bool held_inside(double l, double t, double r, double b) { return pf::pointer(0).held && mouse_in(l, t, r, b); }
