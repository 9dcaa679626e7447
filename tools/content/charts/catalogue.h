// The catalogue row of a song: the eleven bracketed fields the song select screen reads.
#pragma once
#include <array>
#include <string>

#include "song_events.h"

namespace content::charts {

// `levels` per difficulty, 0 where the song has no chart of it.
std::string catalogue_row(const SongScore& score, const std::array<int, 4>& levels);

// The BPM as shown: one tempo, or the slowest and fastest joined by "-".
std::string bpm_text(const SongScore& score);

}  // namespace content::charts
