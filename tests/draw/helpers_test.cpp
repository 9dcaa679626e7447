/*
 * Checks the text, reveal, drawing and random helpers. Pure ones are judged by their return value.
 * Drawing ones are called from a Probe's draw callback inside a headless session, and after a
 * frame the recorded draw calls are compared in order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../support/session.h"
#include "draw/helpers.h"
#include "platform/draw.h"
#include "state/game_state.h"

using pf::render::DrawCall;

TEST(Helpers, PlusZero) {
    struct Case {
        double n;
        const char* text;
    };
    // Only a single non-negative digit gains a zero; -3 already fills two characters and stays as
    // it is.
    for (const Case& c : {Case{0, "00"}, Case{7, "07"}, Case{10, "10"}, Case{-3, "-3"}, Case{59, "59"}})
        EXPECT_EQ(plus_zero(c.n), c.text) << c.n;
}

TEST(Helpers, ClockText) {
    for (auto [h, m, text] : {std::tuple{9, 5, "9:05"}, std::tuple{0, 0, "0:00"}, std::tuple{23, 40, "23:40"}}) {
        pf::headless::Options o;
        // The session's clock is fixed here, so the expected text does not depend on the machine's
        // time. Minutes are padded, hours are not.
        o.time = {2026, 1, 2, h, m, 0};
        auto s = test::start_session([](pf::World&) {}, o);
        EXPECT_EQ(clock_text(), text);
    }
}

TEST(Helpers, RevealCountsCharactersNotBytes) {
    EXPECT_EQ(reveal("■日本", 0), "");
    EXPECT_EQ(reveal("■日本", -2), "");
    // Each of these characters takes three bytes in UTF-8, so a count of 2 must keep six bytes;
    // cutting by bytes would split the first one.
    EXPECT_EQ(reveal("■日本", 2), "■日");
    EXPECT_EQ(reveal("■日本", 99), "■日本");
    const std::string abc = "abc";
    // The count is the elapsed frames halved and truncated: 101 - 100 = 1 gives 0, 2 gives 1, 4
    // gives 2 and 6 gives 3.
    EXPECT_EQ(reveal(abc, reveal_per_two_frames(101, 100)), "");
    EXPECT_EQ(reveal(abc, reveal_per_two_frames(102, 100)), "a");
    EXPECT_EQ(reveal(abc, reveal_per_two_frames(104, 100)), "ab");
    EXPECT_EQ(reveal(abc, reveal_per_two_frames(106, 100)), "abc");
    EXPECT_EQ(reveal_per_two_frames(99, 100), 0);  // truncates toward zero
    EXPECT_EQ(reveal(abc, reveal_per_frame(101, 100)), "a");
}

TEST(Helpers, OutlinedTextDrawsFourDiagonalCopiesThenTheBodyAndRestoresTheColour) {
    auto s = test::start_session([](pf::World& w) {
        w.create<test::Probe>()->draw = [] {
            // A colour used nowhere else in the test. The second call's body is drawn in the
            // current colour, so finding {1, 2, 3} there shows that the first call put it back
            // after drawing in red.
            pf::set_color({1, 2, 3});
            draw_text_light_ext(100, 200, "Hi", {255, 0, 0}, {255, 0, 0});
            draw_text_light(10, 20, "Yo");
        };
    });
    s->frame();
    std::vector<DrawCall> texts;
    for (const DrawCall& c : s->draws())
        if (c.kind == DrawCall::Kind::Text) texts.push_back(c);
    // Two calls of five draws each. It must be an ASSERT, because the loop below indexes all ten.
    ASSERT_EQ(texts.size(), 10u);
    const double dx[5] = {-1, 1, -1, 1, 0}, dy[5] = {-1, -1, 1, 1, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(texts[i].x, 100 + dx[i]);
        EXPECT_EQ(texts[i].y, 200 + dy[i]);
        EXPECT_EQ(texts[i].color, (pf::Rgb{255, 0, 0}));
        EXPECT_EQ(texts[5 + i].x, 10 + dx[i]);
        EXPECT_EQ(texts[5 + i].color, i < 4 ? (pf::Rgb{128, 0, 128}) : (pf::Rgb{1, 2, 3}));
    }
}

TEST(Helpers, CrossFadeUsesCosineAndSineAndWrapsFrames) {
    pf::ImageId digits = pf::kNone;
    double v = 0;
    auto s = test::start_session([&](pf::World& w) {
        // Both variables are captured by reference, so the image can be picked after the session
        // starts and v can change before each frame.
        w.create<test::Probe>()->draw = [&] { draw_sprite_hahaha(digits, v, 0, 0); };
    });
    // Any image with at least two frames shows the arithmetic; the wrap needs its frame count.
    for (const char* name : {"game_number", "result_number_small", "select_number_easy"})
        if (pf::image_frames(pf::image(name)) > 1) digits = pf::image(name);
    ASSERT_NE(digits, pf::kNone);
    const int n = pf::image_frames(digits);
    struct Case {
        double v;
        int f0, f1;
        double a0, a1;
    };
    // The whole part of v picks the frame and the fraction sets the alphas, cos and sin of
    // fraction * pi / 2. At 3.5 both are sqrt(0.5); at n - 0.1 the fraction is 0.9 and the
    // following frame, n, wraps to 0.
    const Case cases[] = {{3, 3 % n, 4 % n, 1, 0},
                          {3.5, 3 % n, 4 % n, std::sqrt(0.5), std::sqrt(0.5)},
                          {n - 0.1, n - 1, 0, std::cos(0.9 * M_PI / 2), std::sin(0.9 * M_PI / 2)}};
    for (const Case& c : cases) {
        v = c.v;
        s->frame();
        // Two draws are expected even at v = 3, where the second has alpha 0.
        ASSERT_EQ(s->draws().size(), 2u);
        EXPECT_EQ(s->draws()[0].frame, c.f0) << c.v;
        EXPECT_EQ(s->draws()[1].frame, c.f1) << c.v;
        EXPECT_NEAR(s->draws()[0].alpha, c.a0, 1e-4) << c.v;
        EXPECT_NEAR(s->draws()[1].alpha, c.a1, 1e-4) << c.v;
    }
}

TEST(Helpers, BlendModeAddDrawsTheObjectAdditivelyAndLeavesNormalBlending) {
    auto s = test::start_session([](pf::World& w) {
        auto* p = w.create<test::Probe>();
        p->sprite = pf::image("fade_white");
        p->draw = [p] {
            // Add is already on when the helper is called, so the Normal second draw shows that it
            // sets normal blending rather than restoring the earlier mode.
            pf::set_blend(pf::Blend::Add);
            blend_mode_add(*p);
            pf::draw_image(pf::image("fade_white"), 0, 0, 0);
        };
    });
    s->frame();
    ASSERT_EQ(s->draws().size(), 2u);
    EXPECT_EQ(s->draws()[0].blend, pf::Blend::Add);
    EXPECT_EQ(s->draws()[1].blend, pf::Blend::Normal);
}

TEST(Helpers, FlickerPicksOnlyFromItsListWithItsWeights) {
    // A fixed seed keeps the counts the same from run to run.
    seed_game_random(7);
    int counts[3] = {};
    for (int i = 0; i < 10000; ++i) {
        const double a = flicker({0.7, 0.7, 0.8, 0.8, 1});
        ASSERT_TRUE(a == 0.7 || a == 0.8 || a == 1);
        ++counts[a == 0.7 ? 0 : a == 0.8 ? 1 : 2];
    }
    // Repeats in the list act as weights: 0.7 fills two of five places, hence 0.4, and 1 fills
    // one, hence 0.2. Over 10000 picks the standard deviation is about 0.005, well inside 0.03.
    EXPECT_NEAR(counts[0] / 10000.0, 0.4, 0.03);
    EXPECT_NEAR(counts[2] / 10000.0, 0.2, 0.03);
}
