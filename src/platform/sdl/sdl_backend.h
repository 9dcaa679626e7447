// The sdl backend: the game's real window, its events and the machine's services.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"

namespace pf::sdl {

class SdlBackend final : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Starts SDL, opens the window with its GL context, sets the logical screen from the window's
    // aspect and sets up the renderer. False, with a log line, when any of it fails.
    bool open(const char* title);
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
    // Forgets presses and releases that arrived while a modal dialog had the input.
    void drop_input_latches() { input_.drop_latches(); }
    void request_quit() { quit_ = true; }

    // Shows the frame, then waits for the next frame's start unless vsync paces it. Both take
    // in the events that come meanwhile, with their times.
    void present();
    void pace();
    // Whether vsync paces the frames (else the frame limiter does).
    bool paced_by_vsync() const { return use_vsync_; }
    // Times the frame limiter gave up catching up and started a new grid.
    int pacer_resyncs() const { return pacer_.resyncs(); }
    Window& window() { return window_; }

    double now_ms() override;
    void sample_input(InputFrame& frame) override;
    bool quit_requested() override;
    // The player closed the window (quit_requested() may also mean a page's dialog stands).
    bool window_closed() const { return quit_; }

    int window_width() override;
    int window_height() override;
    bool window_has_focus() override { return window_.has_focus(); }
    void window_set_size(int w, int h) override { window_.set_size(w, h); }
    void window_set_min_size(int w, int h) override { window_.set_min_size(w, h); }
    void window_toggle_fullscreen() override { window_.toggle_fullscreen(); }
    bool window_fullscreen() override { return window_.fullscreen(); }

    std::string os_language() override;
    LocalTime local_time() override;
    void show_message(std::string_view text) override;
    std::string get_string(std::string_view prompt, std::string_view initial) override;
    std::string save_dir() override;
    Tilt device_tilt() override;
    int display_orientation() override;
    void set_double_tap_detection(bool on) override;
    void save_folder_written() override;
#ifdef __EMSCRIPTEN__
    Content content(std::string_view name, bool want) override;
#endif

private:
    void open_accelerometer();
    void wait_until(std::uint64_t counter);

    Window window_;
    EventInput input_{window_};
    const std::uint64_t counter_start_;
    const std::uint64_t counter_hz_;
    EventPump events_{counter_start_, counter_hz_};
    FramePacer pacer_;
    std::uint64_t last_present_ = 0;
    int unpaced_presents_ = 0;  // vsync presents that returned far sooner than a frame
    bool use_vsync_ = false;
    bool quit_ = false;
    bool sdl_started_ = false;
    // Chosen on first use and kept: the choice may log why a folder could not be made.
    std::optional<std::string> save_dir_;
    bool renderer_started_ = false;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace pf::sdl
