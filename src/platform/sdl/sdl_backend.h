// The sdl backend: the game's real window on the desktop, its events and the machine's services.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_core.h"
#include "platform/sdl/text_dialog.h"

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

    // See SdlCore.
    bool handle_event(const SDL_Event& e, bool keys_for_game, double ms) {
        return core_.handle_event(e, keys_for_game, ms);
    }
    bool poll_event(StampedEvent& out) { return core_.poll_event(out); }
    void drop_input_latches() { core_.drop_input_latches(); }

    // Shows the frame, then waits for the next frame's start unless vsync paces it. Both take
    // in the events that come meanwhile, with their times.
    void present();
    void pace();
    // Whether vsync paces the frames (else the frame limiter does).
    bool paced_by_vsync() const { return use_vsync_; }
    // Times the frame limiter gave up catching up and started a new grid.
    int pacer_resyncs() const { return pacer_.resyncs(); }
    Window& window() { return core_.window(); }

    double now_ms() override { return core_.now_ms(); }
    void sample_input(InputFrame& frame) override { core_.sample_input(frame); }
    bool quit_requested() override { return core_.quit_requested(); }

    int window_width() override { return core_.window_width(); }
    int window_height() override { return core_.window_height(); }
    bool window_has_focus() override { return window().has_focus(); }
    void window_set_size(int w, int h) override { window().set_size(w, h); }
    void window_set_min_size(int w, int h) override { window().set_min_size(w, h); }
    void window_toggle_fullscreen() override { window().toggle_fullscreen(); }
    bool window_fullscreen() override { return window().fullscreen(); }

    std::string os_language() override;
    LocalTime local_time() override;
    void show_message(std::string_view text) override;
    // A prompt is the drawn text dialog; a message is the system's message box, as every message
    // of the game is, which holds the frame loop while it stands.
    void dialog_open(const DialogRequest& request) override;
    std::optional<std::string> dialog_frame() override;
    std::string save_dir() override;
    Tilt device_tilt() override;
    int display_orientation() override;
    void set_double_tap_detection(bool on) override;

private:
    void open_accelerometer();
    void wait_until(std::uint64_t counter);

    SdlCore core_;
    FramePacer pacer_;
    std::uint64_t last_present_ = 0;
    int unpaced_presents_ = 0;  // vsync presents that returned far sooner than a frame
    bool use_vsync_ = false;
    TextDialog dialog_;
    std::optional<std::string> message_;  // the message the dialog stands for, until it is shown
    // Chosen on first use and kept: the choice may log why a folder could not be made.
    std::optional<std::string> save_dir_;
    SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace pf::sdl
