#include "chart_difficulty.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace content_test {

namespace {

bool is_head(const chart::onpu& n) { return n.kind == 1 || n.kind == 5; }

// A hold or slide: its head and nodes, as (time, left edge, width) along the way.
struct Chain {
    std::vector<const chart::onpu*> points;
    double end_ms() const { return points.back()->ms; }
    bool slides() const {
        for (const chart::onpu* p : points)
            if (p->pos != points.front()->pos || p->width != points.front()->width) return true;
        return false;
    }
    double centre_at(double ms) const {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const chart::onpu& a = *points[i];
            const chart::onpu& b = *points[i + 1];
            if (ms <= b.ms) {
                const double f = b.ms > a.ms ? std::clamp((ms - a.ms) / (b.ms - a.ms), 0.0, 1.0) : 1.0;
                return a.pos + a.width / 2 + f * (b.pos + b.width / 2 - a.pos - a.width / 2);
            }
        }
        return points.back()->pos + points.back()->width / 2;
    }
};

}  // namespace

ChartDifficulty chart_difficulty(const std::vector<chart::onpu>& notes) {
    ChartDifficulty d;
    std::map<int, Chain> chains;  // by head index
    for (size_t i = 0; i < notes.size(); ++i) {
        const int root = is_head(notes[i]) ? static_cast<int>(i) : chart::oya(notes, static_cast<int>(i));
        chains[root].points.push_back(&notes[i]);
    }
    std::vector<std::vector<int>> moments;  // head indices by time
    for (size_t i = 0; i < notes.size(); ++i) {
        if (!is_head(notes[i])) continue;
        if (moments.empty() || notes[i].ms - notes[moments.back().front()].ms >= 1) moments.emplace_back();
        moments.back().push_back(static_cast<int>(i));
    }
    if (moments.empty()) return d;
    const double first = notes[moments.front().front()].ms, last = notes.back().ms;
    const double span_s = std::max(1.0, (last - first) / 1000);
    int heads = 0;
    for (const auto& m : moments) heads += static_cast<int>(m.size());
    d.mean_nps = heads / span_s;
    std::vector<double> head_ms;
    for (const auto& m : moments)
        for (int i : m) head_ms.push_back(notes[i].ms);
    size_t lo = 0;
    for (size_t hi = 0; hi < head_ms.size(); ++hi) {
        while (head_ms[hi] - head_ms[lo] >= 5000) ++lo;
        d.peak_nps = std::max(d.peak_nps, (hi - lo + 1) / std::min(5.0, span_s));
    }

    // Two hands. A single touch goes to the free hand that reaches it at the lower speed; a
    // chord's touches split between the hands from left to right, or all go to the one free hand
    // as its fingers. A hand travels to the nearest of its touches (a note is reached anywhere
    // across its width); a hand that holds is busy until the hold ends and stands where it ended.
    // A touch while both hands hold is a spare finger's, already in place.
    struct Hand {
        double at, ms, busy_until;
    } hand[2] = {{4, -1e9, -1e9}, {12, -1e9, -1e9}};
    int chords = 0, holds = 0, slides = 0, touches = 0;
    double speed_sum = 0;
    for (const auto& m : moments) {
        const double t = notes[m.front()].ms;
        int under_way = 0;
        for (const auto& [root, c] : chains)
            if (c.points.size() > 1 && notes[root].ms < t - 1 && c.end_ms() > t + 1) ++under_way;
        if (static_cast<int>(m.size()) + under_way >= 2) ++chords;
        touches += static_cast<int>(m.size());
        for (int i : m)
            if (chains[i].points.size() > 1) {
                ++holds;
                if (chains[i].slides()) ++slides;
            }

        const auto reach = [&](int h, int i) {
            return std::clamp(hand[h].at, notes[i].pos + 0.5, notes[i].pos + notes[i].width - 0.5);
        };
        const auto speed = [&](int h, int i) {
            return std::abs(reach(h, i) - hand[h].at) / std::max(0.05, (t - hand[h].ms) / 1000);
        };
        const bool free[2] = {hand[0].busy_until <= t + 1, hand[1].busy_until <= t + 1};
        std::vector<int> order(m);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return notes[a].pos < notes[b].pos; });
        std::vector<int> group[2];
        if (!free[0] && !free[1]) continue;
        if (!free[0] || !free[1]) group[free[0] ? 0 : 1] = order;
        else if (order.size() == 1) group[speed(0, order[0]) <= speed(1, order[0]) ? 0 : 1] = order;
        else {
            group[0].assign(order.begin(), order.begin() + order.size() / 2);
            group[1].assign(order.begin() + order.size() / 2, order.end());
        }
        for (int h = 0; h < 2; ++h) {
            if (group[h].empty()) continue;
            int nearest = group[h].front();
            for (int i : group[h])
                if (speed(h, i) < speed(h, nearest)) nearest = i;
            speed_sum += speed(h, nearest);
            hand[h].at = reach(h, nearest);
            hand[h].ms = t;
            for (int i : group[h]) {
                const Chain& c = chains[i];
                if (c.points.size() > 1 && c.end_ms() > hand[h].busy_until) {
                    hand[h].busy_until = hand[h].ms = c.end_ms();
                    hand[h].at = c.centre_at(c.end_ms());
                }
            }
        }
    }
    d.chord_share = static_cast<double>(chords) / moments.size();
    d.hold_share = static_cast<double>(holds) / heads;
    d.slide_share = static_cast<double>(slides) / heads;
    d.lane_speed = speed_sum / touches;
    // Density is felt over the chart and in its densest stretch alike. On top of it: a moment for
    // both hands counts half as much again; a hold asks a little more than a tap, a slide more
    // (it must be followed); and each lane per second the hands travel adds a tenth, so a chart
    // that crosses a quarter of the field every second is 40 % harder than one that stays put.
    d.measure = 0.5 * (d.mean_nps + d.peak_nps) * (1 + 0.5 * d.chord_share + 0.2 * d.hold_share + 0.3 * d.slide_share) *
                (1 + 0.1 * d.lane_speed);
    return d;
}

namespace {

std::vector<double> ranks(const std::vector<double>& v) {
    std::vector<size_t> order(v.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return v[a] < v[b]; });
    std::vector<double> r(v.size());
    for (size_t i = 0; i < order.size();) {
        size_t j = i;
        while (j < order.size() && v[order[j]] == v[order[i]]) ++j;
        for (size_t k = i; k < j; ++k) r[order[k]] = (i + j - 1) / 2.0;
        i = j;
    }
    return r;
}

}  // namespace

double spearman(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = ranks(a), rb = ranks(b);
    const double n = static_cast<double>(a.size());
    const double ma = std::accumulate(ra.begin(), ra.end(), 0.0) / n, mb = std::accumulate(rb.begin(), rb.end(), 0.0) / n;
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < ra.size(); ++i) {
        sab += (ra[i] - ma) * (rb[i] - mb);
        saa += (ra[i] - ma) * (ra[i] - ma);
        sbb += (rb[i] - mb) * (rb[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

}  // namespace content_test
