// Whether the desktop window is away from the player: it lost the input focus, or it was
// minimised or hidden. A loss of focus counts only once the window has had the focus: without a
// window manager (a test's X server) a window may never be given it, and then it has nothing
// to lose.
#pragma once
#include <SDL.h>

#include "platform/backend.h"

namespace pf::sdl {

class AwayWatch {
public:
    void window_event(const SDL_WindowEvent& e);
    // The frame's interrupted and away flags; the next frame counts afresh.
    void sample(InputFrame& out);

private:
    bool had_focus_ = false;
    bool unfocused_ = false;
    bool hidden_ = false;
    bool sent_away_ = false;  // since the last sample
};

}  // namespace pf::sdl
