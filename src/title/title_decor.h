// The title screen's decorations: glowing boxes or the block row along the bottom, flying
// arrows, the diagonals and name image of the frame-100 set-up, and the sliding bars of the
// leave sequence. Each draws itself additively.
#pragma once
#include "platform/engine.h"

// How brightly a source at distance dist lights a box: 1 at the centre down to 0.2 at 160 px;
// 0.2 from 160 px on.
double box_glow(double dist);

// A 120 px box that glows toward the nearest ball, the nearest arrow and every held pointer,
// and scrolls down one pixel per frame, wrapping to just above the top edge.
class title_box : public pf::Object {
public:
    title_box(double at_x, double at_y);
    void on_step() override;
    void on_draw() override;
};

// One block of the still row along the bottom of a screen 1080 high.
class title_block : public pf::Object {
public:
    title_block(double at_x, double at_y);
    void on_draw() override;
};

// An arrow that flies right at 50 px per frame and ends once it has left the screen.
class title_yajirushi : public pf::Object {
public:
    title_yajirushi(double at_x, double at_y);
    void on_step() override;
    void on_draw() override;
};

// A flickering diagonal drawn at twice its image size.
class title_naname : public pf::Object {
public:
    title_naname(double at_x, double at_y);
    void on_draw() override;
};

// The still name image.
class title_name : public pf::Object {
public:
    title_name(double at_x, double at_y);
    void on_draw() override;
};

// A bar of the leave sequence: in its end-of-frame drawing it slides a fifth of the way to xm.
class title_fadenaname : public pf::Object {
public:
    title_fadenaname(double at_x, double at_y, double target_x);
    void on_draw() override {}
    void on_draw_end() override;

    double xm;
};
