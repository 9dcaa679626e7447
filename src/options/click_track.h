// The calibration's click track, made with the game's data: steady clicks at 60 BPM, the first
// four higher (the count-in), each click's attack on its exact sample. The calibration screen
// and the content generator both read the schedule from here.
//
// The period is longer than any sound path the listening step measures: a tap belongs to the
// click that came kTapEarlyMs after it to kLatestMs before it, and with clicks a period apart
// exactly one does. At a shorter period a tap sequence starting a click late would read as a
// latency one period longer, and nothing in the taps could tell the two apart.
#pragma once

namespace click_track {

inline constexpr const char* kFile = "system_sound/click.ogg";
inline constexpr double kPeriodMs = 1000;  // 60 BPM
inline constexpr double kFirstMs = 600;    // the first click, from the track's start
inline constexpr int kCountIn = 4;
inline constexpr int kClicks = 52;         // count-in included: twice the taps asked for after it
inline constexpr double kTailMs = 1000;    // silence after the last click

// Sound paths only ever delay a click, so the match leans late: an early tap is anticipation.
inline constexpr double kTapEarlyMs = 150;                    // a tap this much before its click
inline constexpr double kLatestMs = kPeriodMs - kTapEarlyMs;  // the longest sound path measured
static_assert(kLatestMs >= 750, "Bluetooth-like paths (650 ms) with their scatter fit one period");

inline constexpr double click_ms(int k) { return kFirstMs + k * kPeriodMs; }
inline constexpr double kLengthMs = click_ms(kClicks - 1) + kTailMs;

}  // namespace click_track
