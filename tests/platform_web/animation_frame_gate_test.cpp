// The browser's animation frames at several display rates: the game gets 60 frames a second
// wherever the display is faster, and every animation frame where it is slower.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/web/animation_frame_gate.h"

namespace {

// Game frames run over `seconds` of animation frames at `hz`, each `jitter_ms` early or late in turn.
int game_frames(double hz, double seconds, double jitter_ms = 0) {
    pf::web::AnimationFrameGate gate(60);
    int frames = 0;
    const int calls = int(std::lround(hz * seconds));
    for (int i = 0; i < calls; ++i) {
        const double t = i * 1000.0 / hz + (i % 2 ? jitter_ms : -jitter_ms);
        frames += gate.due(t) ? 1 : 0;
    }
    return frames;
}

TEST(AnimationFrameGate, RunsSixtyGameFramesASecondOnFasterDisplaysAndEveryFrameOnSlowerOnes) {
    struct Case {
        double hz, jitter_ms;
        int expected;
    };
    const Case cases[] = {
        {60, 0, 600}, {60, 2, 600}, {59.94, 0, 599}, {75, 0, 600}, {90, 0, 600},
        {120, 0, 600}, {120, 1, 600}, {144, 0, 600}, {240, 0, 600},
        {50, 0, 500}, {30, 0, 300}, {25, 3, 250},
    };
    for (const Case& c : cases) {
        const int got = game_frames(c.hz, 10, c.jitter_ms);
        EXPECT_NEAR(got, c.expected, 2) << c.hz << " Hz, jitter " << c.jitter_ms << " ms";
    }
}

TEST(AnimationFrameGate, AStallIsNotCaughtUpWithABurst) {
    pf::web::AnimationFrameGate gate(60);
    EXPECT_TRUE(gate.due(0));
    EXPECT_TRUE(gate.due(1000));  // a second without animation frames (a hidden tab)
    // A 120 Hz display afterwards: every other animation frame, as before the stall.
    EXPECT_FALSE(gate.due(1008.3));
    EXPECT_TRUE(gate.due(1016.7));
    EXPECT_FALSE(gate.due(1025));
    EXPECT_TRUE(gate.due(1033.3));
}

}  // namespace
