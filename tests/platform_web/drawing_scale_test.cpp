// The drawing buffer's ratio: capped at 2, stepped down while frames come late, back up once they
// keep up, and slower to go up again after a step up that did not hold.
#include "platform/web/drawing_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pf::web::DrawingScale;
constexpr double kFrame = 1000.0 / 60;

// Runs `frames` frames `interval` apart; the ratios it changed to, in order.
std::vector<double> run(DrawingScale& s, int frames, double interval) {
    std::vector<double> changes;
    for (int i = 0; i < frames; ++i)
        if (s.frame(interval)) changes.push_back(s.ratio());
    return changes;
}

TEST(DrawingScale, StartsAtTheDevicesRatioCappedAtTwo) {
    const struct {
        double device, ratio;
    } cases[] = {{1, 1}, {1.25, 1.25}, {2, 2}, {2.625, 2}, {3, 2}, {0.5, 1}, {0, 1}};
    for (const auto& c : cases) EXPECT_EQ(DrawingScale(c.device, kFrame).ratio(), c.ratio) << c.device;
}

TEST(DrawingScale, LateFramesStepItDownOneWindowAtATimeAndNeverBelowOne) {
    DrawingScale s(3, kFrame);
    EXPECT_TRUE(run(s, 29, 40).empty());  // a window is half a second of frames
    EXPECT_EQ(run(s, 1, 40), std::vector<double>{1.5});
    EXPECT_EQ(run(s, 30, 40), std::vector<double>{1});
    EXPECT_TRUE(run(s, 300, 40).empty());
    EXPECT_EQ(s.steps_down(), 2);
    // A device between the steps steps down to the next one under it.
    DrawingScale odd(1.75, kFrame);
    EXPECT_EQ(run(odd, 60, 40), (std::vector<double>{1.5, 1}));
}

TEST(DrawingScale, AFewSlowFramesInAWindowAndTheTimeAwayDoNotCount) {
    DrawingScale s(2, kFrame);
    for (int i = 0; i < 600; ++i) EXPECT_FALSE(s.frame(i % 3 == 0 ? 50 : kFrame)) << i;  // a third of them late
    EXPECT_FALSE(s.frame(5000));  // the page came back after being hidden
    EXPECT_EQ(s.ratio(), 2);
}

TEST(DrawingScale, FramesOnTimeStepItBackUpAfterTenSeconds) {
    DrawingScale s(3, kFrame);
    run(s, 60, 40);
    ASSERT_EQ(s.ratio(), 1);
    EXPECT_TRUE(run(s, DrawingScale::kFirstWaitUp - 1, kFrame).empty());
    EXPECT_EQ(run(s, 1, kFrame), std::vector<double>{1.5});
    EXPECT_EQ(run(s, DrawingScale::kFirstWaitUp, kFrame), std::vector<double>{2});
    EXPECT_TRUE(run(s, 3 * DrawingScale::kFirstWaitUp, kFrame).empty());  // never above the cap
}

TEST(DrawingScale, AStepUpThatMakesFramesLateAgainWaitsTwiceAsLongNextTime) {
    DrawingScale s(2, kFrame);
    run(s, 30, 40);
    ASSERT_EQ(s.ratio(), 1.5);
    int wait = DrawingScale::kFirstWaitUp;
    for (int round = 0; round < 5; ++round) {
        EXPECT_TRUE(run(s, wait - 1, kFrame).empty()) << round;
        EXPECT_EQ(run(s, 1, kFrame), std::vector<double>{2}) << round;
        EXPECT_EQ(run(s, 30, 40), std::vector<double>{1.5}) << round;  // too much for this machine
        wait = std::min(2 * wait, DrawingScale::kLongestWaitUp);
    }
    // A step up that holds through its trial leaves the wait as it stands.
    run(s, wait, kFrame);
    ASSERT_EQ(s.ratio(), 2);
    run(s, 210, kFrame);  // whole windows, past the trial
    EXPECT_EQ(run(s, 30, 40), std::vector<double>{1.5});
    EXPECT_TRUE(run(s, wait - 1, kFrame).empty());
    EXPECT_EQ(run(s, 1, kFrame), std::vector<double>{2});
}

TEST(DrawingScale, ThePlayersChoiceOfOneHoldsItThereAndTurnedBackStartsFromTheTop) {
    DrawingScale s(3, kFrame);
    EXPECT_FALSE(s.set_dense(true));  // as it stands
    EXPECT_TRUE(s.set_dense(false));
    EXPECT_EQ(s.ratio(), 1);
    EXPECT_FALSE(s.set_dense(false));
    EXPECT_TRUE(run(s, 4 * DrawingScale::kLongestWaitUp, kFrame).empty());  // on time, and still one
    EXPECT_TRUE(s.set_dense(true));
    EXPECT_EQ(s.ratio(), 2);
    EXPECT_EQ(run(s, 30, 40), std::vector<double>{1.5});  // and late frames lower it as before
    // Kept to one while the frames had already brought it there: nothing to change.
    DrawingScale low(2, kFrame);
    run(low, 30, 40);
    run(low, 30, 40);
    ASSERT_EQ(low.ratio(), 1);
    EXPECT_FALSE(low.set_dense(false));
    // A screen of ratio 1 has nothing to choose.
    DrawingScale plain(1, kFrame);
    EXPECT_FALSE(plain.can_be_dense());
    EXPECT_TRUE(s.can_be_dense());
    EXPECT_FALSE(plain.set_dense(false));
    EXPECT_FALSE(plain.set_dense(true));
}

}  // namespace
