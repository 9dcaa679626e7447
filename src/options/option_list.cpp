// The options list: a drag follows the finger one to one, a release throws it with the last
// frame's movement, and a release near the press point opens the item under it.
#include <algorithm>
#include <cmath>

#include "input/list_fling.h"
#include "input/pointer.h"
#include "options/option_steps.h"
#include "platform/window.h"

namespace {
constexpr double kRowHeight = 120;
constexpr double kTapDistance = 10;  // a release this close to the press is a tap

void fling(option_screen& s) { fling_list(s.list_ym, s.list_speed, s.list_friction); }

void tap_item(option_screen& s) {
    // The row under the press. Rounded down, not toward zero: on a screen taller than the list,
    // the list rests against the bottom bar, and a tap in the empty band above its first row
    // must not open that row. Past either end of the list a tap names no item.
    const double r = std::floor((s.touch_point_y - kRowHeight + s.list_y) / kRowHeight);
    if (r < 0 || r >= s.list_max) return;
    s.select = r;
}

void release(option_screen& s) {
    s.list_touch = 0;
    s.list_speed = s.touch_old_y - dmy(0);
    s.list_ym += 2 * s.list_speed;
    if (std::hypot(dmx(0) - s.touch_point_x, dmy(0) - s.touch_point_y) < kTapDistance) tap_item(s);
}
}  // namespace

void ease_option_list(option_screen& s) {
    if (s.list_touch != 0) return;
    const double rows_visible = pf::screen_h() / kRowHeight - 2;
    s.list_ym = std::min(std::max(s.list_ym, 0.0), (s.list_max - rows_visible) * kRowHeight);
    const double aim = s.select != -1 ? s.select * kRowHeight : s.list_ym;
    s.list_y -= (s.list_y - aim) * 0.5;
}

void option_list_input(option_screen& s) {
    if (dmcp(0) && mouse_in(0, kRowHeight, pf::screen_w(), pf::screen_h() - kRowHeight)) {
        s.list_touch = 1;
        s.list_speed = 0;
        s.touch_point_x = dmx(0);
        s.touch_point_y = dmy(0);
        // A press and release within one frame must not fling by a stale last position.
        s.touch_old_y = dmy(0);
    }
    fling(s);
    if (dmcr(0) && s.list_touch == 1) release(s);
    if (dmc(0) && s.list_touch == 1 && !dmcp(0)) {
        s.list_ym -= dmy(0) - s.touch_old_y;
        s.list_y = s.list_ym;
    }
    if (dmc(0)) s.touch_old_y = dmy(0);
}
