// Where the song select screen's parts stand, read by both its input and its drawing. x values
// of the panel's parts are resting positions: the panel slides left by dif_x (0 closed, 3W/8
// open), and everything on it is at its x minus dif_x.
#pragma once
#include <cmath>

#include "platform/window.h"

namespace select_layout {

inline double w() { return pf::screen_w(); }
inline double h() { return pf::screen_h(); }

// The panel's slide when open.
inline double panel_open_x() { return w() * 3 / 8; }

// The song list: rows of 120 pixels between the top and bottom bars (each 120 high), row 0's top
// at y 120 when the list is not scrolled (list_y 0).
inline constexpr double kRowHeight = 120;
inline double row_top(double list_y, double row) { return kRowHeight - list_y + kRowHeight * row; }
// The row under y, possibly outside 0..rows - 1.
inline double row_at(double list_y, double y) { return std::trunc((y - kRowHeight + list_y) / kRowHeight); }

// The bottom bar's four chart difficulty tabs: centred 150 pixels apart from W*5/8 + 150; a
// release within 70 pixels of a tab's centre, in the bar's lowest 100 pixels, chooses it.
inline double tab_x(int hard) { return w() * 5 / 8 + 150 * (hard + 1); }
inline constexpr double kTabHalfWidth = 70;
inline constexpr double kTabHeight = 100;
// A tab's y rests at H - 50 for the chosen difficulty and at H - 20 for the others.
inline double tab_rest_y(bool chosen) { return h() - (chosen ? 50 : 20); }

// The speed's minus (0) and plus (1): discs of radius 50 around y 200, at W*17/16 and W*21/16;
// the speed itself between them.
inline constexpr double kSpeedY = 200;
inline constexpr double kSpeedRadius = 50;
inline double speed_button_x(int k, double dif_x) { return w() * (k == 0 ? 17 : 21) / 16 - dif_x; }
inline bool on_speed_button(int k, double dif_x, double x, double y) {
    return std::hypot(x - speed_button_x(k, dif_x), y - kSpeedY) < kSpeedRadius;
}
inline double speed_label_x(double dif_x) { return w() * 19 / 16 + 40 - dif_x; }
inline double speed_number_x(double dif_x) { return w() * 19 / 16 + 100 - dif_x; }

// The panel's four chart difficulty squares, 210 pixels a side (centres: panel_button_centre).
inline constexpr double kPanelButtonHalf = 105;

// The start button, drawn centred at (W*19/16, H - 220) on the panel. The area that acts stays
// where the open panel shows the button, 20 pixels above the area that shows it pressed.
inline double start_x(double dif_x) { return w() * 19 / 16 - dif_x; }
inline double start_y() { return h() - 220; }
struct Area {
    double left, top, right, bottom;
};
inline Area start_press_area() { return {w() * 5 / 8, h() - 310, w(), h() - 170}; }
inline Area start_held_area(double dif_x) { return {w() - dif_x, h() - 290, w() * 11 / 8 - dif_x, h() - 150}; }

}  // namespace select_layout
