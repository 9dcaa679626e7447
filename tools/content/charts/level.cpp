#include "level.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content::charts {

namespace {

constexpr double kPeakWindowMs = 5000;

// The notes a hand strikes to begin: taps and wide notes (a hold's later nodes only follow).
bool is_tap_or_wide(chart::NoteKind kind) { return kind == chart::note_kind::tap || kind == chart::note_kind::wide; }


// How far the hands travel, in lanes a second, and the share of heads that start a slide. Two
// hands, left and right; a moment's leftmost head goes to the left hand and its rightmost to the
// right (a single head to the hand nearer it), and each move counts over the time since that
// hand last played. A hand that starts a hold is busy until it ends and stands where it ended:
// what comes beside a hold is the free hand's (the nearest note with the hand, others with its
// fingers), and under two holds a spare finger's, which does not travel.
struct Travel {
    double lanes_per_s = 0;
    double slide_share = 0;
};

Travel travel_of(const NoteList& notes) {
    Travel t;
    std::vector<bool> slides(notes.size(), false);
    std::vector<int> chain_end(notes.size(), -1);  // a hold's head: its last node
    for (size_t i = 0; i < notes.size(); ++i) {
        const ChartNote& n = notes[i];
        if (n.parent < 0) continue;
        int head = n.parent;
        while (notes[head].parent >= 0) head = notes[head].parent;
        if (n.pos != notes[head].pos || n.width != notes[head].width) slides[head] = true;
        if (chain_end[head] < 0 || n.ms > notes[chain_end[head]].ms) chain_end[head] = static_cast<int>(i);
    }
    double at[2] = {4, 12}, last[2] = {-1e9, -1e9}, busy[2] = {-1e9, -1e9}, speed = 0;
    int heads = 0, sliding = 0;
    for (size_t i = 0; i < notes.size();) {
        size_t j = i;
        std::vector<size_t> moment;
        for (; j < notes.size() && notes[j].ms - notes[i].ms < 1; ++j)
            if (is_tap_or_wide(notes[j].kind)) moment.push_back(j);
        std::sort(moment.begin(), moment.end(), [&](size_t a, size_t b) { return notes[a].pos < notes[b].pos; });
        const auto play = [&](int h, size_t k) {
            const ChartNote& n = notes[k];
            const double centre = n.pos + n.width / 2;
            speed += std::abs(centre - at[h]) / std::max(0.05, (n.ms - last[h]) / 1000);
            at[h] = centre;
            last[h] = n.ms;
            if (chain_end[k] >= 0) {
                const ChartNote& end = notes[chain_end[k]];
                busy[h] = last[h] = end.ms;
                at[h] = end.pos + end.width / 2;
            }
        };
        const double t = notes[i].ms;
        const bool free[2] = {busy[0] <= t + 1, busy[1] <= t + 1};
        const auto distance = [&](int h, size_t k) { return std::abs(notes[k].pos + notes[k].width / 2 - at[h]); };
        if (moment.empty() || (!free[0] && !free[1])) {
            // Both hands hold: a spare finger is already there.
        } else if (free[0] != free[1]) {
            // The free hand takes the whole moment, the nearest note with the hand, the rest with fingers.
            const int h = free[0] ? 0 : 1;
            size_t nearest = moment[0];
            for (size_t k : moment)
                if (distance(h, k) < distance(h, nearest)) nearest = k;
            play(h, nearest);
        } else if (moment.size() == 1) {
            const ChartNote& n = notes[moment[0]];
            const double centre = n.pos + n.width / 2;
            play(std::abs(centre - at[0]) <= std::abs(centre - at[1]) ? 0 : 1, moment[0]);
        } else if (moment.size() > 1) {
            play(0, moment.front());
            play(1, moment.back());
        }
        for (size_t k : moment) sliding += slides[k] ? 1 : 0;
        heads += static_cast<int>(moment.size());
        i = j;
    }
    if (heads > 0) {
        t.lanes_per_s = speed / heads;
        t.slide_share = static_cast<double>(sliding) / heads;
    }
    return t;
}

}  // namespace

// The level rests on density felt two ways: the mean over the chart and the densest five
// seconds, which is where a player fails. Patterns add strain on top of raw density: moments
// that need both hands at once (jumps, a hold with a tap) and notes tapped while the other hand
// holds make the same density harder, slides must be followed, and hands that travel faster
// than two lanes a second (an easy chart's walk across the field) tire sooner. So
//     strain = (0.5 peak + 0.5 mean) x (1 + 0.5 chord share + 0.5 hold-tap share + 0.3 slide share)
//              x (1 + 0.06 (lanes a second - 2, when more))
// in notes per second, and the level is 1 + 1.28 x strain, rounded and kept to 1..15. A plain
// chart of one note a second sits near 3; the densest, fastest-travelling charts reach 15. Over
// the library Easy charts come out 2 to 3, Normal 3 to 6, Hard 5 to 10 and Ultra 7 to 15.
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
            if (is_tap_or_wide(notes[j].kind)) ++heads;
        ++moments;
        if (touches[i] >= 2) ++chords;
        if (heads > 0 && touches[i] > heads) hold_taps += heads;
        i = j;
    }
    s.chord_share = static_cast<double>(chords) / moments;
    s.hold_tap_share = static_cast<double>(hold_taps) / s.notes;
    const Travel travel = travel_of(notes);
    s.lanes_per_s = travel.lanes_per_s;
    s.slide_share = travel.slide_share;
    const double strain = (0.5 * s.peak_nps + 0.5 * s.nps) *
                          (1 + 0.5 * s.chord_share + 0.5 * s.hold_tap_share + 0.3 * s.slide_share) *
                          (1 + 0.06 * std::max(0.0, s.lanes_per_s - 2));
    s.level = std::clamp(static_cast<int>(std::lround(1 + 1.28 * strain)), 1, 15);
    return s;
}

}  // namespace content::charts
