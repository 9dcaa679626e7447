// The sdl backend in a real window under Xvfb: touches that come while the frame limiter waits
// between two frames are taken as they come, so each press and release carries the time it was
// given, while the frame's pointer state reads as the tracker has always given it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"

using pf::InputFrame;
using pf::sdl::SdlBackend;

namespace {

// The wait takes in events every half millisecond; an event's time is placed within the
// millisecond SDL stamped it with, at its middle, so it may read up to half a millisecond before
// the moment the push began.
constexpr double kEarly = 0.5, kLate = 1.0 + 0.5;
// A loaded machine may stall the pushing thread past the frame, or the wait's intake past a
// push: such an attempt measures nothing and is made again, for as long as this allows.
constexpr int kAttempts = 100;

struct Touch {
    Uint32 type;
    SDL_FingerID finger;
    float x, y;
};

// Two fingers between two frames: the first taps (down, a move, up), the second comes down,
// moves and stays.
constexpr Touch kTouches[] = {
    {SDL_FINGERDOWN, 31, 0.25f, 0.5f}, {SDL_FINGERDOWN, 32, 0.75f, 0.25f}, {SDL_FINGERMOTION, 31, 0.3f, 0.5f},
    {SDL_FINGERUP, 31, 0.35f, 0.5f},   {SDL_FINGERMOTION, 32, 0.5f, 0.75f},
};
constexpr int kTouchCount = static_cast<int>(sizeof kTouches / sizeof kTouches[0]);

struct Pushed {
    double ms[kTouchCount] = {};
    std::atomic<bool> done{false};
};

// From another thread, as a touch screen's own thread would queue them: spaced out over the
// first part of the frame, each time taken just before its push.
void push_touches(SdlBackend& sdl, Pushed& pushed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int i = 0; i < kTouchCount; ++i) {
        SDL_Event e{};
        e.type = kTouches[i].type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = kTouches[i].finger;
        e.tfinger.x = kTouches[i].x;
        e.tfinger.y = kTouches[i].y;
        pushed.ms[i] = sdl.now_ms();
        SDL_PushEvent(&e);
        std::this_thread::sleep_for(std::chrono::microseconds(1300));
    }
    pushed.done = true;
}

struct Measured {
    InputFrame frame;
    double pushed[kTouchCount] = {};
    bool pushes_in_wait = false;  // the machine did not stall the pushes past the wait
};

Measured measure(SdlBackend& sdl) {
    Measured m;
    // The last attempt left the second finger down: lifted first, or its press would not be new.
    SDL_Event lift{};
    lift.type = SDL_FINGERUP;
    lift.tfinger.touchId = 1;
    lift.tfinger.fingerId = kTouches[1].finger;
    SDL_PushEvent(&lift);
    InputFrame drop;
    sdl.sample_input(drop);
    sdl.sample_input(drop);
    sdl.pace();  // onto the frame grid: the next wait lasts a whole frame
    Pushed pushed;
    std::thread pusher(push_touches, std::ref(sdl), std::ref(pushed));
    sdl.pace();
    m.pushes_in_wait = pushed.done;
    pusher.join();
    sdl.sample_input(m.frame);
    std::copy(std::begin(pushed.ms), std::end(pushed.ms), std::begin(m.pushed));
    return m;
}

}  // namespace

TEST(SdlTouchTimes, TouchesBetweenFramesCarryTheirTimesAndTheFrameReadsAsBefore) {
    SdlBackend sdl;
    ASSERT_TRUE(sdl.open("Tessoria touch times test")) << "no window (is DISPLAY an X server?)";
    pf::set_backend(&sdl);
    ASSERT_FALSE(sdl.paced_by_vsync()) << "this test needs the frame limiter's wait";

    // The presses and releases among the pushes: finger 31 down (device 0), 32 down (device 1),
    // 31 up.
    const int kPresses[] = {0, 1, 3};
    const int devices[] = {0, 1, 0};
    Measured m;
    std::vector<double> errors;
    bool within = false;
    int attempts = 0;
    for (; attempts < kAttempts && !within; ++attempts) {
        m = measure(sdl);
        if (!m.pushes_in_wait || m.frame.events.count != 3) continue;
        errors.clear();
        within = true;
        for (int i = 0; i < 3; ++i) {
            const double error = m.frame.events.list[i].ms - m.pushed[kPresses[i]];
            errors.push_back(error);
            within = within && error >= -kEarly && error <= kLate;
        }
    }
    std::printf("measured in attempt %d\n", attempts);
    ASSERT_TRUE(m.pushes_in_wait) << "the machine stalled the pushes past the frame in every attempt";
    ASSERT_EQ(m.frame.events.count, 3);
    for (int i = 0; i < 3; ++i) {
        const pf::PointerEvent& e = m.frame.events.list[i];
        EXPECT_EQ(e.device, devices[i]) << i;
        EXPECT_EQ(e.down, kTouches[kPresses[i]].type == SDL_FINGERDOWN) << i;
        EXPECT_GE(e.ms - m.pushed[kPresses[i]], -kEarly) << i;
        EXPECT_LE(e.ms - m.pushed[kPresses[i]], kLate) << i;
        std::printf("event %d: %+.3f ms from its push\n", i, errors.empty() ? 0.0 : errors[i]);
    }

    // The frame's state, as before: the tap pressed and released device 0 where it was lifted;
    // the second finger pressed device 1 and holds it where it moved to.
    const pf::PointerState& tap = m.frame.pointers[0];
    const pf::PointerState& hold = m.frame.pointers[1];
    EXPECT_TRUE(tap.pressed && tap.released && !tap.held);
    EXPECT_NEAR(tap.x, 0.35 * 1920, 1);
    EXPECT_NEAR(tap.y, 540, 1);
    EXPECT_DOUBLE_EQ(tap.press_ms, m.frame.events.list[0].ms);
    EXPECT_DOUBLE_EQ(tap.release_ms, m.frame.events.list[2].ms);
    EXPECT_TRUE(hold.pressed && hold.held && !hold.released);
    EXPECT_NEAR(hold.x, 960, 1);
    EXPECT_NEAR(hold.y, 810, 1);
    EXPECT_DOUBLE_EQ(hold.press_ms, m.frame.events.list[1].ms);
    EXPECT_FALSE(m.frame.pointers[2].held || m.frame.pointers[2].pressed);

    // They are earlier than the frame that reports them.
    EXPECT_LT(m.frame.events.list[2].ms, sdl.now_ms());
    pf::set_backend(nullptr);
}
