#include "platform/sdl/sdl_core.h"

#include <string>

#include "platform/render/frame.h"
#include "platform/screen_setup.h"
#include "platform/system.h"

namespace pf::sdl {

namespace {
constexpr int kLogicalWidth = 1920;
}

SdlCore::SdlCore() : counter_start_(SDL_GetPerformanceCounter()), counter_hz_(SDL_GetPerformanceFrequency()) {}

SdlCore::~SdlCore() { close(); }

bool SdlCore::open(const char* title, const WindowStyle& style, bool measure_ticks) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdl_started_ = true;
    if (measure_ticks) events_.calibrate();
    if (!window_.open(title, style)) return false;
    // SDL starts with text input on; only the text dialog wants it (and the input method with it).
    SDL_StopTextInput();

    int ww = 0, wh = 0;
    window_.size(ww, wh);
    const int logical_h = logical_height_for(ww, wh);
    set_logical_screen(kLogicalWidth, logical_h);
    if (!render::init_gl(kLogicalWidth, logical_h, ww, wh)) {
        log("cannot set up the renderer");
        return false;
    }
    renderer_started_ = true;
    SDL_RaiseWindow(window_.handle());
    return true;
}

void SdlCore::close() {
    if (renderer_started_) render::shutdown();
    renderer_started_ = false;
    window_.close();
    if (sdl_started_) SDL_Quit();
    sdl_started_ = false;
}

bool SdlCore::handle_event(const SDL_Event& e, bool keys_for_game, double ms) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; return true;
        case SDL_WINDOWEVENT:
            away_.window_event(e.window);
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: render::set_window_size(window_width(), window_height()); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: input_.focus_lost(ms); break;
                case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                default: break;
            }
            return true;
        default: break;
    }
    return input_.pointer_event(e, ms) || input_.key_event(e, keys_for_game);
}

bool SdlCore::poll_event(StampedEvent& out) {
    if (events_.next(out)) return true;
    events_.pump();
    return events_.next(out);
}

void SdlCore::sample_input(InputFrame& frame) {
    events_.pump();
    StampedEvent e;
    while (events_.next(e)) handle_event(e.event, true, e.ms);
    input_.sample(frame);
    away_.sample(frame);
}

// A swap that waits for the display blocks most of a frame, and the events that arrive meanwhile
// can only be taken after it (SDL pumps on this thread only): they are late by up to that wait.
void SdlCore::present() {
    events_.pump();
    window_.present();
    events_.pump();
}

int SdlCore::window_width() {
    int w = 0, h = 0;
    window_.size(w, h);
    return w;
}

int SdlCore::window_height() {
    int w = 0, h = 0;
    window_.size(w, h);
    return h;
}

}  // namespace pf::sdl
