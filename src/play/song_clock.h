// The song clock SHINDO: milliseconds of the song, corrected by the player's offset. It follows
// the program clock and is pulled back to the music's track position when the two drift apart
// (with AUTO_RESET) and in every update while paused, as long as a note is pending. The rules
// take the clock readings as arguments so that they can be driven by any clock.
#pragma once
#include "play/play_state.h"

namespace play {

inline constexpr double kDriftToleranceMs = 20;
inline constexpr double kEndFlagMs = 1000;
// Music that is still not heard this long after it was started is taken to have begun anyway.
inline constexpr double kHearingWaitMs = 1000;

// Between the start of the music and its first audible sample lie a buffer or two and the
// output latency. Until the music is heard (its track position still 0) the clock stands at the
// song's start; at the first reading above 0 it is set to that reading. So the clock agrees
// with what is heard from the first frame on, instead of running ahead by the device's delay
// and being snapped back by the drift rule. `heard` is set once, for good.
void follow_music_start(double& start_time, bool& heard, double started_ms, double now_ms, double track_s);

// The start lock: one less each update; true in the update in which it reaches 0 (the 200th),
// which sets start_flag and start_time. The caller starts the music then. The lock holds while
// the play is paused (only an app sent away pauses it that early).
bool advance_start_lock(PlayState& st, double now_ms);

// Sets SHINDO from the program clock (held at the start until the music is heard), corrects it
// against the track position (seconds) and raises end_flag once SHINDO exceeds 1000.
void update_song_clock(PlayState& st, double now_ms, double track_s, double offset_ms, bool auto_reset);

// The song's end: after the first second the music has run out and no leave fade is running.
// Sets fade_flag; the caller starts the leave countdown to the result.
bool detect_song_end(PlayState& st, double track_s);

}  // namespace play
