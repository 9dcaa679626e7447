// The score of one song: what the music generator plays and what the chart generator charts.
// Charts are made from these very events, so every note lies on something audible.
#pragma once
#include <string>
#include <vector>

#include "roster.h"

namespace content {

// A tempo from a measure position on, as a chart's BPMS[i] / BPM[i] pair.
struct TempoPoint {
    double measure;
    double bpm;
};

enum class Voice { Kick, Snare, Clap, HatClosed, HatOpen, Crash, Tom, Bass, Chord, Lead, Arp, Pad, Fx };

// One audible event. `measure` is its position on the song's tempo map; `ms` is the same moment
// converted with measure_to_ms (the chart reader's conversion), so a chart note written at
// `measure` loads at `ms`.
struct NoteEvent {
    double measure;
    double ms;
    Voice voice;
    int pitch;         // MIDI note number (drums: a fixed number per drum)
    double length_ms;  // how long it sounds (0 for drums)
    double velocity;   // 0..1, accents are higher
};

// A part of the song's form; charts follow its energy (sparse intros, dense choruses).
struct Section {
    double start_measure;
    double start_ms;
    std::string name;  // "intro", "verse", "chorus", "bridge", "break", "outro"
    double energy;     // 0..1
};

struct SongScore {
    SongInfo info;
    double offset_s = 0;              // time of measure position tempo[0].measure (chart OFFSET)
    double beat = 1;                  // chart BEAT: beats_per_measure / 4
    std::vector<TempoPoint> tempo;    // at least one point, positions rising, below 500
    std::vector<Section> sections;    // in time order
    std::vector<NoteEvent> events;    // in time order
    double length_ms = 0;             // length of the rendered music
    double preview_ms = 0;            // where the song select preview starts: the first chorus
    double swing = 0;                 // off-beats of swing_grid beats are played this share late
    double swing_grid = 0.5;
};

// Measure position to milliseconds, the way a chart's tempo headers define it.
double measure_to_ms(const SongScore& score, double measure);

// Writes the event list as tab-separated lines (ms, measure, voice, pitch, length_ms, velocity)
// for the content test. Returns false when the file cannot be written.
bool write_event_list(const SongScore& score, const std::string& path);

const char* voice_name(Voice v);

}  // namespace content
