// The select screen's back button: fired with the panel open it only closes the panel; otherwise
// it starts the leave toward the title and goes, leaving a burst of sparks over its area.
#pragma once
#include "input/back_button.h"

class select_button_back final : public back_button {
public:
    select_button_back(double x, double y);

private:
    Back on_back() override;
    void on_removed() override;
};
