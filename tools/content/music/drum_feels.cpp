// The rows of the feels the library grew into, fitted to any metre.
#include "drum_feels.h"

#include <algorithm>

namespace content::music {

namespace {

// A row written for one bar length, repeated or cut to another (so a 4/4 groove serves 3/4).
std::string fit(const std::string& row, int steps) {
    // An empty row marks a silent drum and has to stay empty; without this return the loop below
    // would never reach its length.
    if (row.empty()) return row;
    std::string out;
    while (static_cast<int>(out.size()) < steps) out += row;
    // A 16-step row cut to 12 keeps its first three beats. For a 5-beat bar it is doubled to 32
    // and cut to 20, so beat five repeats beat one.
    return out.substr(0, static_cast<size_t>(steps));
}

// Odd metres: accents on every group's start, the backbeat on the last group's.
DrumRows grouped(const Style& st, int beats, int tier) {
    const int steps = beats * 4;
    // One character per sixteenth. Clap and tom stay empty; the other four rows start as rests
    // because the code below writes into them by index.
    DrumRows r{std::string(steps, '.'), std::string(steps, '.'), "", std::string(steps, '.'), std::string(steps, '.'), ""};
    int at = 0;
    std::vector<int> starts;
    // Turns group lengths into starting beats: 2+2+3 gives 0, 2 and 4. With no groups the whole
    // bar is one group. The lengths must add up to beats, since the starts are used as row indices
    // without a check.
    for (int g : st.groups.empty() ? std::vector<int>{beats} : st.groups) starts.push_back(at), at += g;
    for (size_t i = 0; i < starts.size(); ++i) {
        const int s = starts[i] * 4;
        if (tier >= 1) r.kick[s] = i == 0 ? 'x' : 'o';
        const int end = i + 1 < starts.size() ? starts[i + 1] * 4 : steps;
        // The open hat falls an eighth before each group ends: steps 6, 14 and 26 for 2+2+3.
        if (tier == 2) r.open[end - 2] = 'o';
    }
    // The backbeat needs a second group; with only one it would land on the downbeat. For 2+2+3 it
    // is step 16, and the ghost below is step 10, half a beat into the second group.
    if (tier >= 1 && starts.size() > 1) r.snare[starts.back() * 4] = 'x';
    if (tier >= 1 && starts.size() > 2) r.snare[starts[1] * 4 + 2] = 'g';
    // An extra kick an eighth before the backbeat, step 14 in 2+2+3, together with the open hat.
    if (tier == 2 && starts.size() > 1) r.kick[starts.back() * 4 - 2] = 'o';
    for (int s = 0; s < steps; ++s) {
        if (tier == 0) r.hat[s] = s % 4 == 0 ? 'o' : '.';
        else if (tier == 1) r.hat[s] = s % 2 == 0 ? 'o' : '.';
        else r.hat[s] = s % 2 == 0 ? 'o' : 'g';
    }
    // Below tier 2 nothing was written to this row, so it becomes an empty row like clap and tom.
    if (tier < 2) r.open.clear();
    return r;
}

// A seeded song's own turn of the groove (a pushed kick, a ghost before the backbeat), then every
// row fitted to the bar.
DrumRows finish(const Style& st, DrumRows r, int beats, int tier) {
    const int steps = beats * 4;
    // Steps 7 and 13 are places in a 16-step bar, so the 12-step rows of the jig and the 3-beat
    // swing are left alone. The turns come before the fitting: in a 3-beat song the kick on 13 is
    // cut off again, while the ghost on 7 stays. Only rests are filled, so a written hit keeps its
    // mark.
    if (!r.kick.empty() && r.kick.size() == 16 && tier > 0) {
        if ((st.variant & 2) && r.kick[13] == '.') r.kick[13] = 'o';
        if ((st.variant & 4) && r.kick[7] == '.') r.kick[7] = 'g';
    }
    // There is no tier test here, so the quiet march, which has a snare row even in tier 0, gains
    // this ghost too.
    if (!r.snare.empty() && r.snare.size() == 16 && (st.variant & 8) && r.snare[15] == '.') r.snare[15] = 'g';
    r.kick = fit(r.kick, steps);
    r.snare = fit(r.snare, steps);
    r.clap = fit(r.clap, steps);
    r.hat = fit(r.hat, steps);
    r.open = fit(r.open, steps);
    r.tom = fit(r.tom, steps);
    return r;
}

// Bit 1 picks the alternative rows, while finish reads bits 2, 4 and 8, so the choices combine
// freely. Variant 0 plays the rows as written.
bool alt_of(const Style& st) { return (st.variant & 1) != 0; }

// The off-beat hat of the lower tiers moves to the open hat in tier 2, where the closed hat takes
// the sixteenths. Bars count from 0, so the alternative's extra kick on step 14 comes in the
// second, fourth and so on of a section.
DrumRows hard_rows(const Style& st, int beats, int tier, int bar_in_section) {
    const bool odd_bar = bar_in_section % 2 == 1;
    DrumRows r;
    if (tier == 0) r = {"", "", "", "..o...o...o...o.", "", ""};
    else if (tier == 1) r = {"x...x...x...x...", "", "....x.......x...", "..o...o...o...o.", "", ""};
    else r = {alt_of(st) && odd_bar ? "x...x...x...x.x." : "x...x...x...x...", "", "....x.......x...",
              "ogogogogogogogog", "..o...o...o...o.", ""};
    return finish(st, r, beats, tier);
}

// The two kick lines already fill some of the steps that finish may add: the alternative has a hit
// on 13, the plain one on 7, and there the variant bit changes nothing.
DrumRows boom_rows(const Style& st, int beats, int tier, int bar_in_section) {
    const bool alt = alt_of(st), odd_bar = bar_in_section % 2 == 1;
    DrumRows r;
    if (tier == 0) r = {"", "", "", "o.g.o.g.o.g.o.g.", "", ""};
    else if (tier == 1) r = {alt ? "x.....x...x..x.." : "x......x..x.....", "....x.......x...", "",
                             "o.g.o.g.o.g.o.g.", "", ""};
    else r = {alt ? "x.....x...x..x.." : "x......x.xx.....", "....x.......x..g", "", "ogogogogogogogog",
              odd_bar ? "..............o." : "", ""};
    return finish(st, r, beats, tier);
}

// The bar index goes unnamed because these rows repeat in every bar; the parameter stays so that
// the signature matches the other feels.
DrumRows funk_rows(const Style& st, int beats, int tier, int) {
    const bool alt = alt_of(st);
    DrumRows r;
    if (tier == 0) r = {"", "", "", "o.o.o.o.o.o.o.o.", "", ""};
    else if (tier == 1) r = {alt ? "x.x...x..x..x..." : "x..x..x...x.....", "....x..g.g..x..g", "",
                             "ogogogogogogogog", "", ""};
    else r = {alt ? "x.x...x..x..x.x." : "x..x..x...x..x..", "....x..g.g..x..g", "", "ogogogogogogogog",
              "..............o.", ""};
    return finish(st, r, beats, tier);
}

// The ride's "ding, ding-a" on the open hat, the pedal hat on the backbeats.
DrumRows swing_rows(const Style& st, int beats, int tier, int bar_in_section) {
    const bool odd_bar = bar_in_section % 2 == 1;
    DrumRows r;
    // Three beats have their own 12-step rows because a cut 4-beat row would lose the pedal hat on
    // beat three. Other metres use the 16-step rows and are fitted.
    if (beats == 3) {
        if (tier == 0) r = {"", "", "", "", "o...o...o...", ""};
        else r = {tier == 2 ? "g...g...g..." : "", tier == 2 && odd_bar ? "......g...g." : "", "",
                  "....g...g...", "o...o.o.o...", ""};
    } else {
        if (tier == 0) r = {"", "", "", "", "o...o...o...o...", ""};
        else r = {tier == 2 ? "g...g...g...g..." : "", tier == 2 ? (odd_bar ? "..........g...g." : "......g.......") : "",
                  "", "....g.......g...", "o...o.o.o...o.o.", ""};
    }
    return finish(st, r, beats, tier);
}

// In tier 0 the odd bars are wholly silent, so one stroke rings for two bars. In tier 2 the snare
// roll and the last two tom strokes lie on beat four, and a 3-beat bar cuts them off.
DrumRows timpani_rows(const Style& st, int beats, int tier, int bar_in_section) {
    const bool odd_bar = bar_in_section % 2 == 1;
    DrumRows r;
    if (tier == 0) r = {"", "", "", "", "", odd_bar ? "" : "x..............."};
    else if (tier == 1) r = {"", "", "", "", "", "x.......o......."};
    else r = {"x.......x.......", odd_bar ? "............gggg" : "", "", "", "", "x.......x...o.o."};
    return finish(st, r, beats, tier);
}

// Written in 12 steps, two pulses of six sixteenths each, so a 3-beat bar takes the rows whole and
// finish adds no seeded turns.
DrumRows jig_rows(const Style& st, int beats, int tier, int) {
    DrumRows r;
    if (tier == 0) r = {"", "", "", "o.o.o.o.o.o.", "", ""};
    else if (tier == 1) r = {"x.....x.....", "....g.....g.", "", "o.g.g.o.g.g.", "", ""};
    else r = {alt_of(st) ? "x.....x.o..." : "x.....x...o.", "..g.x...g.x.", "", "oggggsoggggg", "", ""};
    std::replace(r.hat.begin(), r.hat.end(), 's', 'g');
    return finish(st, r, beats, tier);
}

// IDM plays its own cut bars (glitch_bar); its rows leave the quiet bars, fills and builds bare.
DrumRows glitch_rows(const Style&, int, int, int) { return {}; }

// The backbeat sits on step 8, beat three, instead of on two and four, which makes the groove feel
// half as fast. Loud odd bars end in four even sixteenths on the hat.
DrumRows half_time_rows(const Style& st, int beats, int tier, int bar_in_section) {
    const bool alt = alt_of(st), odd_bar = bar_in_section % 2 == 1;
    DrumRows r;
    if (tier == 0) r = {"", "", "", "o...o...o...o...", "", ""};
    else if (tier == 1) r = {"x.........x.....", "........x.......", "", "o.o.o.o.o.o.o.o.", "", ""};
    else r = {alt ? "x..x......x..x.." : "x.........x..x..", "........x.......", "........x.......",
              odd_bar ? "o.o.o.o.o.o.oooo" : "o.o.o.o.o.o.o.o.", "", ""};
    return finish(st, r, beats, tier);
}

DrumRows march_rows(const Style& st, int beats, int tier, int) {
    DrumRows r;
    if (tier == 0) r = {"", "g...g...g...g...", "", "", "", ""};
    else if (tier == 1) r = {"x.......x.......", "x.gg..x.x.gg..x.", "", "", "", ""};
    else r = {"x...x...x...x...", alt_of(st) ? "xgggx.g.xgggx.gg" : "x.ggx.g.x.ggxggg", "", "",
              "....o.......o...", ""};
    return finish(st, r, beats, tier);
}

// The kick of tier 1 sounds in even bars only; in odd bars its row is empty, so finish adds no
// seeded kick there either.
DrumRows sparse_rows(const Style& st, int beats, int tier, int bar_in_section) {
    const bool odd_bar = bar_in_section % 2 == 1;
    DrumRows r;
    if (tier == 0) r = {};
    else if (tier == 1) r = {odd_bar ? "" : "x...............", "", "", "......o.......o.", "", ""};
    else r = {"x.......x.......", "", "........o.......", "o.g.o.g.o.g.o.g.", "", ""};
    return finish(st, r, beats, tier);
}

// Skips finish: the rows are already built to the bar's length, and the seeded turns do not apply
// to grouped metres.
DrumRows grouped_rows(const Style& st, int beats, int tier, int) { return grouped(st, beats, tier); }

// IDM: a bar cut from slices, with rests and stutters; loud bars stutter more.
void glitch_bar(Notes& out, Rng& rng, int bar, int tier);

}  // namespace

namespace feels {
using B = BridgeDrums;
const DrumFeel hard{hard_rows, B::StepDown, false};
const DrumFeel boom{boom_rows, B::StepDown, false};
const DrumFeel funk{funk_rows, B::StepDown, false};
const DrumFeel swing{swing_rows, B::StepDown, true};
const DrumFeel timpani{timpani_rows, B::StepDown, true};
const DrumFeel jig{jig_rows, B::StepDown, true, nullptr, false, true, true};
// The fourth field gives this feel a function that writes bars itself, which is why glitch_bar is
// declared ahead of this table. The jig puts nullptr in that place only to reach the fields after
// it.
const DrumFeel glitch{glitch_rows, B::StepDown, false, glitch_bar};
const DrumFeel half_time{half_time_rows, B::StepDown, false};
const DrumFeel march{march_rows, B::StepDown, true};
const DrumFeel sparse{sparse_rows, B::StepDown, false};
const DrumFeel grouped{grouped_rows, B::StepDown, false};
}  // namespace feels

namespace {

void glitch_bar(Notes& out, Rng& rng, int bar, int tier) {
    const int beats = out.plan.beats;
    for (int beat = 0; beat < beats; ++beat) {
        // One number decides the beat's fate: below 0.12 it is a hole, from there to 0.34 a
        // stutter in loud bars, otherwise a plain cut. Beat 0 is exempt from both, so the bar
        // always opens with a full kick.
        const double r = rng.uniform();
        if (beat > 0 && r < 0.12) continue;  // a hole in the grid
        if (tier == 2 && beat > 0 && r < 0.34) {
            // A stutter: one drum repeated in thirty-seconds, rising.
            const Voice v = rng.chance(0.5) ? Voice::Snare : Voice::Kick;
            const int hits = 2 + rng.below(3);
            // Two to four hits an eighth of a beat apart; four of them end 0.375 into the beat,
            // with velocities 0.5, 0.62, 0.74 and 0.86.
            for (int k = 0; k < hits; ++k) out.drum(bar, beat + k / 8.0, v, 0.5 + 0.12 * k);
            continue;
        }
        if (beat == 0 || rng.chance(0.45)) out.drum(bar, beat, Voice::Kick, beat == 0 ? 1.0 : 0.8);
        // Odd indices are beats two and four, the fixed backbeat. The other beats may get a soft
        // snare on their last sixteenth instead.
        if (beat % 2 == 1) out.drum(bar, beat, Voice::Snare, 0.9);
        else if (rng.chance(0.4)) out.drum(bar, beat + 0.75, Voice::Snare, 0.45);
        if (rng.chance(0.5)) out.drum(bar, beat + 0.5, Voice::Kick, 0.6);
    }
    // The hats are drawn in a separate pass over the whole bar, so they can still sound through
    // holes and stutters.
    for (int s = 0; s < beats * 4; ++s)
        if (rng.chance(tier == 2 ? 0.7 : 0.45)) out.drum(bar, s * 0.25, Voice::HatClosed, s % 2 ? 0.4 : 0.65);
}

}  // namespace

}  // namespace content::music
