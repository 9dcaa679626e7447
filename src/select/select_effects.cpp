#include "select/select_effects.h"

#include "platform/engine.h"
#include "platform/window.h"
#include "title/lazer.h"

void launch_frame_segments(double timeline) {
    // The square from (210, 250) to (510, 550) around the song picture: its two sides, its top
    // and bottom, and diagonals on the upper-left and lower-right corners.
    switch (static_cast<int>(timeline)) {
        case 50: launch<select_lazer_h>(210, 400, 0); break;
        case 55: launch<select_lazer_h>(510, 400, 1); break;
        case 60: launch<select_lazer_w>(360, 250, 0); break;
        case 65: launch<select_lazer_w>(360, 550, 10); break;
        case 70: launch<select_lazer_u>(210, 250, 0); break;
        case 75: launch<select_lazer_u>(510, 550, 1); break;
        default: break;
    }
}

void spark_block(double x0, double y0, int columns, int rows, double slant) {
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) pf::world().create<lazer_point>(x0 + 10 * i - slant * j, y0 + 10 * j);
}

void start_burst() { spark_block(pf::screen_w() * 13.0 / 16 - 140, pf::screen_h() - 280, 32, 10, 2); }
