// The chart of the current song, read into the play screen's note table.
#pragma once
#include <string>

#include "play/play_state.h"

namespace play {

// "bitmap/<SONG_KEYWORD>.<SONG_HARD>.tsb", relative to the data folder.
std::string chart_file_name();

// Reads the chart into the note table and sets onpu_cnt and ONPU_CNT. A missing or unreadable
// chart gives an empty table; it and any line the reader dropped are noted in the log.
void load_play_chart(PlayState& st);

// Seconds of music a play of this table needs when the song's music cannot be read: up to the
// last note plus two seconds.
double silent_music_length(const PlayState& st);

}  // namespace play
