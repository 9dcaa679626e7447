// Turns a score into a stereo mix (before mastering) with its style's sound.
#pragma once
#include <vector>

#include "song_events.h"
#include "sound.h"

namespace content::music {

struct Stereo {
    std::vector<float> l, r;
    size_t frames() const { return l.size(); }
};

// `frames` long; events are placed at their `ms`. Voices not in the sound (none today) abort.
// `fade_end` fades the last half second (not for a loop, whose end runs into its start).
Stereo mix_score(const SongScore& score, const Sound& sound, size_t frames, bool fade_end = true);

size_t frames_for_ms(double ms);

}  // namespace content::music
