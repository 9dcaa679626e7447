// Composition entry points inside the music generator.
#pragma once
#include "song_events.h"

namespace content::music {

// A song in its style (form, harmony, drums, bass, comping, melody). A `loop` has no final
// downbeat and no tail: its last bar runs straight into its first.
SongScore compose_song(const SongInfo& info, bool loop = false);
// The tutorial: a calm backing with one lesson section per caption window.
SongScore compose_tutorial(const SongInfo& info);

}  // namespace content::music
