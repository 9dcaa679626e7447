// A headless run: the platform set up without a window, GPU or sound device, driven frame by
// frame by a test.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/frame_driver.h"
#include "platform/headless.h"
#include "platform/headless/headless_backend.h"
#include "platform/render/frame.h"
#include "platform/screen_setup.h"
#include "platform/system.h"

namespace pf::headless {

namespace {

// Only one session may exist at a time, because the world, backend pointer, renderer and mixer it
// sets up are reached through globals. This is a plain flag without locking.
bool session_running = false;

// mkdtemp creates the folder and writes its unique name over the six X's, so the template has to
// be a writable array. The result has no trailing slash.
std::string make_temporary_folder() {
    char name[] = "/tmp/tessoria-save-XXXXXX";
    if (!::mkdtemp(name)) {
        std::perror("tessoria: cannot make a temporary save folder");
        std::abort();
    }
    return name;
}

// "saves" becomes "saves/", while "saves/" stays as it is.
std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

struct Session::Impl {
    Impl(const GameSetup& s, const Options& o)
        : setup(s),
          owns_save_dir(o.save_dir.empty()),
          backend(o, with_slash(owns_save_dir ? make_temporary_folder() : o.save_dir)) {}

    GameSetup setup;  // a copy: the world keeps pointing at it for restarts
    // Affects only what heard_ms answers; the mixer is never told of it.
    double unreported_latency_ms = 0;
    // Has to stay declared before backend: members are initialised in declaration order, and
    // backend's initialiser reads this to choose the folder.
    bool owns_save_dir;
    HeadlessBackend backend;
};

Session::Session(const GameSetup& setup, Options options) {
    if (session_running) {
        std::fputs("tessoria: only one headless session may run at a time\n", stderr);
        std::abort();
    }
    session_running = true;
    impl_ = std::make_unique<Impl>(setup, options);
    // With an error code, a failure here does not throw, and a folder that already exists counts
    // as no error.
    std::error_code ec;
    std::filesystem::create_directories(impl_->backend.save_folder(), ec);

    set_backend(&impl_->backend);
    set_data_folder(options.data_dir);
    // The width is fixed at 1920 and the height follows the window's size. The renderer below gets
    // the same pair, so both agree on the logical screen.
    const int logical_h = logical_height_for(options.window_w, options.window_h);
    set_logical_screen(1920, logical_h);
    reset_world();
    dialog_reset();
    // The sampled input outlives a session, so a blank frame clears keys and pointers left by an
    // earlier one.
    input_install(InputFrame{});
    if (!render::init_headless(1920, logical_h, options.window_w, options.window_h))
        log("the headless renderer did not start; draws will not be recorded");
    render::set_recording(true);
    audio::open_virtual();
}

Session::~Session() {
    reset_world();  // the objects go first: they may still hold streams and fonts
    dialog_reset();
    audio::close();
    render::shutdown();
    set_data_folder("");
    // The backend lives in impl_, which is destroyed after this body, so the global pointer is
    // cleared while its target still exists.
    set_backend(nullptr);
    // Only a temporary folder made by this session is deleted; one named in the options keeps its
    // saves.
    if (impl_->owns_save_dir) {
        std::error_code ec;
        std::filesystem::remove_all(impl_->backend.save_folder(), ec);
    }
    // Cleared last, so a new session cannot be made before the globals are released.
    session_running = false;
}

void Session::start() {
    pf::world().install(impl_->setup);
    pf::world().start(impl_->setup.first_screen);
}

// The clock and the mixer move on together before each frame, as one frame period passes before
// a real loop's next frame. Stops early once the game has quit: a real run would have ended there.
void Session::frame(int n) {
    constexpr double kFrameMs = 1000.0 / kLogicFps;
    // Quitting is checked before each frame: if the third of 10 frames quits, the other seven are
    // not run. Zero or a negative n does nothing.
    for (int i = 0; i < n && !pf::world().quitting(); ++i) {
        impl_->backend.next_frame();
        audio::advance(kFrameMs);
        drive_frame(impl_->backend, kFrameMs);
    }
}

double Session::now_ms() const { return impl_->backend.now_ms(); }
World& Session::world() { return pf::world(); }

void Session::pointer_down(int device, double x, double y) { impl_->backend.pointer_down(device, x, y); }
void Session::pointer_move(int device, double x, double y) { impl_->backend.pointer_move(device, x, y); }
void Session::pointer_up(int device, double x, double y) { impl_->backend.pointer_up(device, x, y); }
// Both events go in with no frame between them.
void Session::tap(int device, double x, double y) {
    impl_->backend.pointer_down(device, x, y);
    impl_->backend.pointer_up(device, x, y);
}
// The time comes first here but last in the backend's call.
void Session::pointer_down_at(double ms, int device, double x, double y) {
    impl_->backend.pointer_down(device, x, y, ms);
}
void Session::pointer_up_at(double ms, int device, double x, double y) { impl_->backend.pointer_up(device, x, y, ms); }
void Session::set_unreported_latency(double ms) { impl_->unreported_latency_ms = ms; }
// The position is in seconds: 0.5 s with 80 ms of latency gives 420 ms, while 0.05 s would give
// -30 and is raised to 0.
double Session::heard_ms(SoundHandle h) const {
    return std::max(0.0, audio_position(h) * 1000 - impl_->unreported_latency_ms);
}

double Session::mixed_gain(SoundHandle h) const { return audio::mixed_gain(h); }
void Session::key_press(Key k) { impl_->backend.key_press(k); }
void Session::set_tilt(Tilt t) { impl_->backend.set_tilt(t); }
void Session::set_focus(bool focused) { impl_->backend.set_focus(focused); }
void Session::set_away(bool away) { impl_->backend.set_away(away); }
void Session::away_for(double ms) { impl_->backend.away_for(ms); }
void Session::resize_window(int w, int h) { impl_->backend.resize_window(w, h); }
bool Session::dense_drawing() const { return impl_->backend.dense_drawing(); }
// The reference leads into the backend, so it must not be kept beyond the session.
const std::vector<int>& Session::vibrations() const { return impl_->backend.vibrations(); }
void Session::queue_text_answer(std::string text) { impl_->backend.queue_text_answer(std::move(text)); }
void Session::set_content(const std::string& name, Content c) { impl_->backend.set_content(name, c); }
const std::vector<std::string>& Session::content_wanted() const { return impl_->backend.content_wanted(); }

const std::vector<std::string>& Session::prompts() const { return impl_->backend.prompts(); }
const std::vector<std::string>& Session::messages() const { return impl_->backend.messages(); }
// Read from the renderer's own log, not from impl_.
const render::DrawLog& Session::draws() const { return render::last_frame_log(); }
const std::string& Session::save_dir() const { return impl_->backend.save_folder(); }

}  // namespace pf::headless
