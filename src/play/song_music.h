// The song's music on the play screen, and what follows music that ends before its chart.
//
// Music shorter than its chart would end the play with notes still to come. Such music is
// played to its end and then followed by silence that runs on the program clock up to the last
// note plus two seconds, as missing music is, so that every note can be played and the play
// ends after the last one. The silence is a stream of its own whose instance takes over the
// music's playing handle, so the clock correction, the pause and the end detection read it as
// they read the music.
#pragma once
#include "play/play_state.h"

namespace play {

// Opens "ogg/<SONG_KEYWORD>.ogg" for the loaded note table; music shorter than the chart is
// noted in the log, with both lengths, and gets its silence.
void open_song_music(PlayState& st);

// The track position in seconds, 0 once the music and any silence after it have ended. In the
// update that finds music shorter than its chart ended, its silence starts where the song clock
// stands, so the clock runs on without a jump.
double song_music_position(PlayState& st, double now_ms);

// Destroys the music and its silence.
void close_song_music(PlayState& st);

}  // namespace play
