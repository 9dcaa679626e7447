// The options screen's back button: fired with an item open it only closes the item; otherwise
// it starts the leave toward the title and goes, leaving a burst of sparks over its area.
#pragma once
#include "input/back_button.h"

class option_button_back final : public back_button {
public:
    option_button_back(double x, double y);

private:
    Back on_back() override;
    void on_removed() override;
};
