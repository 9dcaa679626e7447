/*
 * Derives song time from the program clock, corrected by the music's track position. The start
 * lock must run out first, as it sets the two start times that the clock update reads. The end
 * check then depends on the end_flag which that update raises.
 */
#include "play/song_clock.h"

#include <cmath>

#include "play/progress.h"

namespace play {

bool advance_start_lock(PlayState& st, double now_ms) {
    if (st.pause != 0) return false;
    st.lock_timer -= 1;
    if (st.lock_timer != 0) return false;
    st.start_flag = 1;
    st.start_time = st.music_started_ms = now_ms;
    return true;
}

void follow_music_start(double& start_time, bool& heard, double started_ms, double now_ms, double track_s) {
    if (heard) return;
    if (track_s > 0) {
        start_time = now_ms - track_s * 1000;
        heard = true;
    } else {
        start_time = now_ms;
        heard = now_ms - started_ms >= kHearingWaitMs;
    }
}

void update_song_clock(PlayState& st, double now_ms, double track_s, double offset_ms, bool auto_reset) {
    follow_music_start(st.start_time, st.music_heard, st.music_started_ms, now_ms, track_s);
    st.clock_ms = now_ms;
    st.SHINDO = now_ms - st.start_time - offset_ms;
    // With no note pending the clock runs free, so a track position back at 0 after the music
    // cannot drag it back.
    if (!onpu_owari(st)) {
        const double track_clock = track_s * 1000 - offset_ms;
        // With offset 30, track 5 s and now_ms 5050 past start_time, SHINDO 5020 meets 4970, so
        // start_time moves 50 ms later.
        if ((std::abs(st.SHINDO - track_clock) > kDriftToleranceMs && auto_reset) || st.pause != 0) {
            st.SHINDO = track_clock;
            st.start_time = now_ms - track_s * 1000;
        }
    }
    if (st.SHINDO > kEndFlagMs) st.end_flag = 1;
}

bool detect_song_end(PlayState& st, double track_s) {
    if (st.end_flag != 1 || track_s > 0 || st.fade_flag != 0) return false;
    st.fade_flag = 1;
    return true;
}

}  // namespace play
