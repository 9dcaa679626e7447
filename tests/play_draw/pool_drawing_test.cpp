/*
 * Creates a spark and two popups at clock 1000, ages them to 1060, draws one frame and picks their
 * draws out of the session's log. Order, frame numbers and corners must follow from the pool state
 * that ageing leaves, so ageing comes before the frame.
 */
#include <gtest/gtest.h>

#include "draw_rig.h"
#include "play/effect_pools.h"

using namespace drawtest;
using pf::Vec3;

TEST(PoolDrawing, SparksThenPopupsAsFlatQuadsWithTheFrameOfTheirLife) {
    Rig rig;
    rig.st.SHINDO = 1000;
    play::create_lazer_point(rig.st, -300, 0);
    play::create_hantei(rig.st, 250, play::kPopupMiss);
    play::create_hantei(rig.st, 400, play::kPopupHit);
    rig.st.SHINDO = 1060;
    play::age_effect_pools(rig.st);  // spark at half life; popups still at frame 10, lifted

    rig.session->frame();
    std::vector<DrawCall> effects;
    for (const DrawCall& c : rig.session->draws())
        if (c.image == "game_lazer_point" || c.image == "game_hantei_hit" || c.image == "game_hantei_miss")
            effects.push_back(c);
    ASSERT_EQ(effects.size(), 3u);

    EXPECT_EQ(effects[0].image, "game_lazer_point");
    EXPECT_EQ(effects[0].frame, 5);
    // The quad reaches 200 each way from the spark's centre (-300, 0); corners go in strip order,
    // the upper pair first.
    const std::vector<Vec3> spark = {{-500, 200, 0}, {-100, 200, 0}, {-500, -200, 0}, {-100, -200, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(effects[0].vertices[k].x, spark[k].x);
        EXPECT_DOUBLE_EQ(effects[0].vertices[k].y, spark[k].y);
        EXPECT_DOUBLE_EQ(effects[0].vertices[k].z, 0);
    }
    EXPECT_EQ(effects[1].image, "game_hantei_miss");
    EXPECT_EQ(effects[2].image, "game_hantei_hit");
    // Slot 1 is the hit, created second. Its height is read from the pool, so the quad is checked
    // around it, not the speed of the rise.
    const double lift = rig.st.ht[1].ht_y;
    ASSERT_GT(lift, 0);
    EXPECT_EQ(effects[2].frame, 10);
    // Centre 400, less and plus 150.
    EXPECT_DOUBLE_EQ(min_of(effects[2], &Vec3::x), 250);
    EXPECT_DOUBLE_EQ(max_of(effects[2], &Vec3::x), 550);
    EXPECT_NEAR(max_of(effects[2], &Vec3::y), lift + 60, 1e-3);
    EXPECT_NEAR(min_of(effects[2], &Vec3::y), lift - 60, 1e-3);
    for (const DrawCall& c : effects) EXPECT_EQ(c.blend, pf::Blend::Add);
}
