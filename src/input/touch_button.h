// The armed touch button: only a press that begins inside arms it, and only a lift inside fires.
// Each frame, in this order: look, arm, disarm, fire, act.
#pragma once
#include "platform/engine.h"

// The state machine alone, for any control that needs it.
struct ArmedButton {
    double x = 0, y = 0;    // centre
    double hw = 0, hh = 0;  // half sizes
    int flag = 0;           // 0 idle, 1 armed, 2 fired

    // Runs look, arm, disarm and fire for this frame; returns the look frame (1 pressed, 0 not).
    int update();
    bool inside() const;
};

// A button object: the state machine, its image frame as the look, and an action while fired.
class touch_button : public pf::Object {
public:
    touch_button(double x, double y, double hw, double hh);

    void on_step() override;
    void on_draw() override;

    int flag() const { return button_.flag; }
    void set_flag(int f) { button_.flag = f; }

protected:
    // Runs every frame while the button is fired. Return true to consume the firing: the button
    // is then removed (after on_removed) unless the action set the flag back to 0 itself.
    virtual bool action() = 0;
    // Called just before the button is removed by a consumed firing (its burst of sparks).
    virtual void on_removed() {}

private:
    ArmedButton button_;
};
