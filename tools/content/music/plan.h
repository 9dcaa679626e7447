// The song laid out bar by bar before any part is written: sections, tempo and the chord of
// every bar. The part writers (drums, bass, comping, melody) all read the same plan.
#pragma once
#include <string>
#include <vector>

#include "dsp.h"
#include "harmony.h"
#include "song_events.h"
#include "style.h"

namespace content::music {

struct Bar {
    int section;         // index into Plan::sections
    int index_in_section;
    Chord chord;
};

struct PlanSection {
    std::string name;
    int first_bar;
    int bars;
    double energy;
};

struct Plan {
    const Style* style = nullptr;
    int beats = 4;                    // beats per bar
    Scale scale;
    std::vector<PlanSection> sections;
    std::vector<Bar> bars;
    std::vector<TempoPoint> tempo;
    bool ends = true;                 // closes on a final downbeat (a loop does not)

    const PlanSection& section_of(int bar) const { return sections[bars[bar].section]; }
    bool last_bar_of_section(int bar) const {
        const PlanSection& s = section_of(bar);
        return bar == s.first_bar + s.bars - 1;
    }
    // The section after the one holding `bar`, or nullptr at the end.
    const PlanSection* next_section(int bar) const {
        const int i = bars[bar].section + 1;
        return i < static_cast<int>(sections.size()) ? &sections[i] : nullptr;
    }
};

// Lays out a song of `style`, starting at `first_bpm` with `beats` beats per bar.
Plan make_plan(const Style& style, double first_bpm, int beats);

// A note as the part writers make it: position and length in measures (one measure = one bar).
struct Draft {
    double measure;
    double length;  // measures; 0 for drums
    Voice voice;
    int pitch;
    double velocity;
};

// Collects drafts with positions given in beats within a bar.
struct Notes {
    const Plan& plan;
    std::vector<Draft> drafts;
    explicit Notes(const Plan& p) : plan(p) {}
    void add(int bar, double beat, double beats_long, Voice v, int pitch, double velocity) {
        // A swung note keeps its end where the swing puts it, so a legato line stays legato.
        const double from = swung(beat);
        const double len = beats_long > 0 ? swung(beat + beats_long) - from : 0;
        drafts.push_back({bar + from / plan.beats, len / plan.beats, v, pitch, velocity});
    }
    // Where a straight beat position is played under the style's swing.
    double swung(double beat) const;
    void drum(int bar, double beat, Voice v, double velocity) { add(bar, beat, 0, v, drum_pitch(v), velocity); }
    static int drum_pitch(Voice v);
};

void write_drums(Notes& out, Rng& rng);
void write_bass(Notes& out, Rng& rng);
void write_comping(Notes& out, Rng& rng);  // chords, pad, arpeggio and risers
void write_melody(Notes& out, Rng& rng);

// Turns drafts into the score's events (ms from the tempo map), sorted by time then voice.
void finish_score(SongScore& score, const Plan& plan, std::vector<Draft> drafts, double tail_s);

}  // namespace content::music
