// A sound device whose callbacks come when the test says, against a performance counter that
// the test moves: the audio clock's model is then exact and no load on the machine can move it.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_system.h"

namespace test {

// Counts nanoseconds; moves only when the test (or a paced callback's wait) moves it.
class ScriptedClock : public pf::audio::TickClock {
public:
    static constexpr uint64_t kPerSecond = 1'000'000'000;
    uint64_t now() override { return ticks; }
    uint64_t frequency() override { return kPerSecond; }
    void sleep_until(uint64_t t) override { ticks = std::max(ticks, t); }

    double ms() const { return double(ticks) * 1000 / kPerSecond; }
    void set_ms(double ms) { ticks = std::max(ticks, uint64_t(std::llround(ms * kPerSecond / 1000))); }

    uint64_t ticks = 0;
};

// The device, opened on the scripted clock, with the times (ms of the clock) at which its
// callbacks come. A paced device (SDL's dummy driver) may wait inside a callback, and the clock
// moves on with that wait.
class ScriptedDevice {
public:
    ScriptedDevice(int buffer_frames, bool paced) : frames(buffer_frames) {
        pf::audio::open_scripted(clock, buffer_frames, paced);
    }
    ~ScriptedDevice() { pf::audio::close(); }

    double buffer_ms() const { return frames * 1000.0 / 48000; }

    // Runs the callbacks due up to `ms`, each at its own time, and leaves the clock at `ms`.
    // Returns how many ran.
    int advance_to(double ms) {
        int ran = 0;
        while (next_ < callbacks.size() && callbacks[next_] <= ms) {
            clock.set_ms(callbacks[next_++]);
            pf::audio::run_callback();
            ++ran;
        }
        clock.set_ms(ms);
        return ran;
    }

    // Callbacks every buffer from `from_ms` to `to_ms`, each `late(k)` ms after its due time.
    template <typename Late>
    void schedule(double from_ms, double to_ms, double period_ms, Late late) {
        int k = 0;
        for (double due = from_ms; due < to_ms; due = from_ms + period_ms * ++k) callbacks.push_back(due + late(k));
        std::sort(callbacks.begin(), callbacks.end());
    }
    void schedule(double from_ms, double to_ms) { schedule(from_ms, to_ms, buffer_ms(), [](int) { return 0.0; }); }

    const int frames;
    ScriptedClock clock;
    std::vector<double> callbacks;  // ms, in order

private:
    size_t next_ = 0;
};

}  // namespace test
