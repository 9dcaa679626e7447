// Harmony parts: chords (held, stabbed or struck like a piano), the pad beneath them, the
// arpeggio and the noise risers that announce a chorus.
#include <algorithm>

#include "drum_feels.h"
#include "plan.h"

namespace content::music {

namespace {

// These are the thresholds write_bass uses for its own tier, so bass and harmony thin out together
// only while the two agree. A bound belongs to the tier above it: an energy of exactly 0.75 is
// already tier 2.
int tier_of(double energy) { return energy < 0.32 ? 0 : energy < 0.75 ? 1 : 2; }

void chord_at(Notes& out, int bar, double beat, double beats_long, Voice v, const std::vector<int>& tones,
              double velocity) {
    for (int p : tones) out.add(bar, beat, beats_long, v, p, velocity);
}

// span_beats is the length from this bar to the end of its chord span, and it is read only when
// span_start is true: the held layers are written once per span and must not be struck again in
// its later bars. With two 4-beat bars to a chord, the pad is one strike 7.9 beats long.
void comp_bar(Notes& out, Rng& rng, int bar, int tier, const std::vector<int>& tones, bool span_start,
              double span_beats) {
    const Plan& plan = out.plan;
    // Held as a double so that Piano's beats / 2 splits a 3-beat bar at 1.5 instead of 1.
    const double beats = plan.beats;
    // The pad carries quiet sections and sits under the rest; it is the softest layer.
    if (span_start && tier < 2) chord_at(out, bar, 0, span_beats - 0.1, Voice::Pad, tones, tier == 0 ? 0.6 : 0.45);
    if (tier == 0) return;
    switch (plan.style->comping) {
        case Comping::Sustain:
            // A seeded song may strike its held chords again on the bar's last eighth, pushed.
            if ((plan.style->variant & 4) && tier == 2) {
                // This form strikes in every bar, span start or not. In 4 beats the first chord
                // ends at 3.4 and the pushed one sounds from 3.5 to 3.95, so they overlap neither
                // each other nor the next bar.
                chord_at(out, bar, 0, beats - 0.6, Voice::Chord, tones, 0.85);
                chord_at(out, bar, beats - 0.5, 0.45, Voice::Chord, tones, 0.7);
                break;
            }
            if (span_start) chord_at(out, bar, 0, span_beats - 0.1, Voice::Chord, tones, tier == 2 ? 0.85 : 0.65);
            break;
        case Comping::Offbeat:
            if (tier == 1 && (plan.style->variant & 8)) {
                chord_at(out, bar, 0.5, 0.4, Voice::Chord, tones, 0.6);
                chord_at(out, bar, 2.5, 0.4, Voice::Chord, tones, 0.6);
                chord_at(out, bar, 3.5, 0.4, Voice::Chord, tones, 0.55);
            } else if (tier == 1) {
                chord_at(out, bar, 1.5, 0.4, Voice::Chord, tones, 0.6);
                chord_at(out, bar, 3.5, 0.4, Voice::Chord, tones, 0.6);
            } else {
                for (int b = 0; b < plan.beats; ++b) chord_at(out, bar, b + 0.5, 0.35, Voice::Chord, tones, 0.8);
                // The pad at the top of the function is skipped in tier 2, so loud bars get a
                // quieter one here, under the short chords.
                if (span_start) chord_at(out, bar, 0, span_beats - 0.1, Voice::Pad, tones, 0.35);
            }
            break;
        case Comping::Pah:
            if ((plan.style->variant & 2) && beats >= 3) {
                // A lilting waltz: the second beat split in two, the third held.
                chord_at(out, bar, 1, 0.45, Voice::Chord, tones, 0.6);
                chord_at(out, bar, 1.5, 0.45, Voice::Chord, tones, 0.5);
                chord_at(out, bar, 2, 0.8, Voice::Chord, tones, 0.55);
                break;
            }
            chord_at(out, bar, 1, 0.6, Voice::Chord, tones, 0.6);
            chord_at(out, bar, 2, 0.6, Voice::Chord, tones, 0.55);
            if (tier == 2 && span_start) chord_at(out, bar, 0, span_beats - 0.1, Voice::Pad, tones, 0.35);
            break;
        case Comping::Stab: {
            // The stabs' rhythm; a seeded song may play the other clave.
            static const int clave[2][5] = {{0, 3, 6, 10, 12}, {0, 2, 6, 8, 11}};
            // Steps are sixteenths, and bit 2 of the variant picks the row: variant 1 keeps the
            // first, variant 2 takes the second.
            const int* steps = clave[(plan.style->variant >> 1) & 1];
            for (int i = 0; i < 5; ++i) {
                // Middle bars keep the first, third and fifth stabs: beats 0, 1.5 and 3 in the
                // first row.
                if (tier == 1 && (i == 1 || i == 3)) continue;
                // The draw happens only for feels that set the flag. The same rng goes on to
                // arp_bar and the following bars, so an extra or moved draw changes the music
                // after it.
                if (plan.style->drums->stabs_drop_out && rng.chance(0.3)) continue;
                chord_at(out, bar, steps[i] * 0.25, 0.3, Voice::Chord, tones, i == 0 ? 0.8 : 0.65);
            }
            if (tier == 2 && span_start) chord_at(out, bar, 0, span_beats - 0.1, Voice::Pad, tones, 0.3);
            break;
        }
        case Comping::Piano:
            if (plan.style->swing > 0) {
                // Comping of a swing band: the downbeat and the "and" of two, pushed.
                chord_at(out, bar, 0, 1.0, Voice::Chord, tones, 0.65);
                chord_at(out, bar, 1.5, 0.45, Voice::Chord, tones, 0.6);
                // The guard keeps beat 3.5 inside the bar when the metre is shorter than four.
                if (tier == 2 && beats >= 4) chord_at(out, bar, 3.5, 0.45, Voice::Chord, tones, 0.55);
                break;
            }
            chord_at(out, bar, 0, beats / 2 - 0.1, Voice::Chord, tones, 0.7);
            chord_at(out, bar, beats / 2, beats / 2 - 0.1, Voice::Chord, tones, 0.6);
            break;
        case Comping::Chop: {
            // Chopped chords that pump with the beat, the loud bars busier.
            static const char* rhythm[2][2] = {{"x..x..x...x.x...", "x..x..x.x..x..x."},
                                               {"x.x..x..x.x..x..", "x..x.x..x..x.xx."}};
            const char* row = rhythm[plan.style->variant & 1][tier == 2 ? 1 : 0];
            // The rows hold 16 steps, so the bound stops the read at their end. A 3-beat bar plays
            // the first 12 steps; beats past the fourth get no chop.
            for (int k = 0; k < std::min(16, plan.beats * 4); ++k)
                if (row[k] == 'x') chord_at(out, bar, k * 0.25, 0.22, Voice::Chord, tones, k == 0 ? 0.85 : 0.7);
            if (tier == 2 && span_start) chord_at(out, bar, 0, span_beats - 0.1, Voice::Pad, tones, 0.3);
            break;
        }
        case Comping::Strum: {
            // A strummed guitar on every eighth, leaning on the bar's pulses.
            const bool compound = plan.style->compound;
            for (int k = 0; k < plan.beats * 2; ++k) {
                const bool pulse = compound ? k % 3 == 0 : k % 2 == 0;
                // Middle bars drop the weak eighths except where k % 3 is 2. In compound time with
                // six eighths that leaves 0, 2, 3 and 5; in a plain 4-beat bar it leaves 0, 2, 4,
                // 5 and 6.
                if (tier == 1 && !pulse && k % 3 != 2) continue;
                chord_at(out, bar, k * 0.5, 0.42, Voice::Chord, tones, pulse ? 0.75 : 0.5);
            }
            break;
        }
    }
}

// Each line indexes its voiced tones directly, so voice_chord has to return at least as many notes
// as the pattern's highest index needs: four for Up16 and Glitch, three for Chip, five for
// Broken8.
void arp_bar(Notes& out, Rng& rng, int bar, int tier, const Chord& chord) {
    const Plan& plan = out.plan;
    const ArpLine arp = plan.style->arp;
    if (arp == ArpLine::None || tier == 0) return;
    const int beats = plan.beats;
    switch (arp) {
        case ArpLine::Up16: {
            const auto tones = voice_chord(chord, 72, 4);
            static const int up_down[8] = {0, 1, 2, 3, 2, 1, 2, 3};
            const int per_beat = tier == 2 ? 4 : 2;
            for (int i = 0; i < beats * per_beat; ++i) {
                const int idx = tier == 2 ? up_down[i % 8] : i % 4;
                // The 1.0 keeps the division out of integers: step 3 at four per beat falls on
                // 0.75, not 0. A note fills 0.8 of its step, which leaves a small gap before the
                // next.
                out.add(bar, i * 1.0 / per_beat, 0.8 / per_beat, Voice::Arp, tones[idx], i % per_beat ? 0.55 : 0.75);
            }
            break;
        }
        case ArpLine::Chip: {
            const auto tones = voice_chord(chord, 79, 3);
            // The tones cycle in threes against four steps a beat, so the figure drifts across the
            // beats and starts afresh at the bar line. In loud bars every second group of three is
            // an octave up.
            for (int i = 0; i < beats * 4; ++i)
                out.add(bar, i * 0.25, 0.2, Voice::Arp, tones[i % 3] + (i % 6 >= 3 && tier == 2 ? 12 : 0), 0.6);
            break;
        }
        case ArpLine::Broken8: {
            const auto tones = voice_chord(chord, 64, 5);
            static const int order4[8] = {0, 2, 4, 3, 1, 2, 4, 2};
            static const int order3[6] = {0, 2, 3, 4, 3, 2};
            for (int i = 0; i < beats * 2; ++i) {
                const int idx = beats == 3 ? order3[i % 6] : order4[i % 8];
                // Notes last 0.9 beats but start every half beat, so each rings over the next one.
                out.add(bar, i * 0.5, 0.9, Voice::Arp, tones[idx], i == 0 ? 0.7 : 0.5);
            }
            break;
        }
        case ArpLine::Glitch: {
            // Leaves before any draw, so middle bars take nothing from the rng here.
            if (tier < 2) return;
            const auto tones = voice_chord(chord, 76, 4);
            for (int i = 0; i < beats * 4; ++i) {
                if (rng.chance(0.4)) continue;
                out.add(bar, i * 0.25, 0.15, Voice::Arp, tones[rng.below(4)] + (rng.chance(0.25) ? 12 : 0), 0.6);
            }
            break;
        }
        case ArpLine::None: break;
    }
}

}  // namespace

void write_comping(Notes& out, Rng& rng) {
    const Plan& plan = out.plan;
    const int bars = static_cast<int>(plan.bars.size());
    const int span = plan.style->chord_bars;
    for (int bar = 0; bar < bars; ++bar) {
        const Bar& b = plan.bars[bar];
        const int tier = tier_of(plan.section_of(bar).energy);
        const auto tones = voice_chord(b.chord, 64, b.chord.intervals.size() > 3 ? 4 : 3);
        // Counted from the section's start, so a new section always begins a new span. chord_bars
        // must be at least 1. The held layers keep this bar's tones for the whole span, which fits
        // only if its bars share a chord.
        const bool span_start = b.index_in_section % span == 0;
        // Cuts the last span at the section's end: with two-bar spans in a five-bar section, the
        // bar at index 4 gets min(2, 1) = 1 bar, and its chord does not ring into the next
        // section.
        const int span_bars = std::min(span, plan.section_of(bar).first_bar + plan.section_of(bar).bars - bar);
        comp_bar(out, rng, bar, tier, tones, span_start, span_bars * plan.beats);
        arp_bar(out, rng, bar, tier, b.chord);
        // A riser over the two bars before every loud section.
        const PlanSection* next = plan.next_section(bar);
        // Found at the section's last bar and written from the bar before it, hence the bar >= 1
        // test. The two-bar length ends exactly where the loud section begins.
        if (plan.last_bar_of_section(bar) && next && tier_of(next->energy) == 2 && bar >= 1)
            out.add(bar - 1, 0, 2.0 * plan.beats, Voice::Fx, 1, 0.7);
    }
    if (plan.ends) {
        // The parsed name supplies only the minor or major intervals; its root is replaced by the
        // song's tonic on the next line.
        Chord home = parse_chord(plan.style->minor ? "Am" : "C");
        home.root = plan.style->tonic;
        // Bar index bars is one past the last planned bar, the same place where write_bass puts
        // its closing note. The pad lasts twice as long as the chord and so forms the tail.
        chord_at(out, bars, 0, 2.0 * plan.beats, Voice::Pad, voice_chord(home, 64, 3), 0.6);
        chord_at(out, bars, 0, 1.0 * plan.beats, Voice::Chord, voice_chord(home, 64, 3), 0.6);
    }
}

}  // namespace content::music
