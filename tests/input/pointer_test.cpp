/*
 * Scripted pointers press, move and lift in headless sessions, and the tests check the rectangle
 * queries, the mapping from screen to field and the firing of touch_button. The query tests ask
 * from inside a Probe's step and copy the answers to a local Frame, so an assertion sees what the
 * latest frame() found. The button tests keep a pointer to a TestButton made in the world and read
 * its state between frames. In both, an input call has to come before the frame() that is to
 * notice it.
 */
#include <gtest/gtest.h>

#include "../support/session.h"
#include "input/pointer.h"
#include "input/touch_button.h"
#include "platform/window.h"

namespace {
struct Frame {
    bool mouse_in = false, press_any = false, release_any = false;
};
}  // namespace

TEST(Pointer, RectanglesAreStrictOnEveryEdge) {
    Frame seen;
    auto s = test::start_session([&](pf::World& w) {
        w.create<test::Probe>()->step = [&] {
            seen = {mouse_in(100, 100, 200, 200), press_in_all(100, 100, 200, 200), release_in_all(100, 100, 200, 200)};
        };
    });
    struct Case {
        double x, y;
        bool inside;
    };
    // The rectangle runs from 100 to 200 both ways. A point with one coordinate exactly on 100 or
    // 200 counts as outside, while (100.5, 199.5), half a unit within, counts as inside.
    const Case cases[] = {{150, 150, true}, {100, 150, false}, {200, 150, false}, {150, 100, false},
                          {150, 200, false}, {100.5, 199.5, true}};
    for (const Case& c : cases) {
        s->pointer_down(0, c.x, c.y);
        s->frame();
        EXPECT_EQ(seen.mouse_in, c.inside) << c.x << "," << c.y;
        EXPECT_EQ(seen.press_any, c.inside) << c.x << "," << c.y;
        s->pointer_up(0, c.x, c.y);
        s->frame();
        EXPECT_EQ(seen.release_any, c.inside) << c.x << "," << c.y;
    }
}

TEST(Pointer, AnyDeviceCountsForTheAllQueries) {
    Frame seen;
    auto s = test::start_session([&](pf::World& w) {
        w.create<test::Probe>()->step = [&] {
            seen = {mouse_in(0, 0, 50, 50), press_in_all(0, 0, 50, 50), release_in_all(0, 0, 50, 50)};
        };
    });
    s->pointer_down(3, 25, 25);
    s->frame();
    // Pointer 3 is inside the rectangle, yet mouse_in stays false: only the two "all" queries take
    // this device into account.
    EXPECT_FALSE(seen.mouse_in);
    EXPECT_TRUE(seen.press_any);
    s->pointer_up(3, 25, 25);
    s->frame();
    EXPECT_TRUE(seen.release_any);
    // A press is reported for the frame it arrives in, so the frame of the lift no longer shows
    // it.
    EXPECT_FALSE(seen.press_any);
}

TEST(Pointer, ScreenToFieldAndTheLowerHalf) {
    auto s = test::start_session([](pf::World&) {});
    const double w = pf::screen_w();
    ASSERT_EQ(w, 1920);
    EXPECT_DOUBLE_EQ(screen_to_field_x(w / 2), 0);
    EXPECT_DOUBLE_EQ(screen_to_field_x(32), -800);
    EXPECT_DOUBLE_EQ(screen_to_field_x(w - 32), 800);
    // The points 32 and 960 map to -800 and 0, a scale of 800/928, so x = 0 gives -960 * 800 / 928
    // = -827.586.
    EXPECT_NEAR(screen_to_field_x(0), -827.586, 1e-3);
    const double h = pf::screen_h();
    EXPECT_FALSE(in_field_half(h / 2));
    EXPECT_TRUE(in_field_half(h / 2 + 1));
}

namespace {
// The 150 is the reach from the centre at x = 500, which puts the right edge at 650; the tests
// below use that point as outside.
struct TestButton : touch_button {
    TestButton() : touch_button(500, 500, 150, 50) {}
    int fired = 0;
    bool consume = true;
    bool action() override {
        ++fired;
        return consume;
    }
};
}  // namespace

TEST(TouchButton, FiresOnlyForAPressThatBeganInsideAndALiftInside) {
    struct Step {
        char what;  // d down, m move, u up
        double x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int fired;
    };
    const Case cases[] = {
        {"press, slide out and back, lift", {{'d', 500, 500}, {'m', 900, 500}, {'m', 510, 500}, {'u', 510, 500}}, 1},
        {"press, slide out, lift", {{'d', 500, 500}, {'m', 900, 500}, {'u', 900, 500}}, 0},
        {"press outside, slide in, lift", {{'d', 900, 500}, {'m', 500, 500}, {'u', 500, 500}}, 0},
        {"press on the edge", {{'d', 650, 500}, {'u', 500, 500}}, 0},
    };
    // Each case gets a new session and button, so no count or held press carries over.
    for (const Case& c : cases) {
        TestButton* b = nullptr;
        auto s = test::start_session([&](pf::World& w) { b = w.create<TestButton>(); });
        for (const Step& st : c.steps) {
            if (st.what == 'd') s->pointer_down(0, st.x, st.y);
            if (st.what == 'm') s->pointer_move(0, st.x, st.y);
            if (st.what == 'u') s->pointer_up(0, st.x, st.y);
            s->frame();
        }
        EXPECT_EQ(b->fired, c.fired) << c.name;
        if (c.fired == 0) EXPECT_EQ(b->flag(), 0) << c.name;
    }
}

TEST(TouchButton, ATapInOneFrameFiresAndARefusedFiringStaysFired) {
    TestButton* b = nullptr;
    auto s = test::start_session([&](pf::World& w) { b = w.create<TestButton>(); });
    b->consume = false;
    s->tap(0, 500, 500);
    s->frame();
    EXPECT_EQ(b->flag(), 2);
    EXPECT_EQ(b->fired, 1);
    s->tap(0, 500, 500);
    s->frame();
    EXPECT_EQ(b->flag(), 2);
    EXPECT_EQ(b->fired, 2);
    b->consume = true;
    // No new tap comes before this frame: a button left at flag 2 calls action() again by itself,
    // and the true it now gets ends the button.
    s->frame();
    EXPECT_FALSE(b->alive());
}

TEST(TouchButton, ShowsThePressedLookOnlyWhileHeldInside) {
    TestButton* b = nullptr;
    auto s = test::start_session([&](pf::World& w) { b = w.create<TestButton>(); });
    s->pointer_down(0, 500, 500);
    s->frame();
    EXPECT_EQ(b->image_index, 1);
    s->pointer_move(0, 650, 500);  // on the edge: outside
    s->frame();
    EXPECT_EQ(b->image_index, 0);
    // Pointer 0 is still down on the edge, so the press that the button follows stays outside.
    s->pointer_down(3, 500, 500);  // another finger does not count
    s->frame();
    EXPECT_EQ(b->image_index, 0);
}
