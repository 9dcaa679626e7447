#include "platform/sdl/away_watch.h"

#include <gtest/gtest.h>

#include <initializer_list>

using pf::sdl::AwayWatch;

namespace {

struct Flags {
    bool interrupted, away;
};

// The events of one frame, then its flags.
Flags frame(AwayWatch& w, std::initializer_list<SDL_WindowEventID> events) {
    for (const SDL_WindowEventID id : events) {
        SDL_WindowEvent e{};
        e.type = SDL_WINDOWEVENT;
        e.event = id;
        w.window_event(e);
    }
    pf::InputFrame f;
    w.sample(f);
    return {f.interrupted, f.away};
}

void expect(const Flags& f, bool interrupted, bool away, const char* when) {
    EXPECT_EQ(f.interrupted, interrupted) << when;
    EXPECT_EQ(f.away, away) << when;
}

}  // namespace

// Without a window manager a window may never be given the focus: a loss then is none. Once it
// has had the focus, losing it is an interruption that lasts until the focus comes back; a
// minimised or hidden window is away whether or not it had the focus. A loss and its return
// within one frame still interrupt that frame.
TEST(AwayWatch, AFocusLossCountsOnceTheWindowHadTheFocusAndMinimisingAlways) {
    AwayWatch w;
    expect(frame(w, {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_LOST}), false, false, "never focused");
    expect(frame(w, {SDL_WINDOWEVENT_FOCUS_GAINED}), false, false, "focused");
    expect(frame(w, {SDL_WINDOWEVENT_FOCUS_LOST}), true, true, "the focus lost");
    expect(frame(w, {}), false, true, "still without the focus");
    expect(frame(w, {SDL_WINDOWEVENT_FOCUS_GAINED}), false, false, "back");
    expect(frame(w, {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}), true, false, "away and back in a frame");
    expect(frame(w, {SDL_WINDOWEVENT_MINIMIZED}), true, true, "minimised");
    expect(frame(w, {SDL_WINDOWEVENT_RESTORED}), false, false, "restored");

    AwayWatch unfocused;
    expect(frame(unfocused, {SDL_WINDOWEVENT_HIDDEN}), true, true, "hidden before any focus");
    expect(frame(unfocused, {SDL_WINDOWEVENT_SHOWN}), false, false, "shown again");
}
