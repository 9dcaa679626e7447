// The title screen rTitle: the wordmark builds up under a black cover, a white flash reveals the
// decorated title, and a choice of start or options runs the leave sequence into rSelect or
// rOption.
#pragma once
#include "platform/engine.h"
#include "platform/types.h"
#include "title/title_balls.h"

class title_screen : public pf::Object {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_draw_end() override;
    void on_draw_gui_end() override;

    double timeline = 0;  // frames since creation; the drawing of a frame sees the raised value
    int flag = 0;         // 0 nothing chosen, 1 start, 2 options; set once by a button
    double timer = 0;     // frames since the choice
    pf::SoundHandle bgm = pf::kNone;
    title_physics physics;

private:
    void spawn_arrows();
    void frame100_setup();
    void leave_step();
};
