// The browser backend: the game in a page's canvas. It shares SDL's window, events and input with
// the desktop (SdlCore) and adds what is the page's own: WebGL 2 on a canvas the page sizes and
// paces, the page's event times and device orientation, a save folder kept in IndexedDB, files
// fetched as they are wanted, and the page's own text field and message box.
#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/sdl/sdl_core.h"

namespace pf::web {

class WebBackend final : public Backend {
public:
    WebBackend() = default;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // Starts SDL on the page's canvas with its WebGL 2 context and the renderer, and begins
    // listening to the page's event times and device orientation. False, with a log line, when
    // any of it fails.
    bool open(const char* title);
    void close() { core_.close(); }
    // Shows the frame; the page shows it at its next refresh.
    void present() { core_.present(); }

    double now_ms() override { return core_.now_ms(); }
    // SDL's input, with the page's own word on whether it was sent away (interruptions.h).
    void sample_input(InputFrame& frame) override;
    bool quit_requested() override { return core_.quit_requested(); }

    int window_width() override { return core_.window_width(); }
    int window_height() override { return core_.window_height(); }
    bool window_has_focus() override { return core_.window().has_focus(); }
    void window_set_size(int w, int h) override { core_.window().set_size(w, h); }
    void window_set_min_size(int w, int h) override { core_.window().set_min_size(w, h); }
    void window_toggle_fullscreen() override { core_.window().toggle_fullscreen(); }
    bool window_fullscreen() override { return core_.window().fullscreen(); }

    std::string os_language() override;
    LocalTime local_time() override;
    void show_message(std::string_view text) override;
    void dialog_open(const DialogRequest& request) override;
    std::optional<std::string> dialog_frame() override;
    std::string save_dir() override;
    Tilt device_tilt() override;
    int display_orientation() override;
    void set_double_tap_detection(bool on) override;
    bool dense_drawing_choice() override;
    void set_dense_drawing(bool on) override;
    bool vibration_available() override;
    void vibrate(int ms) override;
    void save_folder_written() override;
    Content content(std::string_view name, bool want) override;

private:
    sdl::SdlCore core_;
    std::optional<std::string> save_dir_;
};

}  // namespace pf::web
