// The moments of a song that a chart can put notes on: every distinct event position, with how
// strongly it is heard and what it carries (melody pitch, a sustained sound, a crash).
#pragma once
#include <vector>

#include "song_events.h"

namespace content::charts {

struct Onset {
    double measure;
    double ms;
    double salience;     // how strongly the moment is heard: voices, velocity, place in the bar
    int pitch;           // melody pitch sounding here (lead, else arp, bass, chord); -1 for drums only
    double sustain_ms;   // longest lead, chord or pad sound that starts here
    double beat_pos;     // beats from the start of its measure
    bool crash;          // a crash cymbal: the accent wide notes and jumps go on
    int section;         // index into the score's sections
    double energy;       // that section's energy
};

// All onsets of the score in time order.
std::vector<Onset> find_onsets(const SongScore& score);

// True when the onset lies on the grid of `step` beats (1 quarters, 0.5 eighths, ...);
// a step of 0 admits every onset.
bool on_grid(const Onset& o, double step);

}  // namespace content::charts
