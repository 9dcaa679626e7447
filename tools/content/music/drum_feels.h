// The drum feels: each groove with the way the drum part plays it. A style's registration names
// its feel; the drum part asks the feel, never which feel it is.
#pragma once
#include <string>

#include "plan.h"

namespace content::music {

// Steps are sixteenths; '.' rest, 'x' accent, 'o' normal, 'g' ghost. A row may be empty.
struct DrumRows {
    std::string kick, snare, clap, hat, open, tom;
};

// What a bridge does to the groove, which sets it apart from the verses around it.
enum class BridgeDrums { Same, HalfTime, StepDown };

struct DrumFeel {
    // The rows of one bar at energy tier 0..2 (`bar_in_section` alternates some rows).
    DrumRows (*rows)(const Style& style, int beats, int tier, int bar_in_section);
    BridgeDrums bridge;
    bool toms;  // fills end on toms instead of the snare
    // A bar the feel writes itself instead of playing rows (chopped breaks, IDM slices), in
    // sections of energy; fills and, unless `cuts_in_builds`, builds still play rows.
    void (*cut_bar)(Notes& out, Rng& rng, int bar, int tier) = nullptr;
    bool cuts_in_builds = false;
    bool fills = true;           // a fill leads into a louder section
    bool compound = false;       // a bar of three quarter beats felt as two dotted ones (6/8)
    bool stabs_drop_out = false;  // the chord stabs skip now and then, as the drums do
};

// The feels. The first eight are fixed patterns of one bar (drums.cpp); the others are rows
// fitted to any metre (drum_feels.cpp).
namespace feels {
extern const DrumFeel backbeat, four_floor, two_step, chip, waltz, ballad, breaks, gentle;
extern const DrumFeel hard, boom, funk, swing, timpani, jig, glitch, half_time, march, sparse, grouped;
}  // namespace feels

}  // namespace content::music
