#include "platform/sdl/sdl_ticks.h"

#include <gtest/gtest.h>

#include <cstdint>

using pf::sdl::TickModel;
using pf::sdl::tick_start_from_edge;
using pf::sdl::unix_ticks;
using pf::sdl::widen_ticks;

namespace {

constexpr std::uint64_t kS = 1000000000, kMs = 1000000;

// Tick starts with nanoseconds near both ends of a second and in between, so that stamps fall in
// the stretch where SDL's ticks read one more as well as where they are a plain floor.
constexpr std::uint64_t kStarts[] = {5 * kS + 123456, 5 * kS + 999876543, 7 * kS + 400000000, 9 * kS};

}  // namespace

TEST(SdlTicks, TheIntervalOfATickHoldsExactlyTheCountersThatReadIt) {
    for (const std::uint64_t start : kStarts) {
        TickModel model(kS);
        model.set_start(start);
        // Across a second boundary of the clock and across the start's own point in a second.
        for (std::uint64_t c = start + 2 * kS - 3 * kMs; c < start + 3 * kS; c += 7 * kMs + 777) {
            const std::int64_t tick = unix_ticks(c, start);
            std::uint64_t lo = 0, hi = 0;
            model.interval(static_cast<std::uint64_t>(tick), lo, hi);
            ASSERT_LE(lo, c) << start << " " << c;
            ASSERT_LT(c, hi) << start << " " << c;
            EXPECT_EQ(unix_ticks(lo - 1, start), tick - 1);
            EXPECT_EQ(unix_ticks(hi, start), tick + 1);
            EXPECT_LE(hi - lo, 2 * kMs);  // a tick lasts two milliseconds once a second
        }
    }
}

TEST(SdlTicks, AnEdgeGivesTheStartUnlessItFitsBoth) {
    for (const std::uint64_t start : kStarts) {
        int found = 0, ambiguous = 0;
        // Every edge of two seconds: each names the start or, within a millisecond once a second,
        // declines.
        std::int64_t last = unix_ticks(start + kS, start);
        for (std::uint64_t c = start + kS; c < start + 3 * kS; c += 1000) {
            const std::int64_t tick = unix_ticks(c, start);
            if (tick == last) continue;
            last = tick;
            // The edge lies within the last microsecond: find it to the nanosecond.
            std::uint64_t lo = c - 1000, hi = c;
            while (lo + 1 < hi) {
                const std::uint64_t mid = (lo + hi) / 2;
                (unix_ticks(mid, start) == tick ? hi : lo) = mid;
            }
            const std::uint64_t got = tick_start_from_edge(hi, tick);
            if (got == 0)
                ++ambiguous;
            else {
                ++found;
                EXPECT_NEAR(static_cast<double>(got), static_cast<double>(start), 2) << c;  // to the nanosecond
            }
        }
        EXPECT_GT(found, 1900);
        EXPECT_LE(ambiguous, 4);
    }
}

TEST(SdlTicks, ThirtyTwoBitStampsWidenAcrossTheirWrap) {
    const std::uint64_t wrap = std::uint64_t{1} << 32;
    EXPECT_EQ(widen_ticks(1000, 1005), 1000u);
    EXPECT_EQ(widen_ticks(0xFFFFFFF0u, wrap + 5), wrap - 16);  // stamped just before the wrap
    EXPECT_EQ(widen_ticks(3, 3 * wrap + 10), 3 * wrap + 3);
    EXPECT_EQ(widen_ticks(20, 10), 0u);  // a stamp after `now` cannot be placed
}
