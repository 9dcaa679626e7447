#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../support/session.h"
#include "platform/window.h"
#include "title/title_balls.h"
#include "title/title_decor.h"
#include "title_fixture.h"

namespace {

TEST(TitleBoxes, BlockRowOnA1080ScreenBoxesOnAnyOther) {
    struct Case {
        int height, blocks, boxes;
    };
    for (const Case c : {Case{1080, 16, 0}, Case{1440, 0, 48}, Case{1200, 0, 48}}) {
        SCOPED_TRACE(c.height);
        auto s = titletest::start_title(c.height, 0);
        EXPECT_EQ(pf::screen_h(), c.height);
        EXPECT_EQ(s->world().count<title_block>(), c.blocks);
        EXPECT_EQ(s->world().count<title_box>(), c.boxes);
    }
}

TEST(TitleBoxes, GlowFallsOffWithDistance) {
    EXPECT_DOUBLE_EQ(box_glow(0), 1.0);
    EXPECT_DOUBLE_EQ(box_glow(80), 0.6);
    EXPECT_DOUBLE_EQ(box_glow(159), (1 - 159.0 / 160) * 0.8 + 0.2);
    EXPECT_DOUBLE_EQ(box_glow(160), 0.2);
    EXPECT_DOUBLE_EQ(box_glow(500), 0.2);
}

// With no balls, and every arrow cleared as soon as it is made, only the pointer lights a box:
// held on its centre the box comes close to full glow, released it falls back to 0.2.
TEST(TitleBoxes, GlowNearAHeldPointerAndFallBack) {
    auto s = titletest::start_title(1440, 0, [](pf::World& w) {
        auto* sweeper = w.create<test::Probe>();
        sweeper->step = [&w] {
            for (auto* a : w.all<title_yajirushi>()) a->destroy();
        };
    });
    title_box* box = s->world().first<title_box>();
    ASSERT_EQ(box->image_alpha, 0.2);
    s->pointer_down(0, box->x + 60, box->y + 60);
    for (int i = 0; i < 20; ++i) {
        s->frame();
        s->pointer_move(0, box->x + 60, box->y + 60);
    }
    EXPECT_GT(box->image_alpha, 0.98);
    const title_box* far = s->world().all<title_box>().back();
    EXPECT_NEAR(far->image_alpha, 0.2, 1e-12);
    s->pointer_up(0, box->x + 60, box->y + 60);
    s->frame(60);
    EXPECT_NEAR(box->image_alpha, 0.2, 1e-4);
    EXPECT_GT(box->image_alpha, 0.2);  // it eases back, never jumps
}

TEST(TitleBoxes, ScrollDownAndWrapAboveTheTop) {
    auto s = titletest::start_title(1440, 0);
    const title_box* bottom_row = s->world().all<title_box>()[2];  // k = 0, m = 2: y 1320
    ASSERT_EQ(bottom_row->y, 1320);
    s->frame(120);
    EXPECT_EQ(bottom_row->y, 1440);
    s->frame();
    EXPECT_EQ(bottom_row->y, 1441 - 1440 - 120);
}

// About 0.18 arrows a frame, each flying right at 50 px a frame until it is past W + 256.
TEST(TitleArrows, SpawnRateAndFlight) {
    std::set<std::uint64_t> seen;
    int frames = 0;
    auto s = titletest::start_title(1080, 0, [&](pf::World& w) {
        auto* counter = w.create<test::Probe>();
        counter->step = [&w, &seen, &frames] {
            ++frames;
            for (const auto* a : w.all<title_yajirushi>()) {
                seen.insert(a->serial());
                EXPECT_LE(a->x, pf::screen_w() + 256);
                EXPECT_EQ(std::fmod(a->x + 128, 50), 0);
                EXPECT_GE(a->y, 0);
                EXPECT_LT(a->y, pf::screen_h());
            }
        };
    });
    s->frame(3000);
    const double rate = static_cast<double>(seen.size()) / frames;
    EXPECT_NEAR(rate, 0.18, 0.03);
}

TEST(TitleBalls, OnePerAllComboRecordCappedForEditedSaves) {
    struct Case {
        double allcombo;
        int balls;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{1e9, kMaxTitleBalls}}) {
        SCOPED_TRACE(c.allcombo);
        auto s = titletest::start_title(1080, c.allcombo);
        EXPECT_EQ(s->world().count<title_ball>(), c.balls);
    }
}

// Started together at the centre, the balls part and come to lie side by side on the floor.
TEST(TitleBalls, PartAndSettle) {
    auto s = titletest::start_title(1080, 12);
    const auto balls = s->world().all<title_ball>();
    ASSERT_EQ(balls.size(), 12u);
    for (const auto* b : balls) {
        EXPECT_NEAR(b->x, pf::screen_w() / 2.0, 0.5);
        EXPECT_NEAR(b->y, pf::screen_h() / 2.0, 0.5);
    }
    s->frame(240);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        EXPECT_NEAR(balls[i]->y, 960 - 32, 2.0);  // resting on the block row
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(std::hypot(balls[i]->x - balls[j]->x, balls[i]->y - balls[j]->y), 63) << i << " " << j;
    }
}

TEST(TitleBalls, GravityFollowsTiltAndOrientation) {
    struct Case {
        pf::Tilt tilt;
        int orientation;
        double gx, gy;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 100},    // no accelerometer: down the screen
        {{0, 0, 0}, 1, 0, 100},
        {{0, 1, 0}, 0, 100, 0},
        {{-0.5, 0, 0}, 0, 0, 50},
        {{0, 1, 0}, 1, -100, 0},
        {{-0.5, 0, 0}, 3, 0, -50},
        {{0, 0, 1}, 0, 0, 0},      // lying flat: no pull along the screen
    };
    for (const Case& c : cases) {
        const gravity_vector g = tilt_gravity(c.tilt, c.orientation);
        EXPECT_DOUBLE_EQ(g.x, c.gx) << c.tilt.x << "," << c.tilt.y << " o" << c.orientation;
        EXPECT_DOUBLE_EQ(g.y, c.gy) << c.tilt.x << "," << c.tilt.y << " o" << c.orientation;
    }
}

// The balls start together at the centre and push each other apart, which leaves their mean
// where it is; only gravity moves the mean, down without a tilt and sideways under one.
TEST(TitleBalls, FallWithTheTilt) {
    struct Case {
        pf::Tilt tilt;
        double dx, dy;  // sign of the mean's movement; 0: stays
    };
    for (const Case c : {Case{{0, 0, 0}, 0, 1}, Case{{0, 1, 0}, 1, 0}, Case{{0, -1, 0}, -1, 0},
                         Case{{1, 0, 0}, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.tilt.x << "," << c.tilt.y);
        auto s = titletest::start_title(1080, 3);
        s->set_tilt(c.tilt);
        s->frame(30);
        const auto balls = s->world().all<title_ball>();
        ASSERT_EQ(balls.size(), 3u);
        const pf::Vec3 mean = titletest::mean_position(balls);
        const double dx = mean.x - pf::screen_w() / 2.0, dy = mean.y - pf::screen_h() / 2.0;
        const auto check = [](double moved, double sign) {
            if (sign == 0) EXPECT_NEAR(moved, 0, 1.0);
            else EXPECT_GT(moved * sign, 60);
        };
        check(dx, c.dx);
        check(dy, c.dy);
    }
}

}  // namespace
