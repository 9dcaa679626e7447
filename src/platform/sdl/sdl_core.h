// What the desktop's and the browser's backends share of SDL: SDL itself, the window with its GL
// context, the renderer on it, the stamped events and the input made of them, and the program
// clock. Each backend holds one and adds what is its own.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/backend.h"
#include "platform/sdl/away_watch.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace pf::sdl {

class SdlCore {
public:
    SdlCore();
    ~SdlCore();
    SdlCore(const SdlCore&) = delete;
    SdlCore& operator=(const SdlCore&) = delete;

    // Starts SDL, opens the window of that style with its GL context, sets the logical screen
    // from the window's aspect and sets up the renderer. `measure_ticks`: SDL's ticks are measured
    // against the counter for the events' stamps (not where the host stamps its events). False,
    // with a log line, when any of it fails.
    bool open(const char* title, const WindowStyle& style, bool measure_ticks);
    // Shuts the renderer, the window and SDL down (also done by the destructor).
    void close();

    // Handles one event, which happened at `ms`, the way the frame loop does: quit and window
    // events, pointers, key releases and the fullscreen shortcuts always, key presses only when
    // `keys_for_game`. False when the event was left to the caller.
    bool handle_event(const SDL_Event& e, bool keys_for_game, double ms);
    // The next event with its time, pumping SDL's queue when none is waiting; false when none
    // has come. Whatever polls events while the backend runs polls them here: the backend takes
    // SDL's events out of SDL's queue as it waits, to stamp them.
    bool poll_event(StampedEvent& out);
    // Takes in the events waiting in SDL's queue, with their times.
    void pump() { events_.pump(); }
    // The frame's input, and whether the window was sent away (away_watch.h).
    void sample_input(InputFrame& frame);
    // Forgets presses and releases that arrived while the dialog had the input.
    void drop_input_latches() { input_.drop_latches(); }
    // Shows the frame, taking in the events that come meanwhile.
    void present();

    bool quit_requested() const { return quit_; }
    double now_ms() const { return events_.now_ms(); }
    int window_width();
    int window_height();
    Window& window() { return window_; }
    EventPump& events() { return events_; }
    std::uint64_t counter_hz() const { return counter_hz_; }

private:
    Window window_;
    EventInput input_{window_};
    AwayWatch away_;
    const std::uint64_t counter_start_;
    const std::uint64_t counter_hz_;
    EventPump events_{counter_start_, counter_hz_};
    bool quit_ = false;
    bool sdl_started_ = false;
    bool renderer_started_ = false;
};

}  // namespace pf::sdl
