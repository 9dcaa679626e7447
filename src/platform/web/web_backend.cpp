#include "platform/web/web_backend.h"

#include "platform/sdl/sdl_system.h"
#include "platform/system.h"
#include "platform/web/device_tilt.h"
#include "platform/web/drawing_buffer.h"
#include "platform/web/event_times.h"
#include "platform/web/interruptions.h"
#include "platform/web/page_files.h"
#include "platform/web/page_message.h"
#include "platform/web/save_folder.h"
#include "platform/web/text_entry.h"
#include "platform/web/vibration.h"

namespace pf::web {

namespace {

// The page stamps its pointer events itself, on the counter's own clock (performance.now()).
class PageEventTimes final : public sdl::HostEventTimes {
public:
    bool take(const SDL_Event& e, double& counter_ms) override { return take_event_time(e, counter_ms); }
    void forget() override { forget_event_times(); }
};

PageEventTimes page_event_times;

// WebGL 2. The page's style sizes the canvas to the viewport; SDL follows it at the device pixel
// ratio. The canvas is not multisampled, which would multiply what a phone shades. The browser
// shows one frame per animation frame.
sdl::WindowStyle canvas_style() {
    sdl::WindowStyle s;
    s.gl_major = 3;
    s.gl_minor = 0;
    s.gl_profile = SDL_GL_CONTEXT_PROFILE_ES;
    s.single_sampled = true;
    s.high_density = true;
    s.host_sized = true;
    s.host_paced = true;
    return s;
}

}  // namespace

bool WebBackend::open(const char* title) {
    if (!core_.open(title, canvas_style(), false)) return false;
    // On the canvas, there once the window is.
    watch_event_times();
    core_.events().use_host_times(&page_event_times);
    // SDL's browser port has no sensors; the page reads the device's orientation instead.
    watch_device_tilt();
    watch_interruptions();
    return true;
}

void WebBackend::sample_input(InputFrame& frame) {
    core_.sample_input(frame);
    take_interruption(frame.interrupted, frame.away);
}

std::string WebBackend::os_language() { return sdl::preferred_language(); }

LocalTime WebBackend::local_time() { return sdl::local_time_now(); }

// The browser keeps the folder where SDL puts it, in its own file system.
std::string WebBackend::save_dir() {
    if (save_dir_) return *save_dir_;
    char* path = SDL_GetPrefPath("", "tessoria");
    if (!path) {
        log(std::string("no save folder (") + SDL_GetError() + "); playing without saving");
        return *(save_dir_ = std::string());
    }
    std::string dir = path;
    SDL_free(path);
    if (dir.empty() || dir.back() != '/') dir += '/';
    return *(save_dir_ = dir);
}

void WebBackend::show_message(std::string_view text) { show_page_message(text); }

void WebBackend::dialog_open(const DialogRequest& request) { text_entry_open(request); }

std::optional<std::string> WebBackend::dialog_frame() { return text_entry_frame(core_); }

Tilt WebBackend::device_tilt() {
    float v[3] = {0, 0, 0};
    if (!device_gravity(v)) return {};
    return sdl::tilt_from_gravity(v);
}

int WebBackend::display_orientation() { return sdl::display_orientation(core_.window().handle()); }

void WebBackend::set_double_tap_detection(bool on) { sdl::set_double_tap_detection(on); }

bool WebBackend::dense_drawing_choice() { return drawing_buffer_can_be_dense(); }
void WebBackend::set_dense_drawing(bool on) { drawing_buffer_dense(on); }
bool WebBackend::vibration_available() { return page_can_vibrate(); }
void WebBackend::vibrate(int ms) { page_vibrate(ms); }

void WebBackend::save_folder_written() { sync_save_folder(); }

Content WebBackend::content(std::string_view name, bool want) { return page_files(name, want); }

}  // namespace pf::web
