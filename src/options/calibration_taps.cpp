/*
 * Assigns each tap to a click, keeps its error, and sums the errors up by median and quartiles, so
 * a few stray taps move the result little.
 */
#include "options/calibration_taps.h"

#include <algorithm>
#include <cmath>

#include "options/click_track.h"

double quantile_of(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // For four values and q = 0.25 this is 0.75, three quarters of the way from the first value to
    // the second.
    const double at = q * double(v.size() - 1);
    const size_t lo = size_t(std::floor(at)), hi = std::min(v.size() - 1, lo + 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

void ClickTaps::add(double song_ms) {
    using namespace click_track;
    if (song_ms < click_ms(kCountIn) - kPeriodMs / 2) return;
    int click = kCountIn;
    if (!started_) {
        started_ = true;
        first_ms_ = song_ms;
    } else {
        // With a first tap at 3250, one at 3840 lies 0.98 periods later and rounds to click 5, an
        // error of 3840 - 3600 = 240.
        click = kCountIn + int(std::lround((song_ms - first_ms_) / kPeriodMs));
    }
    if (click >= kClicks || std::find(clicks_.begin(), clicks_.end(), click) != clicks_.end()) return;
    clicks_.push_back(click);
    errors_.push_back(song_ms - click_ms(click));
}

TapVerdict ClickTaps::verdict() const {
    TapVerdict v;
    v.taps = count();
    v.median = quantile_of(errors_, 0.5);
    v.spread = quantile_of(errors_, 0.75) - quantile_of(errors_, 0.25);
    v.enough = v.taps >= kCalibrationTaps;
    v.too_wide = v.spread > kSpreadTooWideMs;
    return v;
}
