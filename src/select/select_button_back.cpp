/*
 * Eases the back button to its resting place; its action clears the screen's dif_switch if that is
 * 1, and otherwise raises backflag.
 */
#include "select/select_button_back.h"

#include "platform/draw.h"
#include "platform/window.h"
#include "select/select_effects.h"
#include "select/select_screen.h"

namespace {
constexpr double kRestX = 160;
}

select_button_back::select_button_back(double bx, double by) : touch_button(bx, by, 150, 50) {
    sprite = pf::image("select_button_back");
}

void select_button_back::on_step() {
    // A fifth of the remaining distance goes each step: from 0, x becomes 32, then 57.6.
    x -= (x - kRestX) * 0.2;
    y = pf::screen_h() - 60;
    touch_button::on_step();
}

bool select_button_back::action() {
    select_screen* screen = pf::world().first<select_screen>();
    if (!screen) return false;
    if (screen->dif_switch == 1) {
        screen->dif_switch = 0;
        set_flag(0);
    } else {
        screen->backflag = 1;
    }
    return true;
}

void select_button_back::on_removed() { spark_block(x - 150, y - 50, 30, 10, 0); }
