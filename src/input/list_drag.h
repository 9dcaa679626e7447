// A list that follows a finger: pointer 0 pressed in its area starts a drag that moves it one
// to one, a release throws it with the last frame's movement, and friction slows the throw to
// a stop. The song list and the options list share it; each keeps its own touch area, bounds,
// easing and what a tap on a row does.
#pragma once

// The scroll and gesture state; a screen derives from it, so its other code reads the fields
// by these names.
struct list_drag {
    double list_y = 0;   // scroll offset as drawn: row i's top is at 120 - list_y + 120 i
    double list_ym = 0;  // scroll offset aimed at
    double list_speed = 0;
    double list_friction = 0.5;
    double list_touch = 0;  // 1 while a drag is under way
    double touch_point_x = 0, touch_point_y = 0;  // where the drag was pressed
    double touch_old_y = 0;
};

// One frame of the gestures, a press counting only inside the rectangle. True when pointer 0
// was released this frame near where it was pressed: a tap at touch_point_x, touch_point_y.
bool step_list_drag(list_drag& d, double left, double top, double right, double bottom);
