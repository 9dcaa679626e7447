/*
 * Closes a fifth of the remaining gap to the rest position each frame, before the base class runs
 * its touch states, and turns the screen's answer into keep or remove.
 */
#include "input/back_button.h"

#include "platform/draw.h"
#include "platform/window.h"

namespace {
constexpr double kRestX = 160;
}  // namespace

back_button::back_button(std::string_view image_name, double bx, double by)
    : touch_button(bx, by, kHalfW, kHalfH) {
    sprite = pf::image(image_name);
}

void back_button::on_step() {
    x -= (x - kRestX) * 0.2;
    y = pf::screen_h() - 60;
    touch_button::on_step();
}

bool back_button::action() {
    switch (on_back()) {
        case Back::kRefused: return false;
        // The flag back at 0 keeps the button despite the consumed firing.
        case Back::kClosed: set_flag(0); return true;
        case Back::kLeaving: return true;
    }
    return false;
}
