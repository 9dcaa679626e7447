#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/draw_log.h"
#include "select_fixture.h"
#include "state/save_data.h"

using namespace selecttest;
using pf::render::DrawCall;

namespace {
struct SelectDrawTest : ::testing::Test {
    void SetUp() override { reset_game_state(); }
};

// Row lines that show (longer than 0) on the row borders of the list.
int row_lines_shown(const pf::headless::Session& s) {
    return static_cast<int>(std::count_if(s.draws().begin(), s.draws().end(), [](const DrawCall& c) {
        return c.image == "lazer_w1" && c.x == 720 && c.xscale > 0 && c.y >= 120 && c.y < 1080;
    }));
}

int row_levels_shown(const pf::headless::Session& s) {
    return static_cast<int>(std::count_if(s.draws().begin(), s.draws().end(), [](const DrawCall& c) {
        return c.image == "select_number_ultra" && c.xscale == 0.8;
    }));
}

const DrawCall* text_drawn(const pf::headless::Session& s, const std::string& text) {
    for (const DrawCall& c : s.draws())
        if (c.kind == DrawCall::Kind::Text && c.text == text && c.color == pf::kWhite) return &c;
    return nullptr;
}
}  // namespace

TEST_F(SelectDrawTest, RowLinesAndRowsAppearOneAfterAnotherTwoFramesApart) {
    auto s = start_select();
    s->frame(20);
    EXPECT_EQ(row_lines_shown(*s), 0);
    s->frame();
    EXPECT_EQ(row_lines_shown(*s), 1);  // line 0 from frame 21
    s->frame(2);
    EXPECT_EQ(row_lines_shown(*s), 2);  // line 1 from frame 23
    s->frame(27);
    EXPECT_EQ(row_levels_shown(*s), 0);
    s->frame();
    EXPECT_EQ(row_levels_shown(*s), 1);  // row 0 from frame 51
    EXPECT_NE(text_drawn(*s, "■"), nullptr);  // its name, one character revealed
    s->frame(40);
    EXPECT_EQ(row_levels_shown(*s), 7);  // of 8: row 7 would stand on the bottom bar
}

TEST_F(SelectDrawTest, TheFactsColumnTypesTheSelectedSongsFacts) {
    auto s = start_select();
    gs().GAME_DIF = 1;
    write_best_score(10001, 0, 1, 3);
    s->world().goto_screen(rSelect);  // a new screen reads the new record
    s->frame(2);
    const select_screen& sc = *screen(*s);
    ASSERT_EQ(sc.songs[0].song_id, 10001);
    tap_row(*s, 0);
    EXPECT_EQ(text_drawn(*s, "■ Best Score : 33.33 %"), nullptr);
    s->frame(150);
    const std::string length = pf::number_text(std::trunc(sc.songs[0].song_length / 60)) + " m " +
                               pf::number_text(std::fmod(sc.songs[0].song_length, 60)) + " s";
    EXPECT_NE(text_drawn(*s, "■ Time : " + length), nullptr);
    const DrawCall* best = text_drawn(*s, "■ Best Score : 33.33 %");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->x, 186);
    EXPECT_EQ(best->y, 800);
    EXPECT_NE(text_drawn(*s, "■ SPEED : 3  ■ AUTOPLAY : OFF"), nullptr);
    const DrawCall* clock = text_drawn(*s, "9:05");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->halign, pf::HAlign::Right);
    EXPECT_EQ(clock->x, 1900);
}

TEST_F(SelectDrawTest, TheOverlayIsBlackTenFramesBeforeThePlayStarts) {
    auto s = start_select();
    select_screen& sc = *screen(*s);
    tap_row(*s, 0);
    tap_row(*s, 0);
    s->frame(60);
    tap(*s, 1500, 830);
    ASSERT_EQ(sc.startflag, 1);
    while (sc.starttimer < 90) s->frame();
    const auto fade = std::find_if(s->draws().begin(), s->draws().end(),
                                   [](const DrawCall& c) { return c.overlay && c.image == "fade_black"; });
    ASSERT_NE(fade, s->draws().end());
    EXPECT_EQ(fade->alpha, 1);
    EXPECT_GE(fade->xscale, 1920 * 100);
}
