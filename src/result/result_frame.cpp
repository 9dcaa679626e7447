#include "result/result_frame.h"

#include "platform/window.h"
#include "title/lazer.h"

void launch_result_frame(double t) {
    const double w = pf::screen_w();
    // Top edge, right side, bottom edge, left side, then the two corners that close the frame.
    if (t == 200) launch<lazer_w_creator500>(w - 300, 200, 0);
    if (t == 210) launch<lazer_h_creator128>(w - 84, 232, 0);
    if (t == 220) launch<lazer_w_creator500>(w - 300, 264, 1);
    if (t == 230) launch<lazer_h_creator128>(w - 516, 232, 1);
    if (t == 240) launch<lazer_u_creator64>(w - 516, 200, 0);
    if (t == 250) launch<lazer_u_creator64>(w - 84, 264, 1);
}
