/*
 * Eases the button toward its resting place and then runs the shared armed-button step, so touches
 * are tested at the new position. Its action reads the options screen's selection to choose
 * between closing an item and leaving.
 */
#include "options/option_button_back.h"

#include "options/option_screen.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "title/lazer.h"

namespace {
constexpr double kRestX = 160;
constexpr double kHalfW = 150, kHalfH = 50;
}  // namespace

option_button_back::option_button_back(double bx, double by) : touch_button(bx, by, kHalfW, kHalfH) {
    sprite = pf::image("option_button_back");
}

void option_button_back::on_step() {
    // Each frame covers a fifth of the distance left: from 260 the button moves to 240, then 224.
    x -= (x - kRestX) * 0.2;
    y = pf::screen_h() - 60;
    touch_button::on_step();
}

bool option_button_back::action() {
    option_screen* screen = pf::world().first<option_screen>();
    // Without an options screen the firing is not consumed, and the action runs again next frame.
    if (!screen) return false;
    if (screen->select != -1) {
        screen->select = -1;
        set_flag(0);
    } else {
        screen->backflag = 1;
    }
    return true;
}

// 300 sparks, ten pixels apart, over the button's 300 x 100 area.
void option_button_back::on_removed() {
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 10; ++j) pf::world().create<lazer_point>(x - kHalfW + 10 * i, y - kHalfH + 10 * j);
}
