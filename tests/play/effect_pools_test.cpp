/*
 * Checks the fixed-size pools of sparks (st.lp) and hit or miss popups (st.ht) against the song
 * clock SHINDO. A test sets the clock, raises effects, and moves the clock on. Where ages matter,
 * age_effect_pools must run before the slots or draw lists are read, because it works out the ages
 * from the clock and frees what has run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "play/effect_pools.h"

using namespace play;

namespace {
int sparks_in_use(const PlayState& st) { return static_cast<int>(spark_draws(st).size()); }
}  // namespace

TEST(EffectPools, FullPoolsDropNewEffectsAndKeepTheShownOnes) {
    PlayState st;
    st.SHINDO = 500;
    for (int i = 0; i < lp_max; ++i) create_lazer_point(st, i, 0);
    for (int i = 0; i < ht_max; ++i) create_hantei(st, i, kPopupHit);
    const PlayState before = st;
    // The clock moves on so that a reused slot would give itself away: its raise time would read
    // 510 instead of 500.
    st.SHINDO = 510;
    create_lazer_point(st, 9999, 0);
    create_hantei(st, 9999, kPopupMiss);
    for (int i = 0; i < lp_max; ++i) {
        EXPECT_EQ(st.lp[i].lp_x, before.lp[i].lp_x);
        EXPECT_EQ(st.lp[i].lp_rtm, 500);
    }
    for (int i = 0; i < ht_max; ++i) {
        EXPECT_EQ(st.ht[i].ht_x, before.ht[i].ht_x);
        EXPECT_EQ(st.ht[i].ht_idx, kPopupHit);
    }
    EXPECT_EQ(sparks_in_use(st), lp_max);
    EXPECT_EQ(popup_draws(st).size(), static_cast<size_t>(ht_max));
}

TEST(EffectPools, AFreedSlotOfLowIndexIsTakenNext) {
    PlayState st;
    st.SHINDO = 0;
    create_lazer_point(st, 10, 0);  // slot 0
    st.SHINDO = 50;
    create_lazer_point(st, 20, 0);  // slot 1
    create_lazer_point(st, 30, 0);  // slot 2
    // The first spark is now exactly 120 ms old and is freed; the other two are 70 ms old and
    // stay.
    st.SHINDO = 120;
    age_effect_pools(st);
    ASSERT_EQ(st.lp[0].lp_use, 0);
    ASSERT_EQ(st.lp[1].lp_use, 1);
    create_lazer_point(st, 40, 0);
    EXPECT_EQ(st.lp[0].lp_use, 1);
    EXPECT_EQ(st.lp[0].lp_x, 40);
    EXPECT_EQ(st.lp[0].lp_rtm, 120);
    // Slot 3 still being free shows that the new spark went into the gap and was not appended.
    EXPECT_EQ(st.lp[3].lp_use, 0);
}

TEST(EffectPools, SparksRunDownTheirFramesOver120Ms) {
    struct Case {
        double age;
        bool in_use;
        int frame;
    };
    // The frame is ten times the share of life left, rounded: at 114 ms 0.5 is left of a frame and
    // reads 1, at 119 ms about 0.08 is left and reads 0. At exactly 120 ms the slot is already
    // free.
    const Case cases[] = {{0, true, 10}, {60, true, 5}, {114, true, 1}, {119, true, 0}, {120, false, 0}, {130, false, 0}};
    for (const Case& c : cases) {
        PlayState st;
        st.SHINDO = 1000;
        create_lazer_point(st, -300, 0);
        st.SHINDO = 1000 + c.age;
        age_effect_pools(st);
        EXPECT_EQ(st.lp[0].lp_use == 1, c.in_use) << c.age;
        if (c.in_use) {
            ASSERT_EQ(spark_draws(st).size(), 1u);
            EXPECT_EQ(spark_draws(st)[0].frame, c.frame) << c.age;
            EXPECT_EQ(spark_draws(st)[0].x, -300);
            EXPECT_EQ(spark_draws(st)[0].half_w, 200);
        }
    }
}

TEST(EffectPools, PopupsRiseFor150MsThenHoldUntilFreedAt240) {
    struct Case {
        double age;
        bool in_use;
        double height;
        int frame;
    };
    // The height follows a quarter sine wave over 150 ms, so 75 ms is half of the way in angle:
    // sin(45°) * 300, about 212.
    const double quarter = std::sin(std::numbers::pi / 4) * 300;
    // The frame stays at 10 for the first 120 ms and then runs down over the next 120: at 150 ms
    // three quarters are left, 7.5, which rounds to 8.
    const Case cases[] = {{0, true, 0, 10},      {75, true, quarter, 10}, {120, true, std::sin(0.4 * std::numbers::pi) * 300, 10},
                          {150, true, 300, 8},   {180, true, 300, 5},     {239, true, 300, 0},
                          {240, false, 300, 0}};
    for (const Case& c : cases) {
        PlayState st;
        st.SHINDO = 2000;
        create_hantei(st, 100, kPopupMiss);
        st.SHINDO = 2000 + c.age;
        age_effect_pools(st);
        EXPECT_EQ(st.ht[0].ht_use == 1, c.in_use) << c.age;
        if (!c.in_use) continue;
        EXPECT_NEAR(st.ht[0].ht_y, c.height, 1e-9) << c.age;
        const auto draws = popup_draws(st);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].frame, c.frame) << c.age;
        EXPECT_FALSE(draws[0].hit);
        EXPECT_EQ(draws[0].half_w, 150);
        EXPECT_EQ(draws[0].half_h, 60);
    }
}

TEST(EffectPools, AFrozenClockHoldsEffectsAndAClockMovedBackKeepsFrameTen) {
    PlayState st;
    st.SHINDO = 3000;
    create_lazer_point(st, 0, 0);
    create_hantei(st, 0, kPopupHit);
    st.SHINDO = 3060;
    // A hundred updates at one clock value must age the effects just once, by 60 ms, so age has to
    // come from the clock and not from counting updates.
    for (int frame = 0; frame < 100; ++frame) age_effect_pools(st);
    EXPECT_EQ(st.lp[0].lp_use, 1);
    EXPECT_DOUBLE_EQ(st.lp[0].lp_a, 0.5);
    EXPECT_DOUBLE_EQ(st.ht[0].ht_a, 1.5);

    st.SHINDO = 2900;  // a correction pulled the clock before the raise time
    age_effect_pools(st);
    EXPECT_GT(st.lp[0].lp_a, 1);
    EXPECT_GT(st.ht[0].ht_a, 2);
    // With the raise time 100 ms ahead, the share left exceeds its starting value, so the frame
    // has to be capped at 10.
    EXPECT_EQ(spark_draws(st)[0].frame, 10);
    EXPECT_EQ(popup_draws(st)[0].frame, 10);
    EXPECT_TRUE(popup_draws(st)[0].hit);
}
