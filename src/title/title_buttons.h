// The title screen's two armed buttons: they slide in toward their places and, when fired
// while nothing is chosen yet, make the choice and leave a burst of sparks over their area.
#pragma once
#include <string_view>

#include "input/touch_button.h"

class title_choice_button : public touch_button {
public:
    // Starts at (x, y), eases toward (xm, ym), and sets the title screen's flag to `choice`.
    title_choice_button(std::string_view image_name, double at_x, double at_y, double target_x,
                        double target_y, int choice);
    void on_step() override;

    double xm, ym;

private:
    bool action() override;
    void on_removed() override;
    int choice_;
};

// Start: leads to song selection.
class title_button final : public title_choice_button {
public:
    title_button();
};

// Options: leads to the options screen.
class title_option final : public title_choice_button {
public:
    title_option();
};
