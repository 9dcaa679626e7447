#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

using pf::sdl::FramePacer;

TEST(FramePacer, DeadlinesLieOnAGridWithoutDrift) {
    // 1000 ticks per second: a frame is 16.67 ticks, which no whole step can hold.
    FramePacer p(1000, 60);
    p.start(5000);
    std::uint64_t d = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        d = p.next_deadline(d);  // each frame ends exactly at its deadline
        EXPECT_EQ(d, 5000u + frame * 1000u / 60u) << frame;
    }
    EXPECT_EQ(d, 15000u);  // ten seconds, to the tick
    EXPECT_EQ(p.resyncs(), 0);
}

TEST(FramePacer, ASmallLagIsCaughtUpAndALargeOneStartsANewGrid) {
    FramePacer p(60000, 60, 3);  // 1000 ticks a frame
    p.start(0);
    // Two frames late: the deadline stays on the grid, in the past, so the loop goes on at once.
    EXPECT_EQ(p.next_deadline(3000), 1000u);
    EXPECT_EQ(p.next_deadline(3100), 2000u);
    EXPECT_EQ(p.resyncs(), 0);

    // Far behind (a stall): no burst, the grid restarts from now.
    EXPECT_EQ(p.next_deadline(20000), 20000u);
    EXPECT_EQ(p.resyncs(), 1);
    EXPECT_EQ(p.next_deadline(20000), 21000u);
    EXPECT_EQ(p.next_deadline(21000), 22000u);
}
