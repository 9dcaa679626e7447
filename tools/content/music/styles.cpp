/*
 * Keeps a fixed table of written-out musical plans and looks them up by name. Each row joins a
 * form, its chords and the pattern families that part writers choose from, and points at a drum
 * feel defined elsewhere. The table is built on the first lookup and never changes afterwards, so
 * callers share its rows by reference instead of copying them. A name that is not in the table
 * ends the program.
 */
#include <cstdio>
#include <cstdlib>

#include "drum_feels.h"
#include "style.h"

namespace content::music {

namespace {

// Pitch classes.
constexpr int C = 0, Cs = 1, D = 2, E = 4, F = 5, G = 7, A = 9;

// Rows are filled by position, so their values must follow the field order of Style; the swing and
// later fields are left at their defaults. A section with no chords of its own takes the first
// harmony entry, which is why the verse is listed first: the synthwave intro plays Am F C G.
// Chords cycle, so four chords of two bars each go round twice in a 16-bar dnb verse. A bpm of 0
// keeps the tempo before it: the outro of "shift" stays at 132.
const std::vector<Style>& styles() {
    // Being static, the table is built once, on the first call, and lives until the program ends.
    // The drum feels are held by address, so they must live as long.
    static const std::vector<Style> all = {
        {"synthwave", true, A,
         {{"intro", 8, 0.3, 0}, {"verse", 8, 0.55, 0}, {"chorus", 8, 0.9, 0}, {"verse", 8, 0.6, 0},
          {"chorus", 8, 0.95, 0}, {"bridge", 4, 0.45, 0}, {"chorus", 8, 1.0, 0}, {"outro", 4, 0.3, 0}},
         {{"verse", {"Am", "F", "C", "G"}}, {"chorus", {"F", "G", "Am", "Am"}},
          {"bridge", {"Dm", "Em", "F", "G"}}, {"outro", {"Am", "F", "Am", "Am"}}},
         1, &feels::backbeat, BassLine::Pulse8, Comping::Sustain, ArpLine::Up16, 69, 0.5, 2},
        {"dnb", true, F,
         {{"intro", 12, 0.3, 0}, {"verse", 16, 0.6, 0}, {"chorus", 16, 0.95, 0}, {"break", 8, 0.3, 0},
          {"verse", 8, 0.65, 0}, {"chorus", 16, 1.0, 0}, {"outro", 16, 0.35, 0}},
         {{"verse", {"Fm", "Dbmaj7", "Ab", "Eb"}}, {"chorus", {"Dbmaj7", "Eb", "Cm7", "Fm"}},
          {"break", {"Bbm7", "Dbmaj7", "Eb", "Fm"}}},
         2, &feels::two_step, BassLine::Reese, Comping::Sustain, ArpLine::None, 72, 0.45, 2},
        {"chiptune", false, C,
         {{"intro", 4, 0.35, 0}, {"verse", 16, 0.6, 0}, {"chorus", 16, 0.95, 0}, {"bridge", 8, 0.5, 0},
          {"chorus", 16, 1.0, 0}, {"outro", 8, 0.35, 0}},
         {{"verse", {"C", "G", "Am", "F"}}, {"chorus", {"F", "G", "Em", "Am", "F", "G", "C", "C"}},
          {"bridge", {"Dm", "Em", "F", "G"}}, {"outro", {"F", "G", "C", "C"}}},
         1, &feels::chip, BassLine::RootFifth, Comping::Stab, ArpLine::Chip, 76, 0.6, 1},
        {"trance", true, D,
         {{"intro", 8, 0.35, 0}, {"verse", 16, 0.6, 0}, {"chorus", 16, 0.95, 0}, {"break", 16, 0.3, 0},
          {"chorus", 16, 1.0, 0}, {"outro", 8, 0.35, 0}},
         {{"verse", {"Dm", "Bb", "F", "C"}}, {"chorus", {"Bb", "C", "Dm", "Dm", "Bb", "C", "F", "A"}},
          {"break", {"Gm", "Bb", "F", "C"}}},
         1, &feels::four_floor, BassLine::Rolling, Comping::Offbeat, ArpLine::Up16, 74, 0.5, 2},
        {"waltz", true, E,
         {{"intro", 8, 0.3, 0}, {"verse", 16, 0.55, 0}, {"chorus", 16, 0.85, 0}, {"bridge", 16, 0.45, 0},
          {"verse", 16, 0.6, 0}, {"chorus", 24, 0.95, 0}, {"outro", 8, 0.3, 0}},
         {{"verse", {"Em", "Am", "D", "G", "C", "Am", "B7", "Em"}},
          {"chorus", {"C", "D", "Bm", "Em", "Am", "D", "G", "B7"}},
          {"bridge", {"G", "D", "Em", "Bm", "C", "G", "Am", "B7"}}},
         1, &feels::waltz, BassLine::Oompah, Comping::Pah, ArpLine::Broken8, 76, 0.55, 2},
        {"ballad", false, D,
         {{"intro", 4, 0.25, 0}, {"verse", 8, 0.45, 0}, {"chorus", 8, 0.75, 0}, {"verse", 8, 0.5, 0},
          {"bridge", 4, 0.4, 0}, {"chorus", 8, 0.85, 0}, {"outro", 4, 0.25, 0}},
         {{"verse", {"Dmaj7", "A", "Bm7", "F#m7", "Gmaj7", "Dmaj7", "Em7", "A7"}},
          {"chorus", {"G", "A", "F#m7", "Bm7", "Em7", "A7", "D", "D"}},
          {"bridge", {"Bm7", "Gmaj7", "Dmaj7", "A"}}, {"outro", {"Gmaj7", "A7", "Dmaj7", "Dmaj7"}}},
         1, &feels::ballad, BassLine::Long, Comping::Piano, ArpLine::Broken8, 69, 0.45, 2},
        {"breakcore", true, Cs,
         {{"intro", 8, 0.4, 0}, {"verse", 16, 0.7, 0}, {"chorus", 16, 1.0, 0}, {"break", 8, 0.3, 0},
          {"verse", 8, 0.75, 0}, {"chorus", 16, 1.0, 0}, {"outro", 8, 0.4, 0}},
         {{"verse", {"C#m", "A", "F#m", "G#"}}, {"chorus", {"A", "B", "G#m", "C#m"}},
          {"break", {"F#m", "A", "B", "G#"}}},
         2, &feels::breaks, BassLine::Chop, Comping::Stab, ArpLine::Glitch, 75, 0.6, 1},
        // The bridge drops to a slower tide, then the build steps the tempo up bar by bar into a
        // faster last chorus.
        {"shift", true, E,
         {{"intro", 8, 0.3, 124}, {"verse", 8, 0.55, 0}, {"chorus", 16, 0.9, 0}, {"bridge", 8, 0.4, 96},
          {"build", 1, 0.55, 104}, {"build", 1, 0.6, 112}, {"build", 1, 0.65, 120}, {"build", 1, 0.7, 128},
          {"chorus", 16, 1.0, 132}, {"outro", 8, 0.35, 0}},
         {{"verse", {"Em7", "Cmaj7", "G", "D"}}, {"chorus", {"C", "D", "Bm7", "Em7"}},
          {"bridge", {"Am7", "D7", "Gmaj7", "Cmaj7"}}, {"build", {"Am", "Bm", "C", "D"}}},
         1, &feels::four_floor, BassLine::Funk, Comping::Offbeat, ArpLine::Up16, 71, 0.5, 2},
        // The tutorial's backing; its lessons are written over it by tutorial.cpp.
        {"tutorial", false, C, {{"intro", 2, 0.3, 0}, {"verse", 14, 0.5, 0}, {"outro", 2, 0.25, 0}},
         {{"verse", {"C", "Am", "F", "G"}}, {"outro", {"F", "G"}}},
         1, &feels::gentle, BassLine::Simple, Comping::Sustain, ArpLine::None, 72, 0.4, 2},
        // Title loop: three bright phrases in whole bars; the form repeats without an intro or end.
        {"title", false, F,
         {{"verse", 8, 0.6, 0}, {"chorus", 8, 0.85, 0}, {"bridge", 8, 0.5, 0}},
         {{"verse", {"Fmaj7", "C", "Dm7", "Bb"}}, {"chorus", {"Bb", "C", "Am7", "Dm7"}},
          {"bridge", {"Gm7", "Am7", "Bbmaj7", "C"}}},
         1, &feels::backbeat, BassLine::Pulse8, Comping::Sustain, ArpLine::Up16, 72, 0.45, 2},
        {"result", false, G,
         {{"intro", 2, 0.25, 0}, {"verse", 8, 0.4, 0}, {"chorus", 8, 0.55, 0}, {"outro", 4, 0.25, 0}},
         {{"verse", {"Gmaj7", "Em7", "Cmaj7", "D"}}, {"chorus", {"Cmaj7", "D", "Bm7", "Em7"}},
          {"outro", {"Cmaj7", "D", "Gmaj7", "Gmaj7"}}},
         1, &feels::ballad, BassLine::Long, Comping::Piano, ArpLine::Broken8, 74, 0.35, 2},
    };
    // Returning a reference is sound because the vector is static and const: no row is moved or
    // freed while callers hold on to it.
    return all;
}

}  // namespace

// Scans the rows in order and returns the first whose name matches exactly, case included, so
// "Trance" does not find "trance". If two rows shared a name, the later one could not be reached.
// The result refers into the table and needs no freeing.
const Style& style_named(const std::string& name) {
    for (const Style& s : styles())
        if (name == s.name) return s;
    // Reached once no row has matched. The name is printed before the abort, which runs no
    // destructors and returns nothing to the caller, so this line is the one clue to the bad name.
    std::fprintf(stderr, "content: no music style named %s\n", name.c_str());
    std::abort();
}

}  // namespace content::music
