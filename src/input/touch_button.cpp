/*
 * Tracks the button's own position, so a sliding button is tested where it currently stands, and
 * runs its action on each frame the flag stays at 2. A firing the action does not consume is
 * therefore offered again on the next frame.
 */
#include "input/touch_button.h"

#include "draw/helpers.h"
#include "input/pointer.h"

bool ArmedButton::inside() const { return mouse_in(x - hw, y - hh, x + hw, y + hh); }

int ArmedButton::update() {
    const bool in = inside();
    const int look = (in && dmc(0)) ? 1 : 0;
    if (in && dmcp(0) && flag == 0) flag = 1;
    if (dmcr(0) && !in && flag == 1) flag = 0;
    // A press and lift arriving in one frame still fire, because arming has already run above.
    if (dmcr(0) && in && flag != 0) flag = 2;
    return look;
}

touch_button::touch_button(double bx, double by, double hw, double hh) {
    x = bx;
    y = by;
    button_ = {bx, by, hw, hh, 0};
}

void touch_button::on_step() {
    button_.x = x;
    button_.y = y;
    image_index = button_.update();
    if (button_.flag != 2) return;
    if (!action()) return;
    // The action consumed the firing: a flag set back to 0 keeps the button, else it goes.
    if (button_.flag == 2) {
        on_removed();
        destroy();
    }
}

void touch_button::on_draw() { blend_mode_add(*this); }
