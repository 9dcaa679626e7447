// The fling of a thrown list: it moves by its speed each frame, and friction takes the speed
// down to 0. The song list and the options list share it.
#pragma once

inline void fling_list(double& list_ym, double& list_speed, double friction) {
    list_ym += list_speed;
    if (list_speed > friction)
        list_speed -= friction;
    else if (list_speed < -friction)
        list_speed += friction;
    else
        list_speed = 0;
}
