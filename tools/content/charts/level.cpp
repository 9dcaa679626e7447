#include "level.h"

#include <algorithm>
#include <cmath>

namespace content::charts {

namespace {

constexpr double kPeakWindowMs = 5000;

}  // namespace

// The level rests on density felt two ways: the mean over the chart and the densest five
// seconds, which is where a player fails. Patterns add strain on top of raw density: moments
// that need both hands at once (jumps, a hold with a tap) and notes tapped while the other hand
// holds make the same density harder. So
//     strain = (0.5 peak + 0.5 mean) x (1 + 0.5 chord share + 0.5 hold-tap share)
// in notes per second, and the level is 1 + 1.6 x strain, rounded and kept to 1..15. A plain
// chart of one note a second sits near 3; four a second, peaking at six, with a third of its
// moments two-handed near 12; the densest charts reach 14 and 15.
ChartStats chart_stats(const NoteList& notes) {
    ChartStats s;
    s.notes = static_cast<int>(notes.size());
    if (notes.empty()) return s;
    const double span_s = std::max(1.0, (notes.back().ms - notes.front().ms) / 1000);
    s.nps = s.notes / span_s;

    size_t first = 0;
    int densest = 0;
    for (size_t last = 0; last < notes.size(); ++last) {
        while (notes[last].ms - notes[first].ms >= kPeakWindowMs) ++first;
        densest = std::max(densest, static_cast<int>(last - first + 1));
    }
    s.peak_nps = densest / std::min(span_s, kPeakWindowMs / 1000);

    const std::vector<int> touches = touches_at_notes(notes);
    // A moment's touches beyond its own heads are holds under way.
    int moments = 0, chords = 0, hold_taps = 0;
    for (size_t i = 0; i < notes.size();) {
        size_t j = i;
        int heads = 0;
        for (; j < notes.size() && notes[j].ms - notes[i].ms < 1; ++j)
            if (notes[j].kind == 1 || notes[j].kind == 5) ++heads;
        ++moments;
        if (touches[i] >= 2) ++chords;
        if (heads > 0 && touches[i] > heads) hold_taps += heads;
        i = j;
    }
    s.chord_share = static_cast<double>(chords) / moments;
    s.hold_tap_share = static_cast<double>(hold_taps) / s.notes;
    const double strain = (0.5 * s.peak_nps + 0.5 * s.nps) * (1 + 0.5 * s.chord_share + 0.5 * s.hold_tap_share);
    s.level = std::clamp(static_cast<int>(std::lround(1 + 1.6 * strain)), 1, 15);
    return s;
}

}  // namespace content::charts
