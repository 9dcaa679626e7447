/*
 * Turns text, keys, touches and quitting into SDL events, and reaches the X11 window behind the
 * game's GL context for the capture code. Text waits up to a minute for text input to be switched
 * on.
 */
#include "sdl_events.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/sdl/synthetic_touch.h"

namespace journey {

namespace {

bool wm_info(SDL_SysWMinfo& info) {
    // The current GL context belongs to a thread, so on another thread this is null and the lookup
    // fails.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    // SDL checks this version and refuses the query if it is not filled in.
    SDL_VERSION(&info.version);
    return w && SDL_GetWindowWMInfo(w, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool push_text(const std::string& utf8) {
    // Text events are dropped while text input is off (between two prompts).
    for (int i = 0; i < 600 && SDL_EventState(SDL_TEXTINPUT, SDL_QUERY) != SDL_ENABLE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and its last byte is left alone, so cut text still ends in a zero.
    std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
    return SDL_PushEvent(&e) == 1;
}

void push_key(SDL_Keycode key) {
    SDL_Event e{};
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

void push_finger(Uint32 type, SDL_FingerID finger, double x, double y) { pf::sdl::push_touch(type, finger, x, y); }

unsigned long game_x_window() {
    SDL_SysWMinfo info;
    return wm_info(info) ? info.info.x11.window : 0;
}

void sync_game_display() {
    SDL_SysWMinfo info;
    if (wm_info(info)) XSync(info.info.x11.display, False);
}

}  // namespace journey
