/*
 * Turns window events into the away and interrupted flags of an input frame. The first is the
 * state at the moment of sampling, the second a latch, so focus lost and regained between two
 * samples still reports interrupted with away false.
 */
#include "platform/sdl/away_watch.h"

namespace pf::sdl {

void AwayWatch::window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            had_focus_ = true;
            unfocused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!had_focus_) break;
            unfocused_ = true;
            sent_away_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            sent_away_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: hidden_ = false; break;
        default: break;
    }
}

void AwayWatch::sample(InputFrame& out) {
    out.away = unfocused_ || hidden_;
    out.interrupted = sent_away_;
    // Cleared only here, so each interruption is reported by one sample.
    sent_away_ = false;
}

}  // namespace pf::sdl
