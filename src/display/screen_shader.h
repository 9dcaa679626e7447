// Keeps the window at least 960 x 540, makes the view, drawing surface and overlay follow the
// window and the sound groups follow the volumes, and draws a full-screen pass through the
// shader "shader0" at the end of every frame.
// It lives across screen changes (persistent), so its counter runs for the whole program.
#pragma once
#include "platform/engine.h"

class screen_shader : public pf::Object {
public:
    void on_create() override;
    void on_step_begin() override;
    void on_draw() override {}
    void on_draw_end() override;

    double fCount = 18;
    double counter = 1;
};

// Adds whole seconds of running time to ALL_TIME. Lives across screen changes (persistent).
class playtime_timer : public pf::Object {
public:
    void on_create() override;
    void on_step() override;
    void on_draw() override {}

    double ct = 0;
};

// The window adaptation alone, for one frame: true when it ran.
bool adapt_window();
