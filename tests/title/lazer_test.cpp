/*
 * Follows the light strokes from launch to rest. A creator starts 3000 px short of its target and
 * moves 100 px per update on each axis it uses; it leaves a segment on update 30, reaches the
 * target on update 31 and ends on update 61. Segments then stay and flicker, and those of the
 * select screen also shift with a panel's offset. Sparks are separate: they drift in their own
 * direction until they are off the screen. Tests that depend on chance seed the game's random
 * numbers before anything draws from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "draw/helpers.h"
#include "../support/session.h"
#include "title/lazer.h"
#include "title/select_offset.h"

namespace {

// The first draw of an image in the last frame, or null.
const pf::render::DrawCall* drawn(const pf::headless::Session& s, const std::string& image) {
    // Null means that the image was not drawn at all, so callers assert on the result before they
    // read it.
    for (const auto& c : s.draws())
        if (c.image == image) return &c;
    return nullptr;
}

TEST(LazerCreator, FliesThroughItsTargetAndLeavesTheSegmentOneStepShort) {
    lazer_w_creator64* c = nullptr;
    auto s = test::start_session([&](pf::World& w) {
        // The session runs this at once, so c is set before the checks below, which come ahead of
        // any frame.
        launch<lazer_w_creator64>(500, 300);
        c = w.first<lazer_w_creator64>();
    });
    EXPECT_EQ(c->x, -100);  // off screen until its first update
    EXPECT_EQ(c->y, -100);
    struct Row {
        int update;
        double x;
        bool segment;
    };
    // Update n puts the creator at 500 + 100 * (n - 31): -3000 away for n = 1, -100 for 30, 0 for
    // 31 and +2900 for 60.
    const Row rows[] = {{1, 500 - 3000, false}, {29, 500 - 200, false}, {30, 500 - 100, true},
                        {31, 500, true},        {60, 500 + 2900, true}};
    int done = 0;
    for (const Row& r : rows) {
        // The rows hold totals, so only the difference is run: 1, 28, 1, 1 and 29 frames.
        s->frame(r.update - done);
        done = r.update;
        SCOPED_TRACE(r.update);
        EXPECT_EQ(c->x, r.x);
        EXPECT_EQ(c->y, 300);  // the axis that does not move stays on the target
        EXPECT_EQ(s->world().count<lazer_w64>(), r.segment ? 1 : 0);
        const auto* d = drawn(*s, "lazer_w_creator64");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->x, r.x);
        EXPECT_EQ(d->blend, pf::Blend::Add);
    }
    // From here on c points to an object that has ended and must not be read.
    s->frame();  // update 61: the creator ends without being drawn
    EXPECT_EQ(s->world().count<lazer_w_creator64>(), 0);
    EXPECT_EQ(drawn(*s, "lazer_w_creator64"), nullptr);
    const auto* seg = s->world().first<lazer_w64>();
    ASSERT_NE(seg, nullptr);
    // The segment sits on the target itself, not at 400, where the creator was when it made it.
    EXPECT_EQ(seg->x, 500);
    EXPECT_EQ(seg->y, 300);
    s->frame(100);
    EXPECT_EQ(s->world().count<lazer_w64>(), 1);  // it stays until the screen is left
}

TEST(LazerCreator, AnyNonzeroReverseTurnsTheDirectionOfTravel) {
    const struct {
        // Only zero or nonzero matters: 10 does not speed up the flight, and -2 does not turn it
        // back.
        double reverse, sign;
    } rows[] = {{0, 1}, {1, -1}, {10, -1}, {-2, -1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.reverse);
        auto s = test::start_session([&](pf::World&) { launch<lazer_h_creator64>(700, 400, r.reverse); });
        auto* c = s->world().first<lazer_h_creator64>();
        s->frame();
        EXPECT_EQ(c->x, 700);
        // Forward, the creator starts at -2600 and then moves to -2500; reversed, it starts at
        // 3400 and then moves to 3300.
        EXPECT_EQ(c->y, 400 - 3000 * r.sign);
        s->frame();
        EXPECT_EQ(c->y, 400 - 2900 * r.sign);
    }
}

TEST(LazerCreator, DiagonalsStepOneHundredPixelsOnEachAxis) {
    auto s = test::start_session([](pf::World&) {
        launch<lazer_d_creator64>(1000, 500);
        launch<lazer_u_creator64>(1000, 500);
        launch<select_lazer_u>(1000, 500, 1);
    });
    auto* d = s->world().first<lazer_d_creator64>();
    auto* u = s->world().first<lazer_u_creator64>();
    auto* su = s->world().first<select_lazer_u>();
    for (int frame = 1; frame <= 3; ++frame) {
        s->frame();
        // Steps past the target, negative on the way in. In frame 1 it is -30, which puts d at
        // (-2000, -2500), u at (-2000, 3500) and the reversed su at (4000, -2500).
        const double steps = frame - 31;
        EXPECT_EQ(d->x, 1000 + 100 * steps);
        EXPECT_EQ(d->y, 500 + 100 * steps);
        EXPECT_EQ(u->x, 1000 + 100 * steps);
        EXPECT_EQ(u->y, 500 - 100 * steps);
        EXPECT_EQ(su->x, 1000 - 100 * steps);  // reversed: toward the lower left
        EXPECT_EQ(su->y, 500 + 100 * steps);
    }
}

TEST(LazerCreator, ATargetNeverSetLeavesItsSegmentAtTheOrigin) {
    auto s = test::start_session([](pf::World& w) { w.create<lazer_d_creator64>(); });
    s->frame();
    auto* c = s->world().first<lazer_d_creator64>();
    // An unset target counts as (0, 0), so the flight starts 3000 px short of that on both axes.
    EXPECT_EQ(c->x, -3000);
    EXPECT_EQ(c->y, -3000);
    // Completes the 30 updates after which a creator leaves its segment.
    s->frame(29);
    const auto* seg = s->world().first<lazer_d64>();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->x, 0);
    EXPECT_EQ(seg->y, 0);
}

TEST(LazerCreator, TwoLaunchesOnOnePointLeaveTwoSegments) {
    auto s = test::start_session([](pf::World&) {
        launch<lazer_h_creator128>(300, 300);
        launch<lazer_h_creator128>(300, 300);
        launch<lazer_w_creator500>(300, 300);
    });
    s->frame(30);
    // Launches on the same point are not merged; each one makes its own segment.
    EXPECT_EQ(s->world().count<lazer_h128>(), 2);
    EXPECT_EQ(s->world().count<lazer_w500>(), 1);
}

TEST(LazerSegment, FlickersBetweenFullAndFourFifthsWithThreeInFiveAtFull) {
    // A fixed seed makes the sequence of flickers, and so the share counted below, the same on
    // each run.
    seed_game_random(7);
    auto s = test::start_session([](pf::World& w) { w.create<lazer_u64>(960, 540); });
    const auto* seg = s->world().first<lazer_u64>();
    int full = 0;
    constexpr int kFrames = 3000;
    for (int i = 0; i < kFrames; ++i) {
        s->frame();
        // The comparison is exact, so the alpha must be set to the very value 0.8 and not reached
        // by small steps.
        ASSERT_TRUE(seg->image_alpha == 1 || seg->image_alpha == 0.8) << seg->image_alpha;
        if (seg->image_alpha == 1) ++full;
        const auto* d = drawn(*s, "lazer_u64");
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->alpha, seg->image_alpha);
        ASSERT_EQ(d->blend, pf::Blend::Add);
    }
    // The margin is 120 of 3000 frames, over four standard deviations of independent draws at 0.6,
    // so another seed should pass as well.
    EXPECT_NEAR(full / double(kFrames), 0.6, 0.04);
}

// Stands in for the select screen's controller: only the offset matters to the segments.
struct panel : pf::Object, select_offset {};

TEST(SelectSegment, FollowsThePanelOffsetFromItsFirstUpdateWhileItsCreatorDoesNot) {
    panel* p = nullptr;
    auto s = test::start_session([&](pf::World& w) {
        p = w.create<panel>();
        // Set before the launch, so the offset is already in force when the segment first appears.
        p->dif_x = 50;
        launch<select_lazer_w>(360, 250);
    });
    auto* c = s->world().first<select_lazer_w>();
    s->frame(30);  // the segment is made in this update and has not run yet
    EXPECT_EQ(c->x, 360 - 100);  // no shift for the creator
    auto* seg = s->world().first<select_lazer_w400>();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->start_x, 360);
    // The new segment still stands at its start although the offset is 50; the shift comes with
    // its own first update, to 360 - 50 = 310.
    EXPECT_EQ(seg->x, 360);
    s->frame();
    EXPECT_EQ(seg->x, 310);
    EXPECT_EQ(c->x, 360);
    p->dif_x = 720;
    s->frame();
    // The offset is taken from start_x each time. Added up from the last position, it would give
    // 310 - 720 = -410, not -360.
    EXPECT_EQ(seg->x, 360 - 720);
    EXPECT_EQ(c->x, 360 + 100);
}

TEST(SelectSegment, StandsStillWithoutASelectScreen) {
    auto s = test::start_session([](pf::World& w) { w.create<select_lazer_h400>(210, 400); });
    s->frame(3);
    // With no object in the world to supply an offset, the segment keeps its own x.
    EXPECT_EQ(s->world().first<select_lazer_h400>()->x, 210);
}

TEST(LazerPoint, DirectionsSpreadOverTheWholeCircle) {
    seed_game_random(3);
    auto s = test::start_session([](pf::World& w) {
        for (int i = 0; i < 2000; ++i) w.create<lazer_point>(960, 540);
    });
    int quarter[4] = {};
    for (const auto* p : s->world().all<lazer_point>()) {
        // The range must hold before the division below: a direction of 360 would index a fifth
        // quarter.
        ASSERT_GE(p->gd, 0);
        ASSERT_LT(p->gd, 360);
        ++quarter[static_cast<int>(p->gd / 90)];
    }
    // 2000 sparks give 500 a quarter on average; 80 is about four standard deviations, so a
    // uniform spread passes with room to spare.
    for (int q : quarter) EXPECT_NEAR(q, 500, 80);
}

TEST(LazerPoint, DriftsOnePixelPerFrameAndEndsOnceWhollyOffScreen) {
    // The spark image is 24 px square, centred: it is gone when its centre is 12 px past an edge.
    const struct {
        double x, y, gd;
        // From x = 5 going left, 16 updates reach -11 and the next reaches -12, the limit. From y
        // = 1070 going down, 21 reach 1091 and the next 1092 = 1080 + 12.
        int frames_alive;  // updates after which it still stands
    } rows[] = {{5, 540, 180, 16}, {1915, 540, 0, 16}, {960, 3, 90, 14}, {960, 1070, 270, 21}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gd);
        lazer_point* p = nullptr;
        auto s = test::start_session([&](pf::World& w) {
            p = w.create<lazer_point>(r.x, r.y);
            // Creation picks a random direction; this replaces it before the first update moves
            // the spark.
            p->gd = r.gd;
        });
        const double rad = r.gd * std::numbers::pi / 180;
        s->frame(r.frames_alive);
        // Stops the test if the spark has already ended, because p is read next.
        ASSERT_EQ(s->world().count<lazer_point>(), 1);
        EXPECT_NEAR(p->x, r.x + r.frames_alive * std::cos(rad), 1e-9);
        // Angles turn counterclockwise while y grows downward, hence the minus: 90 degrees goes
        // up.
        EXPECT_NEAR(p->y, r.y - r.frames_alive * std::sin(rad), 1e-9);
        ASSERT_NE(drawn(*s, "lazer_point"), nullptr);
        EXPECT_EQ(drawn(*s, "lazer_point")->blend, pf::Blend::Add);
        s->frame();
        EXPECT_EQ(s->world().count<lazer_point>(), 0);
    }
}

TEST(LazerPoint, ADiagonalSparkMovesOnePixelAlongItsPath) {
    lazer_point* p = nullptr;
    auto s = test::start_session([&](pf::World& w) {
        p = w.create<lazer_point>(500, 500);
        p->gd = 45;
    });
    s->frame(10);
    // The speed is measured along the path: about 7.07 px on each axis after ten updates. The
    // diagonal creators differ, moving their full step on both axes.
    EXPECT_NEAR(std::hypot(p->x - 500, p->y - 500), 10, 1e-9);
    EXPECT_GT(p->x, 500);
    EXPECT_LT(p->y, 500);  // up the screen
}

}  // namespace
