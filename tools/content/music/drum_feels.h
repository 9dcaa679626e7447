// The grooves of the styles the library grew into: rows of sixteenths per bar, in any metre.
#pragma once
#include <string>

#include "plan.h"

namespace content::music {

// Steps are sixteenths; '.' rest, 'x' accent, 'o' normal, 'g' ghost. A row may be empty.
struct DrumRows {
    std::string kick, snare, clap, hat, open, tom;
};

bool is_later_feel(DrumFeel feel);
// The rows of one bar of `feel` at energy tier 0..2 (`bar_in_section` alternates some rows).
DrumRows later_feel_rows(const Style& style, int beats, int tier, int bar_in_section);
// IDM: a bar cut from slices, with rests and stutters; loud bars stutter more.
void glitch_bar(Notes& out, Rng& rng, int bar, int tier);

}  // namespace content::music
