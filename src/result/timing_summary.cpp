/*
 * Reduces a play's timing errors to one summary in a single pass; the median is taken on a sorted
 * copy, so the caller's list keeps its order.
 */
#include "result/timing_summary.h"

#include <algorithm>
#include <cmath>

double median_of(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

TimingSummary summarize_timing(const std::vector<double>& errors, bool autoplay) {
    TimingSummary s;
    s.count = int(errors.size());
    s.median = median_of(errors);
    for (const double e : errors) {
        s.early += e < 0;
        s.late += e > 0;
        // The window is open below 80 ms either way, so every error has a bin.
        const int bin = std::clamp(int(std::floor((e + 80) / 10)), 0, kTimingBins - 1);
        // An error of −0.5 gives 7.95, so bin 7; 0 gives bin 8 yet counts as neither early nor
        // late.
        s.bins[size_t(bin)] += 1;
    }
    s.shown = !autoplay && s.count >= kTimingMinPresses;
    s.advise = s.shown && std::abs(s.median) > kTimingAdviceMs;
    s.advice_ms = std::round(s.median);
    return s;
}
