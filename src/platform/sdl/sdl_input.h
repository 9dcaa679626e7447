// SDL's pointer and key events turned into the game's per-frame input.
//
// Pointers: the left mouse button and touch fingers, numbered onto devices 0..9 by the
// PointerTracker. SDL also turns touches into mouse events (and can turn mouse clicks into
// touches); those copies are ignored here so a touch counts once. Double clicks need no switch:
// every button-down is one press, whatever click count SDL gives it.
// Keys: the game's seven keys, pressed (down this frame, key repeat excluded) and held. F11 and
// Alt+Enter toggle fullscreen and do not reach the game.
#pragma once
#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/sdl_window.h"

namespace pf::sdl {

class EventInput {
public:
    explicit EventInput(Window& window) : window_(window) {}

    // True when `e` was a pointer event (handled or deliberately ignored); `ms` is when it
    // happened, on the program clock.
    bool pointer_event(const SDL_Event& e, double ms);
    // Key events: the fullscreen shortcuts and key releases always, game key presses only when
    // `game_keys` (a dialog takes them otherwise). True when the event was taken here.
    bool key_event(const SDL_Event& e, bool game_keys);
    // The window lost the input focus (at `ms`): every held pointer and key is let go.
    void focus_lost(double ms);

    void sample(InputFrame& out);
    // Forgets presses and releases that a modal dialog consumed.
    void drop_latches();

private:
    static constexpr int kKeys = static_cast<int>(sizeof(InputFrame::key_held) / sizeof(bool));
    Window& window_;
    PointerTracker pointers_;
    bool key_held_[kKeys] = {};
    bool key_pressed_[kKeys] = {};
};

}  // namespace pf::sdl
