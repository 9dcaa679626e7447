// A style's vocabulary: what a new song of the style may be made of. A roster row with a seed
// draws its key, form, progressions, grooves and melody from its style's vocabulary, so one
// more song of a style is one more row, and no two rows give the same piece.
#pragma once
#include <string>
#include <vector>

#include "style.h"

namespace content {
struct SongInfo;
}

namespace content::music {

enum class ChordPool { Pop, Jazz, Funk, Modal };

struct Family {
    double minor_share;                   // chance the key is minor
    ChordPool pool;
    std::vector<const char*> shapes;      // form shapes it uses (see the shapes in invent.cpp)
    const DrumFeel* drums;
    std::vector<BassLine> bass;           // one is chosen per song
    std::vector<Comping> comping;
    std::vector<ArpLine> arp;
    int lead_low, lead_high;              // range the melody's centre is chosen from
    double density_low, density_high;     // melody density range
    int lead_step;                        // 1: sixteenth melodies, 2: eighths, 0: either
    double swing = 0;                     // share of swing_grid an off-beat is late
    double swing_grid = 0.5;
    double calm = 1;                      // scales every section's energy (an ambient piece < 1)
    const char* name = nullptr;           // set by the style's registration
};

// The vocabulary of the style a roster row names (its registration, styles/); aborts on an
// unknown name (a roster typo).
const Family& family_named(const std::string& name);

// The concrete style of one seeded song: key, form and tempo map (fitted to its length and
// tempo changes), progressions and the pattern choices of its parts.
Style invent_style(const SongInfo& info);

}  // namespace content::music
