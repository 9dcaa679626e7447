// What makes each style sound like itself on paper: key, form, harmony and the pattern families
// that the part writers choose from. The synthesis side of a style lives in sound.h.
#pragma once
#include <string>
#include <vector>

namespace content::music {

struct DrumFeel;  // a groove and how the drum part plays it (drum_feels.h)
enum class BassLine { Pulse8, Reese, RootFifth, Rolling, Oompah, Long, Chop, Funk, Simple, Offbeat, Walk, Drone };
enum class Comping { Sustain, Offbeat, Pah, Stab, Piano, Chop, Strum };
enum class ArpLine { None, Up16, Chip, Broken8, Glitch };

struct FormPart {
    const char* name;  // section name written into the score
    int bars;
    double energy;     // 0..1
    double bpm;        // tempo of this part's bars; 0 keeps the tempo before it
    bool glide = false;  // reach `bpm` gradually across the part, one tempo entry a beat
};

struct ProgressionFor {
    const char* section;               // section name it serves
    std::vector<std::string> chords;   // one symbol per chord span, cycled
};

struct Style {
    const char* name;
    bool minor;
    int tonic;                           // pitch class of the key
    std::vector<FormPart> form;
    std::vector<ProgressionFor> harmony;  // the first entry serves sections not listed
    int chord_bars;                      // bars each chord lasts
    const DrumFeel* drums;
    BassLine bass;
    Comping comping;
    ArpLine arp;
    int lead_center;                     // MIDI pitch the melody moves around
    double lead_density;                 // chance of a note on each melody step in a verse
    int lead_step;                       // melody grid in sixteenths (1 or 2)
    // Set for the songs composed from a style's vocabulary; the written-out pieces keep these.
    double swing = 0;                    // how far off-beats move late, as a share of swing_grid
    double swing_grid = 0.5;             // beats: 0.5 swings eighths, 0.25 sixteenths
    bool compound = false;               // 6/8: the bar's three quarter beats felt as two dotted ones
    std::vector<int> groups = {};        // beats per group of an odd bar (5/4 as 3+2), accents on each
    int variant = 0;                     // which of a feel's pattern variants the song plays
};

// The style a roster entry names; aborts on an unknown name (a roster typo).
const Style& style_named(const std::string& name);

}  // namespace content::music
