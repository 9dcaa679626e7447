// The listening step's arithmetic: taps matched with the clicks of the click track, and what
// they say. Taps are given on the click track's clock, as the song clock would see them (the
// audible position, without the player's offset), so the median error is the offset that would
// put the player's hits on the notes.
//
// Each tap is matched on its own, to the one click that came up to click_track::kLatestMs before
// it (or kTapEarlyMs after it): the clicks are further apart than the longest sound path
// measured, so where the player starts, or a click they miss, does not move any other tap.
#pragma once
#include <vector>

inline constexpr int kCalibrationTaps = 24;        // taps the step asks for
inline constexpr double kSpreadTooWideMs = 40;     // a middle half wider than this is not trusted
// The medians taken as a sound path's latency. Taps that sit, all of them, this early on their
// clicks are not anticipating them: they follow the click before, heard later than the match
// reaches (click_track::kLatestMs), and taking them would apply an offset a period off. The late
// bound stands whatever the schedule: no device is heard more than a second late.
inline constexpr double kMedianEarliestMs = -100, kMedianLatestMs = 1000;

struct TapVerdict {
    int taps = 0;          // clicks tapped
    double median = 0;     // ms; positive: the taps come after the clicks
    double spread = 0;     // ms between the first and the third quartile
    bool enough = false;   // at least kCalibrationTaps
    bool too_wide = false;
    bool lined_up = true;  // the median within kMedianEarliestMs..kMedianLatestMs
    bool trusted() const { return enough && !too_wide && lined_up; }
};

// What a list of tap errors (ms) says.
TapVerdict judge_taps(const std::vector<double>& errors);

class ClickTaps {
public:
    // A tap at `song_ms` of the click track. Taps on the count-in, a second tap on a click
    // already tapped and taps past the last click are left out.
    void add(double song_ms);
    int count() const { return int(errors_.size()); }
    // Each tapped click's error in tap order, ms.
    const std::vector<double>& errors() const { return errors_; }
    TapVerdict verdict() const { return judge_taps(errors_); }

private:
    std::vector<int> clicks_;
    std::vector<double> errors_;
};

// The value at fraction q (0..1) of a list, between neighbours.
double quantile_of(std::vector<double> values, double q);
