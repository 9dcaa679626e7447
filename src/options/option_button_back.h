// The options screen's back button: an armed touch button that slides in from the right. Fired
// with an item open it only closes the item; otherwise it starts the leave toward the title and
// goes, leaving a burst of sparks over its area.
#pragma once
#include "input/touch_button.h"

class option_button_back : public touch_button {
public:
    option_button_back(double x, double y);

    void on_step() override;

protected:
    bool action() override;
    void on_removed() override;
};
