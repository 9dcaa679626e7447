/*
 * Holds the table of style vocabularies and finds one by name. The table is built on the first
 * call and stays constant, so the references handed out remain valid while the program runs. A
 * caller such as invent_style picks from a row's lists with random indexes, which makes both the
 * content and the order of each list part of how a seeded song turns out.
 */
#include <cstdio>
#include <cstdlib>

#include "family.h"

namespace content::music {

namespace {

using B = BassLine;
using C = Comping;
using A = ArpLine;

const std::vector<Family>& families() {
    // Rows are filled by position in Family's field order. The last three fields may be left off
    // and then take their defaults (swing 0, grid 0.5, calm 1); "ambient" spells out 0 and 0.5
    // only to reach its calm of 0.85. Each list needs at least one entry because invent_style
    // draws an index below its size, and shape names must exist in shape_named. Reordering rows
    // changes nothing, but adding or moving an entry inside a list can change existing songs.
    static const std::vector<Family> all = {
        // The styles of the first eight songs, as vocabularies.
        {"synthwave", 0.6, ChordPool::Pop, {"pop", "pre"}, DrumFeel::Backbeat, {B::Pulse8, B::RootFifth},
         {C::Sustain, C::Offbeat}, {A::Up16, A::Broken8}, 67, 74, 0.42, 0.58, 2},
        {"dnb", 0.8, ChordPool::Pop, {"drop", "pop"}, DrumFeel::TwoStep, {B::Reese, B::Long}, {C::Sustain},
         {A::None, A::Up16}, 70, 76, 0.38, 0.52, 2},
        {"chiptune", 0.3, ChordPool::Pop, {"pop", "rondo", "pre"}, DrumFeel::Chip, {B::RootFifth, B::Pulse8},
         {C::Stab, C::Offbeat}, {A::Chip}, 74, 79, 0.5, 0.65, 1},
        {"trance", 0.75, ChordPool::Pop, {"drop"}, DrumFeel::FourFloor, {B::Rolling, B::Offbeat}, {C::Offbeat, C::Sustain},
         {A::Up16}, 71, 76, 0.45, 0.55, 2},
        {"waltz", 0.6, ChordPool::Pop, {"pop", "rondo"}, DrumFeel::Waltz, {B::Oompah}, {C::Pah}, {A::Broken8},
         73, 78, 0.48, 0.6, 2},
        {"ballad", 0.35, ChordPool::Pop, {"pop", "pre"}, DrumFeel::Ballad, {B::Long}, {C::Piano, C::Sustain},
         {A::Broken8}, 67, 72, 0.38, 0.5, 2},
        {"breakcore", 0.85, ChordPool::Pop, {"drop", "pop"}, DrumFeel::Break, {B::Chop}, {C::Stab}, {A::Glitch},
         73, 77, 0.55, 0.65, 1},
        {"shift", 0.6, ChordPool::Funk, {"pop", "pre"}, DrumFeel::FourFloor, {B::Funk, B::Offbeat}, {C::Offbeat, C::Stab},
         {A::Up16, A::None}, 69, 73, 0.45, 0.55, 2},
        // And the styles the library grew into.
        {"hardstyle", 0.85, ChordPool::Pop, {"drop"}, DrumFeel::Hard, {B::Offbeat}, {C::Sustain, C::Stab},
         {A::None, A::Up16}, 72, 77, 0.4, 0.5, 2},
        {"lofi", 0.4, ChordPool::Jazz, {"pop", "rondo"}, DrumFeel::Boom, {B::Long, B::Walk}, {C::Piano},
         {A::None, A::Broken8}, 67, 72, 0.3, 0.42, 2, 0.3, 0.25},
        {"funk", 0.55, ChordPool::Funk, {"pop", "pre", "rondo"}, DrumFeel::Funk, {B::Funk}, {C::Stab, C::Chop},
         {A::None}, 70, 75, 0.45, 0.6, 1, 0.18, 0.25},
        {"swing", 0.4, ChordPool::Jazz, {"pop", "rondo"}, DrumFeel::Swing, {B::Walk}, {C::Piano}, {A::None},
         70, 74, 0.45, 0.58, 2, 1.0 / 3.0, 0.5},
        {"orchestral", 0.65, ChordPool::Pop, {"suite"}, DrumFeel::Timpani, {B::Long}, {C::Sustain},
         {A::Broken8}, 69, 75, 0.35, 0.5, 2},
        {"folk", 0.5, ChordPool::Pop, {"dance", "rondo"}, DrumFeel::Jig, {B::Drone}, {C::Strum}, {A::None, A::Broken8},
         74, 79, 0.55, 0.68, 1},
        {"glitch", 0.7, ChordPool::Modal, {"drop", "pop"}, DrumFeel::Glitch, {B::Chop, B::Long}, {C::Stab, C::Sustain},
         {A::Glitch}, 72, 78, 0.4, 0.55, 1},
        {"future_bass", 0.45, ChordPool::Pop, {"drop", "pre"}, DrumFeel::HalfTime, {B::Long}, {C::Chop},
         {A::Up16, A::None}, 72, 77, 0.45, 0.56, 0},
        {"march", 0.2, ChordPool::Pop, {"dance", "rondo"}, DrumFeel::March, {B::Oompah}, {C::Offbeat},
         {A::None}, 70, 75, 0.5, 0.62, 2},
        {"ambient", 0.5, ChordPool::Modal, {"suite", "pop"}, DrumFeel::Sparse, {B::Drone, B::Long}, {C::Sustain},
         {A::Broken8}, 70, 76, 0.3, 0.42, 2, 0, 0.5, 0.85},
        {"odd", 0.7, ChordPool::Pop, {"pop", "pre"}, DrumFeel::Grouped, {B::Pulse8, B::RootFifth}, {C::Stab, C::Sustain},
         {A::Up16, A::None}, 70, 76, 0.45, 0.58, 2},
    };
    return all;
}

}  // namespace

// Compares the text exactly, including case, and returns the first match.
const Family& family_named(const std::string& name) {
    for (const Family& f : families())
        if (name == f.name) return f;
    // Printed before the abort so that the misspelt name can be found.
    std::fprintf(stderr, "content: no style vocabulary named %s\n", name.c_str());
    std::abort();
}

}  // namespace content::music
