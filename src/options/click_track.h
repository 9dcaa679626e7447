// The calibration's click track, made with the game's data: steady clicks at 100 BPM, the first
// four higher (the count-in), each click's attack on its exact sample. The calibration screen
// and the content generator both read the schedule from here.
#pragma once

namespace click_track {

inline constexpr const char* kFile = "system_sound/click.ogg";
inline constexpr double kPeriodMs = 600;  // 100 BPM
inline constexpr double kFirstMs = 600;   // the first click, from the track's start
inline constexpr int kCountIn = 4;
inline constexpr int kClicks = 60;        // count-in included
inline constexpr double kTailMs = 600;    // silence after the last click

inline constexpr double click_ms(int k) { return kFirstMs + k * kPeriodMs; }
inline constexpr double kLengthMs = click_ms(kClicks - 1) + kTailMs;

}  // namespace click_track
