/*
 * Turns tap times into signed errors against the click schedule, then into a verdict: add keeps at
 * most one error per click, and judge_taps reads the median and quartiles through quantile_of.
 */
#include "options/calibration_taps.h"

#include <algorithm>
#include <cmath>

#include "options/click_track.h"

double quantile_of(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    // hi stops at the last element, so q = 1 stays in range.
    const size_t lo = size_t(std::floor(at)), hi = std::min(v.size() - 1, lo + 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

void ClickTaps::add(double song_ms) {
    using namespace click_track;
    // A tap at 5400 gives floor(4.95) = 4, error 800; at 5450 it is click 5, error -150.
    const int click = int(std::floor((song_ms - kFirstMs + kTapEarlyMs) / kPeriodMs));
    if (click < kCountIn || click >= kClicks) return;
    if (std::find(clicks_.begin(), clicks_.end(), click) != clicks_.end()) return;
    clicks_.push_back(click);
    errors_.push_back(song_ms - click_ms(click));
}

TapVerdict judge_taps(const std::vector<double>& errors) {
    TapVerdict v;
    v.taps = int(errors.size());
    v.median = quantile_of(errors, 0.5);
    v.spread = quantile_of(errors, 0.75) - quantile_of(errors, 0.25);
    v.enough = v.taps >= kCalibrationTaps;
    v.too_wide = v.spread > kSpreadTooWideMs;
    v.lined_up = kMedianEarliestMs <= v.median && v.median <= kMedianLatestMs;
    return v;
}
