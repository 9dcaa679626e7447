#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/engine.h"
#include "platform/sdl/sdl_system.h"
#include "platform/system.h"

namespace pf::sdl {

namespace {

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

SdlBackend::SdlBackend() : pacer_(core_.counter_hz(), kLogicFps) {}

SdlBackend::~SdlBackend() { close(); }

bool SdlBackend::open(const char* title) {
    if (!core_.open(title, WindowStyle{}, true)) return false;
    open_accelerometer();
    use_vsync_ = window().vsync();
    last_present_ = SDL_GetPerformanceCounter();
    pacer_.start(last_present_);
    return true;
}

void SdlBackend::open_accelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) return;
        }
}

void SdlBackend::close() {
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    accelerometer_ = nullptr;
    core_.close();
}

void SdlBackend::present() {
    core_.present();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (use_vsync_) {
        const double frame_ticks = static_cast<double>(core_.counter_hz()) / kLogicFps;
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
    const std::uint64_t hz = core_.counter_hz();
    const std::uint64_t spin = hz * kSpinMs / 1000, spin_pump = hz * kSpinPumpUs / 1000000;
    while (true) {
        core_.pump();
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

std::string SdlBackend::os_language() { return preferred_language(); }

LocalTime SdlBackend::local_time() { return local_time_now(); }

std::string SdlBackend::save_dir() {
    if (!save_dir_) save_dir_ = preference_dir();
    return *save_dir_;
}

void SdlBackend::show_message(std::string_view text) {
    // The caller has printed the text already. Without a window system (the offscreen and dummy
    // drivers) a box cannot be shown, and waiting for one would hang the game.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return;
    const std::string message(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, SDL_GetWindowTitle(window().handle()), message.c_str(),
                                 window().handle()) != 0)
        log(std::string("cannot show a message box: ") + SDL_GetError());
}

void SdlBackend::dialog_open(const DialogRequest& request) {
    if (request.kind == DialogRequest::Kind::message) {
        message_ = request.text;
        return;
    }
    message_.reset();
    dialog_.open(request);
}

std::optional<std::string> SdlBackend::dialog_frame() {
    if (!message_) return dialog_.frame(core_);
    // Over the last frame shown, the prompt as it was answered; printed when it was asked for.
    show_message(*message_);
    message_.reset();
    return std::string();
}

Tilt SdlBackend::device_tilt() {
    float v[3] = {0, 0, 0};
    if (!accelerometer_ || SDL_SensorGetData(accelerometer_, v, 3) != 0) return {};
    return tilt_from_gravity(v);
}

int SdlBackend::display_orientation() { return sdl::display_orientation(window().handle()); }

void SdlBackend::set_double_tap_detection(bool on) { sdl::set_double_tap_detection(on); }

}  // namespace pf::sdl
