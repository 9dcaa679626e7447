/*
 * Keeps where each device's latest press began and, when a note is hit, puts that press on the
 * song clock to record its signed error.
 */
#include "play/hit_timing.h"

#include <cmath>

#include "input/pointer.h"
#include "play/touch_rules.h"
#include "state/game_state.h"

namespace play {

void remember_press_points(PlayState& st) {
    for (int i = 0; i < kTouchDevices; ++i) {
        double x = 0, y = 0;
        if (press_point(i, x, y)) st.press_x[i] = x, st.press_y[i] = y;
    }
}

double song_time_of(const PlayState& st, double program_ms) { return st.SHINDO - (st.clock_ms - program_ms); }

void note_hit_timing(PlayState& st, const chart::onpu& n, int device) {
    if (device < 0 || device >= kTouchDevices || gs().AUTOPLAY) return;
    if (dmcp_ms(device) <= 0) return;
    // Negative means early: with SHINDO 5000, clock_ms 9000 and a press at 8990, the press's song
    // time is 4990, so a note at 5000 gives -10.
    const double error = song_time_of(st, dmcp_ms(device)) - n.ms;
    if (std::abs(error) >= st.HANTEIms) return;
    if (!point_in_span(st.press_x[device], st.press_y[device], n.pos, n.width)) return;
    gs().HIT_TIMING.push_back(error);
}

}  // namespace play
