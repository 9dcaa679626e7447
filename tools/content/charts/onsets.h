// The moments of a song that a chart can put notes on: every distinct event position, with how
// strongly it is heard and what it carries (melody pitch, a sustained sound, a crash).
#pragma once
#include <array>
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
    bool struck;         // a sound starts here with an attack the ear hears, not only a swell
};

inline constexpr size_t kVoiceCount = static_cast<size_t>(Voice::Fx) + 1;

// How long each voice's sound takes to rise, in seconds, indexed by Voice (drums 0): a sound
// slower than a few hundredths of a second swells in and gives a player nothing to tap on.
using AttackTimes = std::array<double, kVoiceCount>;

// All onsets of the score in time order, each marked struck or not by the voices' attacks.
std::vector<Onset> find_onsets(const SongScore& score, const AttackTimes& attack);

// True when the onset lies on the grid of `step` beats (1 quarters, 0.5 eighths, ...);
// a step of 0 admits every onset.
bool on_grid(const Onset& o, double step);

}  // namespace content::charts
