// What the result screen tells of a play's timing: how early or late the fresh presses came
// (state/game_state.h HIT_TIMING), as a histogram from −80 to +80 ms, their median, and the
// counts of early and late ones. Fewer than 20 presses say too little to show anything; a
// median more than 10 ms from 0 over enough presses gives the advice to move the offset.
#pragma once
#include <array>
#include <vector>

inline constexpr int kTimingBins = 16;          // of 10 ms from −80 to +80
inline constexpr int kTimingMinPresses = 20;
inline constexpr double kTimingAdviceMs = 10;

struct TimingSummary {
    int count = 0;
    double median = 0;
    int early = 0, late = 0;  // errors below and above 0
    std::array<int, kTimingBins> bins{};
    bool shown = false;       // enough presses, and not autoplay
    bool advise = false;      // the median is far enough from 0
    double advice_ms = 0;     // the change of OFFSET_GB that would centre the median, whole ms
};

TimingSummary summarize_timing(const std::vector<double>& errors_ms, bool autoplay);

// The median of a list (the mean of the two middle values of an even count); 0 when empty.
double median_of(std::vector<double> values);
