#include "input/list_drag.h"

#include <cmath>

#include "input/pointer.h"

namespace {
constexpr double kTapDistance = 10;  // a release this close to the press is a tap

bool release(list_drag& d) {
    d.list_touch = 0;
    d.list_speed = d.touch_old_y - dmy(0);
    d.list_ym += 2 * d.list_speed;
    return std::hypot(dmx(0) - d.touch_point_x, dmy(0) - d.touch_point_y) < kTapDistance;
}

// The throw's step: the list moves by its speed, and friction takes the speed down to 0.
void fling(list_drag& d) {
    d.list_ym += d.list_speed;
    if (d.list_speed > d.list_friction)
        d.list_speed -= d.list_friction;
    else if (d.list_speed < -d.list_friction)
        d.list_speed += d.list_friction;
    else
        d.list_speed = 0;
}
}  // namespace

bool step_list_drag(list_drag& d, double left, double top, double right, double bottom) {
    if (dmcp(0) && mouse_in(left, top, right, bottom)) {
        d.list_touch = 1;
        d.list_speed = 0;
        d.touch_point_x = dmx(0);
        d.touch_point_y = dmy(0);
        // A press and release within one frame must not fling by a stale last position.
        d.touch_old_y = dmy(0);
    }
    fling(d);
    const bool tapped = dmcr(0) && d.list_touch == 1 && release(d);
    if (dmc(0) && d.list_touch == 1 && !dmcp(0)) {
        d.list_ym -= dmy(0) - d.touch_old_y;
        d.list_y = d.list_ym;
    }
    if (dmc(0)) d.touch_old_y = dmy(0);
    return tapped;
}
