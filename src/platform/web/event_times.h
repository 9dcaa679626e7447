// The page's own time of each touch and mouse button event. SDL's browser port gives its events
// no time of their own, while the page's events carry event.timeStamp, on the clock of
// performance.now(); listeners beside SDL's, on the same targets, keep those times in the order
// the events came, for each touch identifier (SDL's finger id) and mouse button.
#pragma once
#include <SDL.h>

namespace pf::web {

// Starts listening; once, before the first frame (the sdl backend's first pump does it).
void watch_event_times();
// The page's time (performance.now() ms) of `e`, a press or release of a finger or the mouse,
// taken from the oldest kept time of its kind and id. False for other events or when none is kept.
bool take_event_time(const SDL_Event& e, double& page_ms);
// Drops the kept times: called once every event the page has given has reached SDL's queue and
// been taken, so that a page event SDL ignored cannot lend its time to a later one.
void forget_event_times();

}  // namespace pf::web
