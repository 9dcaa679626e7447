/*
 * Sorts SDL events into tracker calls for pointers and two flag arrays for keys, and hands both
 * over once per frame through sample(). pointer_event and key_event return false for events they
 * leave to the caller. A pressed flag lasts until a sample or drop_latches, while a held flag
 * lasts until the key's release or a loss of focus.
 */
#include "platform/sdl/sdl_input.h"

#include "platform/render/frame.h"

namespace pf::sdl {

namespace {

// The game key of a key code, or -1.
int game_key(SDL_Keycode k) {
    switch (k) {
        case SDLK_UP: return static_cast<int>(Key::Up);
        case SDLK_DOWN: return static_cast<int>(Key::Down);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return static_cast<int>(Key::Escape);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return static_cast<int>(Key::Enter);
        case SDLK_BACKSPACE: return static_cast<int>(Key::Backspace);
        case SDLK_LEFT: return static_cast<int>(Key::Left);
        case SDLK_RIGHT: return static_cast<int>(Key::Right);
        default: return -1;
    }
}

// KMOD_ALT covers both Alt keys, so either one makes the shortcut; Enter without Alt stays a game
// key.
bool is_fullscreen_shortcut(const SDL_KeyboardEvent& k) {
    if (k.keysym.sym == SDLK_F11) return true;
    return (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

bool EventInput::pointer_event(const SDL_Event& e, double ms) {
    double x = 0, y = 0;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            render::window_to_logical(e.motion.x * window_.pixel_ratio(), e.motion.y * window_.pixel_ratio(), x, y);
            pointers_.mouse_move(x, y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons and touch copies are claimed as well, so the caller never sees them as
            // unhandled.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            render::window_to_logical(e.button.x * window_.pixel_ratio(), e.button.y * window_.pixel_ratio(), x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                pointers_.mouse_down(x, y, ms);
            else
                pointers_.mouse_up(x, y, ms);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            int ww = 0, wh = 0;
            window_.size(ww, wh);
            // Finger positions are fractions of the window, so they scale by its pixel size and
            // need no pixel ratio: 0.5 across a 960 pixel window gives 480.
            render::window_to_logical(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                pointers_.finger_down(id, x, y, ms);
            else if (e.type == SDL_FINGERMOTION)
                pointers_.finger_move(id, x, y);
            else
                pointers_.finger_up(id, x, y, ms);
            return true;
        }
        default: return false;
    }
}

bool EventInput::key_event(const SDL_Event& e, bool game_keys) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const SDL_KeyboardEvent& k = e.key;
    // Tested before the game keys, or Alt+Enter would also latch Enter. Repeats are swallowed, so
    // holding F11 toggles once.
    if (is_fullscreen_shortcut(k)) {
        if (k.type == SDL_KEYDOWN && !k.repeat) window_.toggle_fullscreen();
        return true;
    }
    const int key = game_key(k.keysym.sym);
    if (k.type == SDL_KEYUP) {
        // Also while a dialog runs: a key held into it must not stay held for the game.
        if (key >= 0) key_held_[key] = false;
        return true;
    }
    // Refused presses go back to the caller, which is how the text dialog gets its Enter, Escape
    // and Backspace.
    if (!game_keys) return false;
    if (key >= 0) {
        if (!k.repeat) key_pressed_[key] = true;
        key_held_[key] = true;
    }
    return true;
}

void EventInput::focus_lost(double ms) {
    pointers_.release_all(ms);
    // Only the held flags fall; a press already latched still reaches the next sample.
    for (bool& held : key_held_) held = false;
}

void EventInput::sample(InputFrame& out) {
    pointers_.sample(out.pointers, out.events);
    for (int i = 0; i < kKeys; ++i) {
        out.key_held[i] = key_held_[i];
        out.key_pressed[i] = key_pressed_[i];
        // Clearing after the copy reports each press once. A key pressed and released between two
        // samples still shows as pressed, with held false.
        key_pressed_[i] = false;
    }
}

// Held flags are kept, since key_event goes on clearing them on release while a dialog runs.
void EventInput::drop_latches() {
    pointers_.drop_latches();
    for (bool& p : key_pressed_) p = false;
}

}  // namespace pf::sdl
