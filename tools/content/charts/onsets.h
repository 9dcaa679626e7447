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
    bool heard;          // the rendered song has an attack here (see mark_heard)
};

inline constexpr size_t kVoiceCount = static_cast<size_t>(Voice::Fx) + 1;

// How long each voice's sound takes to rise, in seconds, indexed by Voice (drums 0): a sound
// slower than a few hundredths of a second swells in and gives a player nothing to tap on.
using AttackTimes = std::array<double, kVoiceCount>;

// All onsets of the score in time order, each marked struck or not by the voices' attacks.
std::vector<Onset> find_onsets(const SongScore& score, const AttackTimes& attack);

// How close to an attack found in the rendered song's audio a moment must lie to be heard there.
// Tighter than what the charts are checked to (20 ms), so that a note keeps its attack through
// a little drift in decoding or analysis.
inline constexpr double kHeardWithinMs = 12;

// Marks each onset heard when one of `attacks_ms` (sorted, from the song's own audio) lies within
// kHeardWithinMs of it. The score says what was played; only the audio says what stands out of
// the mix: a soft note under a loud one, or a bell lost in its own echo, is in the score but not
// heard.
void mark_heard(std::vector<Onset>& onsets, const std::vector<double>& attacks_ms);

// True when the onset lies on the grid of `step` beats (1 quarters, 0.5 eighths, ...);
// a step of 0 admits every onset.
bool on_grid(const Onset& o, double step);

}  // namespace content::charts
