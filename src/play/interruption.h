// The play when the app is sent away (another window focused, the page hidden): it pauses into
// its own pause menu at once, as if the pause button had been touched, and no song time passes
// while it is away, so coming back neither skips the song on nor misses its notes.
#pragma once
#include "play/play_state.h"

namespace play {

// Runs first in the update, before the clock. In a frame that reports the app sent away or still
// away: a running play (its start lock too) pauses into the menu, counted as a pause, with the
// music and its note sounds stopped; a count-down goes back to the menu; an open menu and a play
// being left stay as they are. And the song clock does not move over the time since the previous
// update (where the frames stopped while away, that time is the whole absence).
void follow_app_away(PlayState& st, double now_ms);

}  // namespace play
