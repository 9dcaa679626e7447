// A screen's back button: an armed touch button of half sizes 150 x 50 that slides in from the
// right to rest at x 160 on the bottom bar. When it fires, its screen decides: with something
// open the button only closes it and stays; otherwise the screen starts leaving and the button
// goes, leaving the screen's burst of sparks over its area.
#pragma once
#include <string_view>

#include "input/touch_button.h"

class back_button : public touch_button {
public:
    static constexpr double kHalfW = 150, kHalfH = 50;

    void on_step() override;

protected:
    // Starts at (x, y) showing the named image (frame 0 normal, 1 pressed).
    back_button(std::string_view image_name, double x, double y);

    // What the screen makes of a firing.
    enum class Back {
        kRefused,  // no screen to answer: the button stays fired
        kClosed,   // an open panel was closed: the button returns to idle and stays
        kLeaving,  // the screen starts its leave: the button goes
    };
    virtual Back on_back() = 0;

private:
    bool action() final;
};
