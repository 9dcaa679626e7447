#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/window.h"
#include "title/lazer.h"
#include "title/title_buttons.h"
#include "title/title_decor.h"
#include "title_fixture.h"

namespace {

// Runs the title until its buttons have settled on their places.
std::unique_ptr<pf::headless::Session> settled_title() {
    auto s = titletest::start_title(1080, 0);
    s->frame(200);
    return s;
}

TEST(TitleButtons, SlideToTheirPlaces) {
    auto s = settled_title();
    const double half_w = pf::screen_w() / 2.0;
    const auto* start = s->world().first<title_button>();
    const auto* option = s->world().first<title_option>();
    EXPECT_NEAR(start->x, half_w + 330, 1e-3);
    EXPECT_NEAR(start->y, 700, 1e-3);
    EXPECT_NEAR(option->x, half_w + 480, 1e-3);
    EXPECT_NEAR(option->y, 850, 1e-3);
}

TEST(TitleButtons, PressInsideReleaseOutsideChoosesNothing) {
    auto s = settled_title();
    auto* start = s->world().first<title_button>();
    s->pointer_down(0, start->x, start->y);
    s->frame();
    EXPECT_EQ(start->image_index, 1);  // pressed look
    EXPECT_EQ(start->flag(), 1);
    s->pointer_move(0, start->x + 250, start->y);  // on the edge: outside
    s->frame();
    EXPECT_EQ(start->image_index, 0);
    s->pointer_up(0, start->x + 250, start->y);
    s->frame(200);
    EXPECT_EQ(titletest::screen(*s)->flag, 0);
    EXPECT_EQ(titletest::screen(*s)->timer, 0);
    EXPECT_EQ(start->flag(), 0);
    EXPECT_TRUE(start->alive());
    EXPECT_EQ(s->world().screen(), rTitle);
}

// The first button to fire chooses and bursts into 400 sparks; the other one then fires too,
// stays fired and changes nothing.
TEST(TitleButtons, SecondButtonAfterAChoiceChangesNothing) {
    auto s = settled_title();
    auto* start = s->world().first<title_button>();
    auto* option = s->world().first<title_option>();
    s->tap(0, start->x, start->y);
    s->frame();
    EXPECT_EQ(titletest::screen(*s)->flag, 1);
    EXPECT_EQ(s->world().count<title_button>(), 0);
    EXPECT_EQ(s->world().count<lazer_point>(), 400);
    s->tap(0, option->x, option->y);
    s->frame();
    EXPECT_EQ(titletest::screen(*s)->flag, 1);
    EXPECT_TRUE(option->alive());
    EXPECT_EQ(option->flag(), 2);
    EXPECT_EQ(s->world().count<lazer_point>(), 400);
    s->frame(140);
    EXPECT_EQ(s->world().screen(), rSelect);
}

// Whatever was chosen, the switch comes 141 counted frames after the choice; the bars, the
// music fade run on the way.
TEST(TitleLeave, SwitchesAfter141CountedFrames) {
    struct Case {
        bool start;
        pf::ScreenId to;
    };
    for (const Case c : {Case{true, rSelect}, Case{false, rOption}}) {
        SCOPED_TRACE(c.to);
        auto s = settled_title();
        title_screen* title = titletest::screen(*s);
        ASSERT_TRUE(pf::audio_is_playing(title->bgm));
        pf::Object* button = c.start ? static_cast<pf::Object*>(s->world().first<title_button>())
                                     : s->world().first<title_option>();
        s->tap(0, button->x, button->y);
        s->frame();
        ASSERT_EQ(title->flag, c.start ? 1 : 2);
        ASSERT_EQ(title->timer, 0);
        s->frame(60);
        EXPECT_EQ(s->world().count<title_fadenaname>(), 20);
        s->frame(50);  // timer 110: the music is fading
        EXPECT_LT(pf::audio_gain(title->bgm), 1.0);
        const pf::SoundHandle bgm = title->bgm;
        s->frame(30);  // timer 140
        EXPECT_EQ(s->world().screen(), rTitle);
        s->frame();
        EXPECT_EQ(s->world().screen(), c.to);
        EXPECT_FALSE(pf::audio_is_playing(bgm));
        EXPECT_EQ(s->world().count<title_screen>(), 0);
    }
}

}  // namespace
