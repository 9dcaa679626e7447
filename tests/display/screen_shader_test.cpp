/*
 * Checks how the window, the settings in gs() and the drawing follow each other when a
 * screen_shader runs in a headless session, and how playtime_timer adds up ALL_TIME. Tests change
 * the window, the focus, the keys or a setting, then run frames, since the effect is looked for
 * only after a frame. gs() is global and outlives a session, so each test puts it back to its
 * defaults before its session starts.
 */
#include <gtest/gtest.h>

#include "../support/session.h"
#include "display/screen_shader.h"
#include "platform/window.h"
#include "state/game_state.h"

namespace {
struct Fixture {
    // A plain pointer to what the world created, filled in by the setup callback; the fixture does
    // not delete it.
    screen_shader* shader = nullptr;
    std::unique_ptr<pf::headless::Session> s;
    Fixture() {
        gs() = GameState{};
        s = test::start_session([this](pf::World& w) { shader = w.create<screen_shader>(); });
    }
};
}  // namespace

TEST(ScreenShader, KeepsTheWindowAtLeast960By540) {
    struct Case {
        int w, h, want_w, want_h;
    };
    // Each side is raised on its own and the aspect is not kept: 800x600 becomes 960x600, with the
    // height untouched.
    for (const Case& c : {Case{800, 600, 960, 600}, Case{1000, 500, 1000, 540}, Case{800, 500, 960, 540},
                          Case{1280, 720, 1280, 720}}) {
        // A new session for each case, so no size carries over from the one before.
        Fixture f;
        f.s->resize_window(c.w, c.h);
        f.s->frame(2);
        EXPECT_EQ(pf::window_width(), c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(pf::window_height(), c.want_h) << c.w << "x" << c.h;
        EXPECT_EQ(gs().gui_width, c.want_w);
        EXPECT_EQ(gs().gui_height, c.want_h);
    }
}

TEST(ScreenShader, FollowsTheWindowOnlyWithFocusAndAboveFiftyPixels) {
    Fixture f;
    f.s->set_focus(false);
    f.s->resize_window(1280, 720);
    f.s->frame(3);
    EXPECT_EQ(gs().gui_width, 1920);
    f.s->set_focus(true);
    // No second resize is sent: the size set without focus is picked up once focus is back.
    f.s->frame();
    EXPECT_EQ(gs().gui_width, 1280);
    // Exactly fifty is still too small: gui_width stays at 1280, and the window is not widened to
    // 960 either.
    f.s->resize_window(50, 720);
    f.s->frame(2);
    EXPECT_EQ(gs().gui_width, 1280);
    EXPECT_EQ(pf::window_width(), 50);
}

TEST(ScreenShader, ArrowKeysMoveFCountWithoutBoundAndTheCounterStartsAtTwo) {
    Fixture f;
    f.s->frame();
    EXPECT_EQ(f.shader->counter, 2);
    for (int i = 0; i < 20; ++i) {
        f.s->key_press(pf::Key::Down);
        f.s->frame();
    }
    // At one step a press, twenty presses lead from 18 to -2, so the value passes zero without
    // stopping or wrapping.
    EXPECT_EQ(f.shader->fCount, -2);
    f.s->key_press(pf::Key::Up);
    f.s->frame();
    EXPECT_EQ(f.shader->fCount, -1);
    bool drew_pass = false;
    for (const auto& c : f.s->draws())
        if (c.kind == pf::render::DrawCall::Kind::Shader && c.text == "shader0") drew_pass = true;
    EXPECT_TRUE(drew_pass);
}

TEST(PlaytimeTimer, CountsTwoSecondsAtOnceThenOnePerSecond) {
    gs() = GameState{};
    auto s = test::start_session([](pf::World& w) { w.create<playtime_timer>(); });
    s->frame(2);
    EXPECT_EQ(gs().ALL_TIME, 2);
    // The clock passes ct - 1000 one second after creation.
    while (s->now_ms() < 1000 + 1000.0 / 60) s->frame();
    EXPECT_EQ(gs().ALL_TIME, 3);
    // Measured as a difference, with one second of tolerance for where within a second the ten
    // begin and end.
    const double before = gs().ALL_TIME;
    s->frame(600);  // ten seconds
    EXPECT_NEAR(gs().ALL_TIME - before, 10, 1);
}

// The player's choice of dense drawing reaches the window the frame after it is made, and the
// boot's choice from the save file with the first frames.
TEST(ScreenShader, TheWindowFollowsTheHighResolutionSetting) {
    Fixture f;
    EXPECT_TRUE(f.s->dense_drawing());
    // Switched off and on again, so a value read only once at the start would fail here.
    gs().HIGH_RES = false;
    f.s->frame();
    EXPECT_FALSE(f.s->dense_drawing());
    gs().HIGH_RES = true;
    f.s->frame();
    EXPECT_TRUE(f.s->dense_drawing());
}
