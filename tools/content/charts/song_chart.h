// Charts a song at one difficulty from its onsets: picks the moments to play, turns sustained
// sounds into holds and slides, accents into wide notes and jumps, and lays them on the lanes.
#pragma once
#include <vector>

#include "chart_notes.h"
#include "onsets.h"

namespace content::charts {

NoteList song_chart(const SongScore& score, const std::vector<Onset>& onsets, Difficulty difficulty);

// Largest number of touch points a chart of this difficulty may ask for at once.
int touch_limit(Difficulty difficulty);

// Drops lone notes (no hold hangs from them) at moments that ask for more than `limit` touches,
// the rightmost first, until none does.
void enforce_touch_limit(NoteList& notes, int limit);

}  // namespace content::charts
