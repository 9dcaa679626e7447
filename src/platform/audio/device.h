// The SDL audio device that runs the mixer's callback.
//
// The callback's time stamp anchors the track position's interpolation, so it is taken from
// the device's schedule rather than from when the thread happened to wake: a callback that runs
// late (a busy machine) is stamped where it was due, as long as it is less than a buffer late.
// The position is reported two buffers behind what was delivered (the buffer playing and the one
// in hand), which leaves exactly that buffer of slack.
//
// SDL's dummy driver (no sound card, or chosen for tests) has no clock of its own: it sleeps
// a whole number of milliseconds after each callback, so its rate follows the machine's load.
// There the device asks for 512 frames (10.67 ms), which SDL paces at 10 ms, and the callback
// waits for its due time, so the dummy device runs at the true rate. Nothing is heard there, so
// each buffer is stamped with its due time and the position runs three buffers behind: a
// callback up to two buffers late changes nothing.
#pragma once
#include <SDL.h>

#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/audio/tick_clock.h"

namespace pf::audio {

// What sets one host's output apart: its buffer, and what it adds between delivery and the
// speaker. The defaults are the desktop's.
struct OutputKind {
    int buffer_frames = 480;  // 10 ms
    // Seconds the host's output path adds to the buffers, re-read about once a second on the
    // callback's thread; null where it adds nothing the device would know of.
    double (*output_latency)() = nullptr;
    // The music decoder runs on a thread of its own; else one bounded slice a frame.
    bool decode_on_thread = true;
};

class Device final : public Output {
public:
    // Opens 48 kHz stereo float with the kind's buffer, or SDL's dummy driver when no real device
    // opens. False only when even that fails.
    bool open(Mixer& mixer, const OutputKind& kind = {});
    void close() override;
    // No SDL device: `render` runs the callback for one buffer, stamped by `clock`, so that a
    // test chooses when each callback comes. `paced`: keeps the schedule as on the dummy driver.
    void open_scripted(Mixer& mixer, TickClock& clock, int frames, bool paced);
    void render(float* out, int frames);

    // Seconds from delivery to the listener (with what the host reports of its own output path).
    double latency() const override;
    // Interpolated from the last callback's stamp (track_clock.h).
    double audible(const VoiceState& st, double& floor) override;
    // Seconds between two time stamps of the performance counter (the callback's clock).
    double seconds(uint64_t from_ticks, uint64_t to_ticks) const;
    uint64_t now_ticks() const { return clock_->now(); }

private:
    static void callback(void* user, Uint8* stream, int len);
    bool try_open(int frames);
    uint64_t stamp(int frames);  // the due time of this callback; waits for it on the dummy driver

    Mixer* mixer_ = nullptr;
    TickClock* clock_ = &system_tick_clock();
    SDL_AudioDeviceID id_ = 0;
    bool subsystem_ = false;         // our reference on SDL's audio subsystem
    bool started_directly_ = false;  // the dummy driver, started past the subsystem count
    bool paced_ = false;      // the dummy driver: the callback keeps the schedule
    double buffer_ = 0, tick_seconds_ = 0, ticks_per_frame_ = 0;
    // Callback thread only.
    bool started_ = false;
    uint64_t origin_ = 0;     // time stamp of the first callback
    uint64_t frames_ = 0;     // frames delivered since then
    uint64_t last_stamp_ = 0;
    OutputKind kind_;
    // Where the host reports one, read on the callback's thread; a host that reports one calls
    // back on its one thread, where every reader runs too.
    double host_latency_ = 0;
    uint64_t latency_read_at_ = 0;  // frames_ when it was last read
};

}  // namespace pf::audio
