// The listening step's arithmetic: taps matched with the clicks of the click track, and what
// they say. Taps are given on the click track's clock, as the song clock would see them (the
// audible position, without the player's offset), so the median error is the offset that would
// put the player's hits on the notes.
//
// The first tap after the count-in belongs to the first click after it, however late it comes:
// a Bluetooth path can delay the sound by more than a click's period, so the nearest click
// would be the wrong one. Every later tap belongs to the click as many periods after that one as
// the tap lies after the first tap.
#pragma once
#include <vector>

inline constexpr int kCalibrationTaps = 24;        // taps the step asks for
inline constexpr double kSpreadTooWideMs = 40;     // a middle half wider than this is not trusted

struct TapVerdict {
    int taps = 0;          // clicks tapped
    double median = 0;     // ms; positive: the taps come after the clicks
    double spread = 0;     // ms between the first and the third quartile
    bool enough = false;   // at least kCalibrationTaps
    bool too_wide = false;
    bool trusted() const { return enough && !too_wide; }
};

class ClickTaps {
public:
    // A tap at `song_ms` of the click track. Taps during the count-in, a second tap on a click
    // already tapped and taps past the last click are left out.
    void add(double song_ms);
    int count() const { return int(errors_.size()); }
    // Each tapped click's error in tap order, ms.
    const std::vector<double>& errors() const { return errors_; }
    TapVerdict verdict() const;

private:
    bool started_ = false;
    double first_ms_ = 0;
    std::vector<int> clicks_;
    std::vector<double> errors_;
};

// The value at fraction q (0..1) of a list, between neighbours.
double quantile_of(std::vector<double> values, double q);
