#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/engine.h"
#include "platform/render/frame.h"
#include "platform/screen_setup.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/text_dialog.h"
#include "platform/system.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/text_entry.h"
#include "platform/web/device_tilt.h"
#include "platform/web/event_times.h"
#include "platform/web/page_files.h"
#include "platform/web/page_message.h"
#include "platform/web/save_folder.h"
#endif

namespace pf::sdl {

namespace {

constexpr int kLogicalWidth = 1920;
// A vsync present that returns this much sooner than a frame did not wait for the display (a
// hidden window, a driver that ignores the interval); after enough of them the limiter takes over.
constexpr double kUnpacedFraction = 0.5;
constexpr int kUnpacedPresentsToGiveUp = 30;
// The frame limiter's wait takes in events at least this often, so that each gets its time to
// within a millisecond: sleeps of this length, then a spin (pumping as often) for the last
// milliseconds, where a sleep could overshoot the deadline.
constexpr auto kPumpSlice = std::chrono::microseconds(500);
constexpr std::uint64_t kSpinMs = 2;
constexpr std::uint64_t kSpinPumpUs = 250;

}  // namespace

SdlBackend::SdlBackend()
    : counter_start_(SDL_GetPerformanceCounter()),
      counter_hz_(SDL_GetPerformanceFrequency()),
      pacer_(counter_hz_, kLogicFps) {}

SdlBackend::~SdlBackend() { close(); }

bool SdlBackend::open(const char* title) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    sdl_started_ = true;
#ifndef __EMSCRIPTEN__
    events_.calibrate();
#endif
    if (!window_.open(title)) return false;
#ifdef __EMSCRIPTEN__
    // The page stamps its events itself (on the canvas, there once the window is).
    web::watch_event_times();
#endif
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
    open_accelerometer();
    SDL_RaiseWindow(window_.handle());
    use_vsync_ = window_.vsync();
    last_present_ = SDL_GetPerformanceCounter();
    pacer_.start(last_present_);
    return true;
}

void SdlBackend::open_accelerometer() {
#ifdef __EMSCRIPTEN__
    // SDL's browser port has no sensors; the page reads the device's orientation instead.
    web::watch_device_tilt();
#else
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) return;
        }
#endif
}

void SdlBackend::close() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    accelerometer_ = nullptr;
    if (renderer_started_) render::shutdown();
    renderer_started_ = false;
    window_.close();
    if (sdl_started_) SDL_Quit();
    sdl_started_ = false;
}

bool SdlBackend::handle_event(const SDL_Event& e, bool keys_for_game, double ms) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; return true;
        case SDL_WINDOWEVENT:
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

bool SdlBackend::poll_event(StampedEvent& out) {
    if (events_.next(out)) return true;
    events_.pump();
    return events_.next(out);
}

void SdlBackend::sample_input(InputFrame& frame) {
    events_.pump();
    StampedEvent e;
    while (events_.next(e)) handle_event(e.event, true, e.ms);
    input_.sample(frame);
}

// A swap that waits for the display blocks most of a frame, and the events that arrive meanwhile
// can only be taken after it (SDL pumps on this thread only): they are late by up to that wait.
void SdlBackend::present() {
    events_.pump();
    window_.present();
    events_.pump();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (use_vsync_) {
        const double frame_ticks = static_cast<double>(counter_hz_) / kLogicFps;
        unpaced_presents_ = static_cast<double>(now - last_present_) < frame_ticks * kUnpacedFraction ? unpaced_presents_ + 1 : 0;
        if (unpaced_presents_ >= kUnpacedPresentsToGiveUp) {
            use_vsync_ = false;
            pacer_.start(now);
        }
    }
    last_present_ = now;
}

void SdlBackend::pace() {
    if (use_vsync_) return;
    wait_until(pacer_.next_deadline(SDL_GetPerformanceCounter()));
}

// Sleeps in short slices to about 2 ms before the deadline, then spins on the counter for the
// rest, taking in events between slices all along.
void SdlBackend::wait_until(std::uint64_t deadline) {
    const std::uint64_t spin = counter_hz_ * kSpinMs / 1000, spin_pump = counter_hz_ * kSpinPumpUs / 1000000;
    while (true) {
        events_.pump();
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        if (deadline - now > spin) {
            std::this_thread::sleep_for(kPumpSlice);
            continue;
        }
        const std::uint64_t until = std::min(deadline, now + spin_pump);
        while (SDL_GetPerformanceCounter() < until) {
        }
    }
}

bool SdlBackend::quit_requested() {
#ifdef __EMSCRIPTEN__
    // The game's loops stop asking while the page's dialog stands, as they do for a closed window.
    if (web::text_entry_standing()) return true;
#endif
    return quit_;
}

double SdlBackend::now_ms() { return events_.now_ms(); }

int SdlBackend::window_width() {
    int w = 0, h = 0;
    window_.size(w, h);
    return w;
}

int SdlBackend::window_height() {
    int w = 0, h = 0;
    window_.size(w, h);
    return h;
}

std::string SdlBackend::os_language() { return preferred_language(); }

LocalTime SdlBackend::local_time() { return local_time_now(); }

std::string SdlBackend::save_dir() {
    if (!save_dir_) save_dir_ = preference_dir();
    return *save_dir_;
}

void SdlBackend::show_message(std::string_view text) {
#ifdef __EMSCRIPTEN__
    web::show_page_message(text);
#else
    // The caller has printed the text already. Without a window system (the offscreen and dummy
    // drivers) a box cannot be shown, and waiting for one would hang the game.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return;
    const std::string message(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, SDL_GetWindowTitle(window_.handle()), message.c_str(),
                                 window_.handle()) != 0)
        log(std::string("cannot show a message box: ") + SDL_GetError());
#endif
}

std::string SdlBackend::get_string(std::string_view prompt, std::string_view initial) {
#ifdef __EMSCRIPTEN__
    // A page cannot run a modal loop of its own: the page's frames run the dialog.
    return web::ask_text(prompt, initial);
#else
    return run_text_dialog(*this, prompt, initial);
#endif
}

Tilt SdlBackend::device_tilt() {
    float v[3] = {0, 0, 0};
#ifdef __EMSCRIPTEN__
    if (!web::device_gravity(v)) return {};
#else
    if (!accelerometer_ || SDL_SensorGetData(accelerometer_, v, 3) != 0) return {};
#endif
    // SDL reports m/s² with y toward the top of the device; the game wants g with y down the screen.
    return {v[0] / SDL_STANDARD_GRAVITY, -v[1] / SDL_STANDARD_GRAVITY, v[2] / SDL_STANDARD_GRAVITY};
}

int SdlBackend::display_orientation() {
    const int display = SDL_GetWindowDisplayIndex(window_.handle());
    switch (SDL_GetDisplayOrientation(display < 0 ? 0 : display)) {
        case SDL_ORIENTATION_PORTRAIT: return 1;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return 2;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return 3;
        default: return 0;  // landscape, or unknown on a desktop display
    }
}

// Touch-synthesised mouse events are what would turn a second quick tap into a double click; they
// are ignored by the event input anyway, and switching them off spares SDL making them. Mouse
// double clicks always arrive as one more press and release.
void SdlBackend::set_double_tap_detection(bool on) { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, on ? "1" : "0"); }

void SdlBackend::save_folder_written() {
#ifdef __EMSCRIPTEN__
    web::sync_save_folder();
#endif
}

#ifdef __EMSCRIPTEN__
Content SdlBackend::content(std::string_view name, bool want) { return web::page_files(name, want); }
#endif

}  // namespace pf::sdl
