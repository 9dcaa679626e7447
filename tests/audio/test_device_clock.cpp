// The audible track position of the real mixer and device code, driven by a scripted device:
// callbacks at chosen times, a chosen buffer, and a performance counter that moves only when the
// test moves it. What the listener hears is worked out here from the script alone, and the
// reported position must match it to a microsecond at every reading, however late the callbacks.
#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "../support/scripted_device.h"
#include "platform/audio.h"

namespace {

constexpr double kFirstCallbackMs = 3.5;  // after the play call at 0
constexpr double kRunMs = 3000;
constexpr double kReadEveryMs = 0.25;
constexpr double kToleranceMs = 1e-3;

// Plays a silent stream (its voice runs on the frames delivered alone, so no decoder thread
// takes part) and compares every reading with `heard(t)`, in ms of the stream at ms t of the
// clock: each must lie within a microsecond of it.
void expect_heard(test::ScriptedDevice& device, const std::function<double(double)>& heard) {
    const pf::StreamId s = pf::audio_create_stream("/nonexistent/silence.ogg", 60);
    const pf::SoundHandle h = pf::audio_play(s, 0, false);
    double largest = 0, largest_at = 0, first_off = -1;
    for (double t = 0; t <= kRunMs; t += kReadEveryMs) {
        device.advance_to(t);
        const double at = device.clock.ms();  // a paced callback's wait may have moved it on
        const double error = std::abs(pf::audio_position(h) * 1000 - std::max(0.0, heard(at)));
        if (error >= kToleranceMs && first_off < 0) first_off = at;
        if (error > largest) largest = error, largest_at = at;
    }
    EXPECT_LT(largest, kToleranceMs) << "off by up to " << largest << " ms (at " << largest_at
                                     << " ms of the clock), first at " << first_off << " ms";
    pf::audio_destroy_stream(s);
}

// A buffer handed over at its due time d finishes playing at d + latency: on a sound card the
// buffer playing and the one in hand (two buffers), on the dummy driver three. So at clock time
// t the listener is at t - first callback + one buffer - latency.
std::function<double(double)> on_schedule(double buffer_ms, int latency_buffers) {
    return [=](double t) { return t - kFirstCallbackMs + buffer_ms - latency_buffers * buffer_ms; };
}

TEST(DeviceClock, ThePositionIsWhatTheListenerHearsWhenTheCallbacksComeAsTheyMay) {
    struct Case {
        const char* name;
        int frames;
        bool paced;
        int latency_buffers;
        double early_ms, late_buffers;  // each callback: on time, early, or late by up to this
    };
    const Case cases[] = {
        {"a sound card, 480 frames, on time", 480, false, 2, 0, 0},
        {"a sound card, 240 frames, each up to 0.9 buffers late", 240, false, 2, 0, 0.9},
        {"a sound card, 480 frames, each up to 0.9 buffers late", 480, false, 2, 0, 0.9},
        // SDL sleeps a whole 10 ms between the dummy driver's callbacks of 10.67 ms, so each
        // comes early and waits for its time; on a busy machine some come late.
        {"the dummy driver, 512 frames, early as SDL calls it", 512, true, 3, 0.667, 0},
        {"the dummy driver, 512 frames, some up to 1.9 buffers late", 512, true, 3, 0.667, 1.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDevice device(c.frames, c.paced);
        const double b = device.buffer_ms();
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> unit(0, 1);
        device.schedule(kFirstCallbackMs, kRunMs + b, b, [&](int k) {
            if (k == 0) return 0.0;
            if (c.late_buffers > 0 && unit(rng) < 0.3) return unit(rng) * c.late_buffers * b;
            return -c.early_ms;
        });
        expect_heard(device, on_schedule(b, c.latency_buffers));
    }
}

TEST(DeviceClock, WhenTheCallbacksStopThePositionStopsWhereTheSoundRanOutAndRunsOnFromThere) {
    // A sound card of 480 frames whose callbacks stop for 100 ms (a stalled machine: the card
    // runs dry and plays silence), then come again on time.
    test::ScriptedDevice device(480, false);
    const double b = device.buffer_ms();
    device.schedule(kFirstCallbackMs, 1000);
    const double last = device.callbacks.back();
    const double delivered = last - kFirstCallbackMs + b;  // ms of the stream handed over by then
    const double resumed = last + b + 100;
    device.schedule(resumed, kRunMs + b, b, [](int) { return 0.0; });
    expect_heard(device, [&](double t) {
        if (t < last) return on_schedule(b, 2)(t);
        if (t < resumed) return std::min(delivered, delivered - 2 * b + (t - last));
        return delivered + (t - resumed);
    });
}

}  // namespace
