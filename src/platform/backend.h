// What a backend gives the platform: the machine's side of every service. Three implement it:
// sdl/ (the game, a real window), web/ (the game in a page) and headless/ (tests: virtual clock,
// scripted input).
// Game code never sees this header.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/content.h"
#include "platform/input.h"
#include "platform/system.h"

namespace pf {

// One frame's input as the backend sampled it.
struct InputFrame {
    PointerState pointers[kPointerDevices];
    PointerEvents events;  // the presses and releases behind `pointers`, in order
    bool key_held[7] = {};
    bool key_pressed[7] = {};
    bool interrupted = false;  // the app was sent away since the previous frame (see input.h)
    bool away = false;         // and it is still away as the frame is sampled
};

// What stands on the game's dialog: a prompt over a text field, or a message.
struct DialogRequest {
    enum class Kind { text, message };
    Kind kind = Kind::text;
    std::string text;     // the prompt or the message
    std::string initial;  // what the field holds as it opens
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual double now_ms() = 0;                   // since program start
    virtual void sample_input(InputFrame& frame) = 0;  // also handles window and quit events
    virtual bool quit_requested() = 0;

    virtual int window_width() = 0;
    virtual int window_height() = 0;
    virtual bool window_has_focus() = 0;
    virtual void window_set_size(int w, int h) = 0;
    virtual void window_set_min_size(int w, int h) = 0;
    virtual void window_toggle_fullscreen() = 0;
    virtual bool window_fullscreen() = 0;

    virtual std::string os_language() = 0;
    virtual LocalTime local_time() = 0;
    virtual void show_message(std::string_view text) = 0;
    // The game's dialog. It opens when its turn comes and then runs one frame at a time, called
    // by the frame driver while the world holds still: a frame takes the dialog's own input and
    // draws it over whatever the frame drew. It gives the answer once the player has answered: the
    // entered text (the initial one when dismissed), or "" for a dismissed message.
    virtual void dialog_open(const DialogRequest& request) = 0;
    virtual std::optional<std::string> dialog_frame() = 0;
    virtual std::string save_dir() = 0;             // with a trailing slash
    virtual Tilt device_tilt() = 0;
    virtual int display_orientation() = 0;
    virtual void set_double_tap_detection(bool on) = 0;
    // Whether the window can draw finer than one pixel to a window unit (a page on a dense
    // screen), and the player's choice of it; where it cannot, there is nothing to choose.
    virtual bool dense_drawing_choice() { return false; }
    virtual void set_dense_drawing(bool on) {}
    // A vibration motor the game may drive (a phone's page), and a pulse of it.
    virtual bool vibration_available() { return false; }
    virtual void vibrate(int ms) {}
    // A file of the save folder was written or deleted. Where files live in memory (the
    // browser) the backend copies the folder to lasting storage; elsewhere there is nothing to do.
    virtual void save_folder_written() {}
    // How the named files stand ("song:<keyword>", "screens", "font" for the fuller font), and
    // with `want` a fetch of them begins unless they are here or on their way. Where every file
    // is on disk they are ready, and no fuller font comes.
    virtual Content content(std::string_view name, bool want) {
        return name == "font" ? Content{Content::State::absent, 0} : Content{};
    }
};

// The running backend; set once by the backend's start-up.
Backend& backend();
void set_backend(Backend* b);
// Whether a backend has started (the renderer's own tests run without one).
bool backend_running();

// Tells the running backend, if any, that a file of the save folder was written or deleted.
void notify_save_folder_written();

// Replaces the world with a fresh, empty one (each headless session starts from nothing).
void reset_world();

// Installs a sampled frame as what the input queries report (the frame loop calls it).
void input_install(const InputFrame& frame);

// Frame-rate figures, fed by the frame loop.
void stats_frame(double frame_start_ms, double work_ms);

}  // namespace pf
