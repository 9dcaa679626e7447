// Instruments: a pitched synth voice driven by a Patch, and the synthesised drums of a Kit.
// Each renders one note into a scratch stereo buffer from frame 0 and returns its frame count.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "song_events.h"
#include "sound.h"

namespace content::music {

struct Scratch {
    std::vector<float> l, r;
    void clear(size_t frames) {
        if (l.size() < frames) { l.resize(frames); r.resize(frames); }
        std::fill(l.begin(), l.begin() + frames, 0.0f);
        std::fill(r.begin(), r.begin() + frames, 0.0f);
    }
};

struct ToneNote {
    double length_s;    // time the key is held
    double pitch;       // MIDI
    double from_pitch;  // pitch the note glides in from (equal to pitch for none)
    double velocity;
    uint64_t seed;
};

size_t render_tone(const Patch& p, const ToneNote& n, Scratch& out);
size_t render_drum(const Kit& k, Voice v, int pitch, double velocity, uint64_t seed, Scratch& out);

}  // namespace content::music
