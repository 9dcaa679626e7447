// The song clock SHINDO: milliseconds of the song, corrected by the player's offset. It follows
// the program clock and is pulled back to the music's track position when the two drift apart
// (with AUTO_RESET) and in every update while paused, as long as a note is pending. The rules
// take the clock readings as arguments so that they can be driven by any clock.
#pragma once
#include "play/play_state.h"

namespace play {

inline constexpr double kDriftToleranceMs = 20;
inline constexpr double kEndFlagMs = 1000;

// The start lock: one less each update; true in the update in which it reaches 0 (the 200th),
// which sets start_flag and start_time. The caller starts the music then.
bool advance_start_lock(PlayState& st, double now_ms);

// Sets SHINDO from the program clock, corrects it against the track position (seconds) and
// raises end_flag once SHINDO exceeds 1000.
void update_song_clock(PlayState& st, double now_ms, double track_s, double offset_ms, bool auto_reset);

// The song's end: after the first second the music has run out and no leave fade is running.
// Sets fade_flag; the caller starts the leave countdown to the result.
bool detect_song_end(PlayState& st, double track_s);

}  // namespace play
