// What a note shows and sounds apart from its judgement: the note sound 120 ms ahead of its time
// and the row of sparks when a hit note's time has passed. Both run once the music has started,
// paused or not.
#pragma once
#include "play/play_state.h"

namespace play {

// Kinds 1, 5 and 7 play the note sound once, 120 ms before their time, with priority pos + 1.
void play_note_sounds(PlayState& st);
// Stops the note sounds still playing (the last 16 started; each is short).
void stop_note_sounds(PlayState& st);
// A hit note of kind 1, 5, 6 or 7 raises its hit light once its time has passed.
void emit_hit_lights(PlayState& st);

}  // namespace play
