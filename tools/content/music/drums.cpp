// Drum parts: a pattern family per feel, three densities by section energy, fills into the next
// section and a crash on its downbeat.
#include <algorithm>
#include <cstring>
#include <string>

#include "drum_feels.h"
#include "plan.h"

namespace content::music {

namespace {

// Steps are sixteenths; '.' rest, 'x' accent, 'o' normal, 'g' ghost.
struct Pattern {
    // Each field points to a string literal with one character per sixteenth. An empty string, not
    // a null pointer, marks a voice that is silent.
    const char* kick;
    const char* snare;
    const char* clap;
    const char* hat;
    const char* open;
};

// The tables are static, so the returned reference stays valid. Tier indexes them unchecked and
// must be 0, 1 or 2. Waltz rows have twelve steps, the others sixteen.
const Pattern& pattern_for(DrumFeel feel, int tier) {
    static const Pattern backbeat[3] = {
        {"x.......x.......", "", "", "o...o...o...o...", ""},
        {"x.......x.......", "....x.......x...", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.......x.x.....", "....x.......x...", "....x.......x...", "ogogogogogogogog", "..............o."}};
    static const Pattern four_floor[3] = {
        {"", "", "", "..o...o...o...o.", ""},
        {"x...x...x...x...", "", "....x.......x...", "o.g.o.g.o.g.o.g.", "..o...o...o...o."},
        {"x...x...x...x...", "............g...", "....x.......x...", "ogogogogogogogog", "..o...o...o...o."}};
    static const Pattern two_step[3] = {
        {"", "", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.........x.....", "....x.......x...", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.........x..o..", "....x..g.g..x..g", "", "ogogogogogogogog", "..............o."}};
    static const Pattern chip[3] = {
        {"x.......x.......", "", "", "o...o...o...o...", ""},
        {"x.....x...x.....", "....x.......x...", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.....x...x...o.", "....x.......x...", "", "ogogogogogogogog", ""}};
    static const Pattern waltz[3] = {
        {"x...........", "", "", "....o...o...", ""},
        {"x...........", "....g...g...", "", "o.g.o.g.o.g.", ""},
        {"x.......o...", "....o...o...", "", "o.g.o.g.o.g.", "..........o."}};
    static const Pattern ballad[3] = {
        {"", "", "", "o...o...o...o...", ""},
        {"x.......x.......", "........x.......", "", "o.g.o.g.o.g.o.g.", ""},
        {"x.....o.x.o.....", "....x.......x...", "", "o.o.o.o.o.o.o.o.", ""}};
    static const Pattern gentle[3] = {
        {"x.......x.......", "", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.......x.......", "", "....o.......o...", "o.o.o.o.o.o.o.o.", ""},
        {"x.......x.x.....", "", "....x.......x...", "ogogogogogogogog", ""}};
    // Breakcore picks chopped breaks per bar (see break_bar); this row only serves quiet bars.
    static const Pattern breaks[3] = {
        {"", "", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.x.......xx....", "....x..g.g..x..g", "", "o.o.o.o.o.o.o.o.", ""},
        {"x.x.......xx....", "....x..g.g..x..g", "", "ogogogogogogogog", ""}};
    switch (feel) {
        case DrumFeel::Backbeat: return backbeat[tier];
        case DrumFeel::FourFloor: return four_floor[tier];
        case DrumFeel::TwoStep: return two_step[tier];
        case DrumFeel::Chip: return chip[tier];
        case DrumFeel::Waltz: return waltz[tier];
        case DrumFeel::Ballad: return ballad[tier];
        case DrumFeel::Gentle: return gentle[tier];
        case DrumFeel::Break: return breaks[tier];
        default: break;  // the later feels have rows of their own (drum_feels.cpp)
    }
    // A feel without a table here gets the plain backbeat.
    return backbeat[tier];
}

// Any character other than x or o counts as a ghost, so rests have to be filtered out before
// calling this.
double step_velocity(char c) { return c == 'x' ? 1.0 : c == 'o' ? 0.78 : 0.45; }

// Plays the steps from `from` up to the smaller of `to` and `steps`, keeping their positions in
// the bar; this is how a groove stops early for a fill or a single beat is lifted from a break.
// The row's length is not checked, so a row that is not empty must reach the end of that range.
void play_row(Notes& out, Rng& rng, int bar, const char* row, Voice v, int steps, int from, int to) {
    if (!row[0]) return;
    for (int s = from; s < std::min(to, steps); ++s) {
        if (row[s] == '.') continue;
        // Steps on the beat are lifted slightly: a normal stroke there gets 0.78 + 0.06 = 0.84
        // before the random shift. An accent reaches 1.06, which is why the sum is clamped.
        const double accent = (s % 4 == 0) ? 0.06 : 0.0;
        out.drum(bar, s * 0.25, v, std::clamp(step_velocity(row[s]) + accent + rng.noise() * 0.04, 0.1, 1.0));
    }
}

// Chopped break: two known slices, reordered, with stutters and 32nd rolls in loud bars.
void break_bar(Notes& out, Rng& rng, int bar, int tier) {
    static const char* kicks[4] = {"x.x.......xx....", "x.x.......x.....", "x...x.x...x...x.", "xx....x.x.x....."};
    static const char* snares[4] = {"....x..g.g..x..g", "....x..g.g.x...x", "..x...x...x.x.x.", "....x.x.....x.xx"};
    // One break serves as the bar's base; single beats may borrow from another.
    const int slice = rng.below(4);
    for (int beat = 0; beat < 4; ++beat) {
        const bool roll = tier == 2 && rng.chance(0.22);
        if (roll) {
            // Eight hits fill the beat, rising from 0.45 to 0.94, and replace its kick and snare.
            for (int k = 0; k < 8; ++k)
                out.drum(bar, beat + k / 8.0, Voice::Snare, 0.45 + 0.07 * k);
            continue;
        }
        // Kick and snare use the same source index, so a borrowed beat keeps both halves of its
        // break together. It also keeps its place in the bar: beat 2 is read from steps 8 to 11 of
        // the source.
        const int src = rng.chance(0.3) ? rng.below(4) : slice;
        play_row(out, rng, bar, kicks[src], Voice::Kick, 16, beat * 4, beat * 4 + 4);
        play_row(out, rng, bar, snares[src], Voice::Snare, 16, beat * 4, beat * 4 + 4);
    }
    // The hats cover all sixteen steps, including beats taken by a roll.
    const char* hats = tier == 2 ? "ogogogogogogogog" : "o.o.o.o.o.o.o.o.";
    play_row(out, rng, bar, hats, Voice::HatClosed, 16, 0, 16);
}

int tier_of(double energy) { return energy < 0.32 ? 0 : energy < 0.75 ? 1 : 2; }

// A seeded song's own turn of its style's groove: a kick pushed before the bar's middle or end,
// a ghost note before the backbeat. Variant 0 (the written-out pieces) plays the rows as they are.
std::string varied_kick(const char* row, int variant, int steps) {
    // Works on a copy, because the pattern tables are shared by every bar and song.
    std::string r = row;
    // Empty rows come back unchanged, so a variant never adds a kick where the pattern has none.
    // The length test also protects the fixed positions used below.
    if (r.empty() || static_cast<int>(r.size()) < steps || steps % 4) return r;
    // With sixteen steps the three touches land on 6, 13 and 3, and only where the row rests. For
    // example, x.......x....... with variant 1 becomes x.....o.x........
    if ((variant & 1) && r[steps / 2 - 2] == '.') r[steps / 2 - 2] = 'o';
    if ((variant & 2) && r[steps - 3] == '.') r[steps - 3] = 'o';
    if ((variant & 4) && r[3] == '.' && r[2] == '.') r[3] = 'g';
    return r;
}

std::string varied_snare(const char* row, int variant, int steps) {
    std::string r = row;
    if (r.empty() || static_cast<int>(r.size()) < steps || steps % 4) return r;
    // In a sixteen-step bar these ghosts fall on steps 15 and 7.
    if ((variant & 8) && r[steps - 1] == '.') r[steps - 1] = 'g';
    if ((variant & 4) && r[steps / 2 - 1] == '.') r[steps / 2 - 1] = 'g';
    return r;
}

// Covers the last beats_long beats of the bar in sixteenths, rising from 0.5 to 1.0. Two beats in
// a four-beat bar run from beat 2 to 3.75. The caller must stop the groove there first, or both
// will sound together.
void fill(Notes& out, int bar, int beats_long, bool toms) {
    const int beats = out.plan.beats;
    const int steps = beats_long * 4;
    static const int tom_pitch[4] = {50, 47, 45, 43};
    for (int s = 0; s < steps; ++s) {
        const double beat = beats - beats_long + s * 0.25;
        const double vel = 0.5 + 0.5 * s / std::max(1, steps - 1);
        // Toms take the second half. In a two-beat fill steps 4 to 7 give pitches 50, 50, 47, 47;
        // a one-beat fill gives 50 and 47.
        if (toms && s >= steps / 2) out.add(bar, beat, 0, Voice::Tom, tom_pitch[(s - steps / 2) * 4 / steps % 4], vel);
        else out.drum(bar, beat, Voice::Snare, vel);
    }
}

// A build's snare: quarters, then eighths, then sixteenths, rising to the next downbeat.
void build_roll(Notes& out, int index, int bars, int bar) {
    // The section is split into thirds by bar index. In an eight-bar build, bars 0 to 2 get
    // quarters, 3 to 5 eighths, and 6 and 7 sixteenths.
    const int per_beat = index * 3 < bars ? 1 : index * 3 < 2 * bars ? 2 : 4;
    const int hits = out.plan.beats * per_beat;
    for (int i = 0; i < hits; ++i) {
        // Progress counts through the whole section rather than the bar, so the velocity climbs
        // from 0.45 towards 0.95 without dropping back at bar lines.
        const double progress = (index + static_cast<double>(i) / hits) / bars;
        out.drum(bar, static_cast<double>(i) / per_beat, Voice::Snare, 0.45 + 0.5 * progress);
    }
}

}  // namespace

// Walks the plan bar by bar and picks one of three routes: a generated bar for Break or Glitch,
// the rows of the newer feels, or the pattern tables here. Fill bars and quiet bars skip the
// generated route. The play_row calls draw random numbers for each sounding step, so reordering
// them changes the velocities.
void write_drums(Notes& out, Rng& rng) {
    const Plan& plan = out.plan;
    const DrumFeel feel = plan.style->drums;
    const int steps = plan.beats * 4;
    const bool toms = feel == DrumFeel::Ballad || feel == DrumFeel::Waltz || feel == DrumFeel::Chip ||
                      feel == DrumFeel::Timpani || feel == DrumFeel::Jig || feel == DrumFeel::March ||
                      feel == DrumFeel::Swing;
    for (int bar = 0; bar < static_cast<int>(plan.bars.size()); ++bar) {
        const PlanSection& sec = plan.section_of(bar);
        const int tier = tier_of(sec.energy);
        // This pointer may be null, so fill_bar tests it before reading its energy, and fill_beats
        // reads it only when fill_bar holds.
        const PlanSection* next = plan.next_section(bar);
        // The tutorial keeps an even beat and a build rolls by itself: no fills there.
        const bool fill_bar = plan.last_bar_of_section(bar) && next && tier_of(next->energy) > 0 &&
                              feel != DrumFeel::Gentle && sec.name != "build";
        // Two beats of fill need a loud section ahead and at least four bars in the current one;
        // other fills last one beat.
        const int fill_beats = fill_bar ? (tier_of(next->energy) == 2 && sec.bars >= 4 ? 2 : 1) : 0;
        // The step where most voices stop. A two-beat fill in four beats gives 16 - 8 = 8; the
        // closed hat ignores this and keeps time under the fill.
        const int cut = steps - fill_beats * 4;
        // The crash marks a section change, so the song's very first bar goes without one.
        if (bar == sec.first_bar && tier > 0 && bar > 0) out.drum(bar, 0, Voice::Crash, 0.9);
        if (feel == DrumFeel::Break && tier > 0 && !fill_bar) {
            break_bar(out, rng, bar, tier);
            continue;
        }
        if (feel == DrumFeel::Glitch && tier > 0 && !fill_bar && sec.name != "build") {
            glitch_bar(out, rng, bar, tier);
            continue;
        }
        if (is_later_feel(feel)) {
            // A bridge steps down a tier, which sets it apart from the verses around it.
            const int t = sec.name == "bridge" ? std::max(0, tier - 1) : tier;
            const DrumRows r = later_feel_rows(*plan.style, plan.beats, t, bar - sec.first_bar);
            if (sec.name == "build") build_roll(out, bar - sec.first_bar, sec.bars, bar);
            play_row(out, rng, bar, r.kick.c_str(), Voice::Kick, steps, 0, cut);
            // In a build the roll takes the place of the groove's snare.
            if (sec.name != "build") play_row(out, rng, bar, r.snare.c_str(), Voice::Snare, steps, 0, cut);
            play_row(out, rng, bar, r.clap.c_str(), Voice::Clap, steps, 0, cut);
            play_row(out, rng, bar, r.hat.c_str(), Voice::HatClosed, steps, 0, steps);
            play_row(out, rng, bar, r.open.c_str(), Voice::HatOpen, steps, 0, cut);
            // Toms bypass play_row because they carry a pitch: accents use 41, other strokes 45.
            // The loop is bounded by the row's size, so an empty row plays nothing.
            for (int k = 0; k < std::min<int>(cut, static_cast<int>(r.tom.size())); ++k)
                if (r.tom[k] != '.') out.add(bar, k * 0.25, 0, Voice::Tom, r.tom[k] == 'x' ? 41 : 45, step_velocity(r.tom[k]));
            if (fill_bar) fill(out, bar, fill_beats, toms);
            continue;
        }
        // Bridges fall into a half-time feel, which sets them apart from the verses around them.
        const bool half_time = sec.name == "bridge" && feel != DrumFeel::Waltz && feel != DrumFeel::Gentle;
        // Only the rows change to Ballad in a bridge; the tier, the variant touches and the choice
        // of fill drums still follow the song's own style.
        const Pattern& p = pattern_for(half_time ? DrumFeel::Ballad : feel, tier);
        const bool build = sec.name == "build";
        if (build) build_roll(out, bar - sec.first_bar, sec.bars, bar);
        const std::string kick = varied_kick(p.kick, plan.style->variant, steps);
        const std::string snare = varied_snare(p.snare, plan.style->variant, steps);
        play_row(out, rng, bar, kick.c_str(), Voice::Kick, steps, 0, cut);
        if (!build) play_row(out, rng, bar, snare.c_str(), Voice::Snare, steps, 0, cut);
        play_row(out, rng, bar, p.clap, Voice::Clap, steps, 0, cut);
        play_row(out, rng, bar, p.hat, Voice::HatClosed, steps, 0, steps);
        play_row(out, rng, bar, p.open, Voice::HatOpen, steps, 0, cut);
        if (fill_bar) fill(out, bar, fill_beats, toms);
    }
    // A last downbeat after the final bar so the song closes on a hit, not mid-pattern.
    if (!plan.ends) return;
    // The bar index is one past the last planned bar, in line with the closing chord from
    // write_comping.
    out.drum(static_cast<int>(plan.bars.size()), 0, Voice::Crash, 0.8);
    out.drum(static_cast<int>(plan.bars.size()), 0, Voice::Kick, 0.9);
}

}  // namespace content::music
