// The options list: the drag and throw are list_drag's; here are its touch area, its bounds and
// easing, and the item a tap opens.
#include <algorithm>
#include <cmath>

#include "input/list_drag.h"
#include "options/option_steps.h"
#include "platform/window.h"

namespace {
constexpr double kRowHeight = 120;

void tap_item(option_screen& s) {
    // The row under the press. Rounded down, not toward zero: on a screen taller than the list,
    // the list rests against the bottom bar, and a tap in the empty band above its first row
    // must not open that row. Past either end of the list a tap names no item.
    const double r = std::floor((s.touch_point_y - kRowHeight + s.list_y) / kRowHeight);
    if (r < 0 || r >= s.list_max) return;
    s.select = s.rows.item[static_cast<int>(r)];
}
}  // namespace

void ease_option_list(option_screen& s) {
    if (s.list_touch != 0) return;
    const double rows_visible = pf::screen_h() / kRowHeight - 2;
    s.list_ym = std::min(std::max(s.list_ym, 0.0), (s.list_max - rows_visible) * kRowHeight);
    const double aim = s.select != -1 ? s.rows.row_of(static_cast<int>(s.select)) * kRowHeight : s.list_ym;
    s.list_y -= (s.list_y - aim) * 0.5;
}

void option_list_input(option_screen& s) {
    if (step_list_drag(s, 0, kRowHeight, pf::screen_w(), pf::screen_h() - kRowHeight)) tap_item(s);
}
