/*
 * Handles a back press in two stages, closing an open item first and leaving only from the bare
 * list, and scatters sparks when the button is removed.
 */
#include "options/option_button_back.h"

#include "options/option_screen.h"
#include "title/lazer.h"

option_button_back::option_button_back(double bx, double by) : back_button("option_button_back", bx, by) {}

back_button::Back option_button_back::on_back() {
    option_screen* screen = pf::world().first<option_screen>();
    if (!screen) return Back::kRefused;
    if (screen->select != -1) {
        screen->select = -1;
        return Back::kClosed;
    }
    // option_screen::on_step counts 70 frames from this flag, then saves and goes to the title.
    screen->backflag = 1;
    return Back::kLeaving;
}

// 300 sparks, ten pixels apart, over the button's 300 x 100 area.
void option_button_back::on_removed() {
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 10; ++j) pf::world().create<lazer_point>(x - kHalfW + 10 * i, y - kHalfH + 10 * j);
}
