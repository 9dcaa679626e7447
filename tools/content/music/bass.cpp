// Bass lines: every note is taken from the bar's chord, so the bass follows the harmony.
#include <algorithm>
#include <cmath>

#include "plan.h"

namespace content::music {

namespace {

struct Hit {
    double beat, beats_long;
    int interval;  // above the root
    double velocity;
};

std::vector<Hit> bar_line(BassLine line, int tier, int bar_in_section, int beats, Rng& rng) {
    std::vector<Hit> hits;
    if (tier == 0) {
        if (bar_in_section % 2 == 0) hits.push_back({0, 2.0 * beats - 0.25, 0, 0.7});
        return hits;
    }
    switch (line) {
        case BassLine::Pulse8:
            for (int i = 0; i < 8; ++i) {
                const int iv = tier == 2 && (i == 3 || i == 7) ? 12 : 0;
                hits.push_back({i * 0.5, 0.42, iv, i % 2 ? 0.7 : 0.9});
            }
            break;
        case BassLine::Reese:
            if (bar_in_section % 2 == 0) {
                hits.push_back({0, 2.5, 0, 0.95});
                hits.push_back({3, 0.9, 0, 0.8});
            } else {
                hits.push_back({0, 1.5, 0, 0.9});
                hits.push_back({2, 1.25, 7, 0.85});
                hits.push_back({3.5, 0.45, 12, 0.8});
            }
            break;
        case BassLine::RootFifth: {
            static const int ivs[4] = {0, 12, 7, 12};
            for (int i = 0; i < 8; ++i) hits.push_back({i * 0.5, 0.4, ivs[i % 4], i % 2 ? 0.7 : 0.9});
            break;
        }
        case BassLine::Rolling:
            for (int b = 0; b < 4; ++b)
                for (int s = 1; s < 4; ++s)
                    hits.push_back({b + s * 0.25, 0.2, tier == 2 && s == 3 ? 12 : 0, s == 1 ? 0.9 : 0.7});
            break;
        case BassLine::Oompah:
            hits.push_back({0, 0.9, 0, 0.95});
            if (tier == 2) hits.push_back({2, 0.6, 7, 0.6});
            break;
        case BassLine::Long:
            if (tier == 1) hits.push_back({0, beats - 0.2, 0, 0.85});
            else {
                hits.push_back({0, 1.9, 0, 0.9});
                hits.push_back({2, 1.4, 7, 0.75});
                hits.push_back({3.5, 0.45, 12, 0.6});
            }
            break;
        case BassLine::Chop:
            if (rng.chance(0.3)) {
                hits.push_back({0, beats - 0.1, 0, 0.9});
                break;
            }
            for (int i = 0; i < 8; ++i) {
                if (i > 0 && rng.chance(0.25)) continue;
                static const int ivs[4] = {0, 12, 7, 0};
                hits.push_back({i * 0.5, 0.4, ivs[rng.below(4)], i % 2 ? 0.7 : 0.95});
            }
            break;
        case BassLine::Funk: {
            static const int steps[6] = {0, 3, 6, 10, 12, 14};
            static const int ivs[6] = {0, 0, 12, 0, 7, 12};
            for (int i = 0; i < 6; ++i)
                hits.push_back({steps[i] * 0.25, i == 0 || i == 3 ? 0.6 : 0.22, ivs[i], i == 0 ? 0.95 : 0.75});
            break;
        }
        case BassLine::Offbeat:
            // The off-beat bass of hard dance music: nothing on the kick, everything between.
            for (int b = 0; b < beats; ++b)
                hits.push_back({b + 0.5, 0.42, tier == 2 && b == beats - 1 ? 12 : 0, b == 0 ? 0.95 : 0.85});
            break;
        case BassLine::Drone:
            // A held root with the fifth on the bar's second pulse (the dotted beat in 6/8).
            hits.push_back({0, beats / 2.0 - 0.1, 0, 0.85});
            hits.push_back({beats / 2.0, beats / 2.0 - 0.1, 7, 0.7});
            break;
        case BassLine::Walk: break;  // written with the next bar in view, below
        case BassLine::Simple:
            hits.push_back({0, 1.8, 0, 0.8});
            hits.push_back({2, 1.8, 0, 0.75});
            break;
    }
    return hits;
}

// A walking line: a note a beat, the root first, chord tones on the way and a half step into
// the next bar's root on the last beat.
void walk_bar(Notes& out, const Plan& plan, int bar, int root) {
    // The walk is part of the piece, not of its ornaments: drawn from the song's frame.
    const Style& st = *plan.style;
    Rng rng(0xBA55ull + static_cast<uint64_t>(bar) * 7919u + static_cast<uint64_t>(st.variant) * 104729u +
            static_cast<uint64_t>(st.tonic) * 31u + static_cast<uint64_t>(st.lead_center) * 977u);
    const Chord& chord = plan.bars[bar].chord;
    const int bars = static_cast<int>(plan.bars.size());
    const int next_root = bar + 1 < bars ? root_in_octave(plan.bars[bar + 1].chord, 33) : root;
    int pitch = root;
    for (int b = 0; b < plan.beats; ++b) {
        if (b == plan.beats - 1 && plan.beats > 2) pitch = next_root + (rng.chance(0.5) ? 1 : -1);
        else if (b > 0) {
            const int iv = chord.intervals[static_cast<size_t>(1 + rng.below(static_cast<int>(chord.intervals.size()) - 1))];
            pitch = root + iv % 12 + (rng.chance(0.3) ? 12 : 0);
        }
        out.add(bar, b, 0.9, Voice::Bass, pitch, b == 0 ? 0.9 : 0.75);
    }
}

// A seeded song's own bass figure over its style's line: a hit pushed an eighth early, a
// line that climbs through the fifth and the octave, or a bar that ends dropping to the fifth
// below. The written-out pieces (variant 0) play the line as it is.
void refigure(std::vector<Hit>& hits, int variant, int beats) {
    if (variant == 0 || hits.size() < 2) return;
    switch ((variant * 7 + 3) % 3) {
        case 0: {
            for (Hit& h : hits) {
                if (std::abs(h.beat - 1.0) > 1e-9) continue;
                const bool free = std::none_of(hits.begin(), hits.end(), [](const Hit& o) { return std::abs(o.beat - 0.75) < 1e-9; });
                if (free) h.beat = 0.75, h.beats_long = std::min(h.beats_long, 0.6);
            }
            break;
        }
        case 1:
            for (size_t i = 0; i < hits.size(); ++i) {
                if (hits[i].interval != 0 || i == 0) continue;
                hits[i].interval = i % 4 == 2 ? 7 : i % 4 == 3 ? 12 : 0;
            }
            break;
        default:
            if (hits.back().beat >= beats - 1.5 && hits.back().interval == 0) hits.back().interval = -5;
            break;
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.beat < b.beat; });
}

}  // namespace

void write_bass(Notes& out, Rng& rng) {
    const Plan& plan = out.plan;
    const int bars = static_cast<int>(plan.bars.size());
    for (int bar = 0; bar < bars; ++bar) {
        const PlanSection& sec = plan.section_of(bar);
        int tier = sec.energy < 0.32 ? 0 : sec.energy < 0.75 ? 1 : 2;
        BassLine line = plan.style->bass;
        // Slow bridges breathe: long notes instead of the groove.
        if (sec.name == "bridge" && line == BassLine::Funk) line = BassLine::Long;
        const int root = root_in_octave(plan.bars[bar].chord, 33);
        if (line == BassLine::Walk && tier > 0) {
            walk_bar(out, plan, bar, root);
            continue;
        }
        std::vector<Hit> hits = bar_line(line, tier, plan.bars[bar].index_in_section, plan.beats, rng);
        // A seeded song's own bass figure: the middle of the bar on the fifth, off-beats an
        // octave up (variant 0, the written-out pieces, plays the line as it is).
        const int v = plan.style->variant;
        if (tier > 0) refigure(hits, v, plan.beats);
        for (Hit& h : hits) {
            const double frac = h.beat - std::floor(h.beat);
            if ((v & 1) && h.interval == 0 && std::abs(h.beat - plan.beats / 2.0) < 1e-9 && plan.beats % 2 == 0) h.interval = 7;
            if ((v & 2) && h.interval == 0 && std::abs(frac - 0.5) < 1e-9 && tier == 2) h.interval = 12;
            if ((v & 8) && plan.style->minor && h.interval == 12 && std::abs(frac - 0.5) < 1e-9) h.interval = 10;
        }
        for (const Hit& h : hits) {
            double len = h.beats_long;
            // A long tier-0 note must not ring into a bar of another chord.
            if (tier == 0 && (bar + 1 >= bars || plan.bars[bar + 1].chord.root != plan.bars[bar].chord.root ||
                              plan.bars[bar + 1].section != plan.bars[bar].section))
                len = std::min(len, plan.beats - 0.25);
            out.add(bar, h.beat, len, Voice::Bass, root + h.interval, h.velocity);
        }
    }
    if (plan.ends) {
        const int home = 33 + ((plan.style->tonic - 33) % 12 + 12) % 12;
        out.add(bars, 0, plan.beats, Voice::Bass, home, 0.9);
    }
}

}  // namespace content::music
