#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

// A catalogue of the test's own, drawn with the game's art.
void add_art(const TempData& data) {
    std::filesystem::create_directory_symlink(TESSORIA_DATA_DIR "/sprites", data.dir() + "/sprites");
}

std::vector<DrawCall> draws_of(const pf::headless::Session& s, const std::string& image) {
    std::vector<DrawCall> out;
    for (const DrawCall& c : s.draws())
        if (c.image == image) out.push_back(c);
    return out;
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

// Frame 1 ready (flickering), 2 pressed, 0 without a chart. The pressed look follows pointer 0
// held strictly inside its own area, which lies 20 pixels below the area that starts the play.
TEST_F(SelectDrawTest, TheStartButtonShowsReadyPressedOrUnavailableAndPressesStrictlyInsideItsArea) {
    TempData data({song_line(10001, "first", "<E:2><N:0><H:8><U:12>"), song_line(10002, "second")});
    add_art(data);
    auto s = start_select(data.dir());
    const select_screen& sc = *screen(*s);
    s->frame(30);
    tap_row(*s, 0);
    tap_row(*s, 0);
    s->frame(300);  // the panel's slide has come to rest, so the edges stand still
    const double rest = sc.dif_x;
    s->frame();
    ASSERT_EQ(sc.dif_x, rest);
    ASSERT_NEAR(rest, 720, 1e-9);
    const double left = 1920 - sc.dif_x, right = 2640 - sc.dif_x, top = 790, bottom = 930;

    const auto start_frame = [&] {
        const std::vector<DrawCall> d = draws_of(*s, "select_start");
        EXPECT_EQ(d.size(), 1u);
        if (d.empty()) return -1;
        EXPECT_DOUBLE_EQ(d[0].x, 2280 - sc.dif_x);
        EXPECT_EQ(d[0].y, 860);
        if (d[0].frame == 1)
            EXPECT_TRUE(d[0].alpha == 0.7 || d[0].alpha == 0.8) << d[0].alpha;
        else
            EXPECT_EQ(d[0].alpha, 1);
        return d[0].frame;
    };
    s->frame();
    EXPECT_EQ(start_frame(), 1);

    struct Case {
        double x, y;
        int frame;
    };
    const Case cases[] = {
        {1500, 860, 2},       {left, 860, 1},      {left + 1, 860, 2}, {right, 860, 1},
        {right - 1, 860, 2},  {1500, top, 1},      {1500, top + 1, 2}, {1500, bottom, 1},
        {1500, bottom - 1, 2},
        {1500, 780, 1},  // inside the area that starts the play, above the one that looks pressed
        {1500, 920, 2},  // below the area that starts the play, still pressed-looking
    };
    s->pointer_down(0, cases[0].x, cases[0].y);
    for (const Case& c : cases) {
        s->pointer_move(0, c.x, c.y);
        s->frame();
        EXPECT_EQ(start_frame(), c.frame) << "pointer 0 held at " << c.x << ", " << c.y;
    }
    s->pointer_up(0, 500, 60);
    s->frame();
    s->pointer_down(1, 1500, 860);  // another finger does not press it
    s->frame();
    EXPECT_EQ(start_frame(), 1);
    s->pointer_up(1, 500, 60);

    gs().SONG_HARD = 1;  // no Normal chart: unavailable, held or not
    s->frame();
    EXPECT_EQ(start_frame(), 0);
    s->pointer_down(0, 1500, 860);
    s->frame();
    EXPECT_EQ(start_frame(), 0);
    s->pointer_up(0, 1500, 860);
    s->frame();
    EXPECT_EQ(sc.startflag, 0);

    gs().SONG_HARD = 2;
    s->tap(0, 1500, 830);
    s->frame();
    ASSERT_EQ(sc.startflag, 1);
    EXPECT_TRUE(draws_of(*s, "select_start").empty()) << "not drawn once started";
}

// A tab's choice is drawn in the very frame of its release, in the level of every visible row.
TEST_F(SelectDrawTest, ATabChoiceShowsAtOnceInEveryVisibleRowsLevel) {
    std::vector<std::string> lines;
    const auto level = [](int row, int hard) { return 1 + row + 20 * hard; };
    for (int i = 0; i < 9; ++i) {
        std::string levels;
        for (int d = 0; d < 4; ++d) levels += "<" + std::string(1, "ENHU"[d]) + ":" + std::to_string(level(i, d)) + ">";
        lines.push_back(song_line(20000 + i, "song" + std::to_string(i), levels));
    }
    TempData data(lines);
    add_art(data);
    auto s = start_select(data.dir());
    const select_screen& sc = *screen(*s);
    s->frame(100);
    for (const int tab : {2, 3, 1, 0}) {
        tap(*s, 1200 + 150 * (tab + 1), 1040);
        ASSERT_EQ(gs().SONG_HARD, tab);
        int rows = 0;
        for (const DrawCall& c : draws_of(*s, "select_number_ultra")) {
            if (c.xscale != 0.8) continue;  // the speed's digits
            const int row = static_cast<int>(std::lround((c.y - 60 - 120 + sc.list_y) / 120));
            EXPECT_EQ(c.frame, level(row, tab)) << "row " << row << " after the tab " << tab;
            ++rows;
        }
        EXPECT_EQ(rows, 7) << "tab " << tab;
    }
}

// A song on its way shows how far at the right of its row, with a line along the row's foot;
// one that failed says so; the texts follow the language.
TEST_F(SelectDrawTest, ASongsDownloadShowsWhereTheSongIs) {
    using State = pf::Content::State;
    TempData data(songs(3));
    add_art(data);
    auto s = start_select(data.dir());
    const select_screen& sc = *screen(*s);
    gs().LANGUAGE = Language::en;
    s->set_content("song:song1", {State::fetching, 0.425});
    s->frame(100);
    const DrawCall* line = text_drawn(*s, "Downloading 42%");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->halign, pf::HAlign::Right);
    EXPECT_EQ(line->x, 1896);
    EXPECT_EQ(line->y, 120 - sc.list_y + 120 + 76);  // in row 1
    const auto foot = std::count_if(s->draws().begin(), s->draws().end(), [&](const DrawCall& c) {
        return c.image == "lazer_w1" && c.y == 120 - sc.list_y + 120 + 116;
    });
    EXPECT_EQ(foot, 1);
    EXPECT_EQ(text_drawn(*s, "Downloading 0%"), nullptr) << "rows that are here say nothing";

    s->set_content("song:song1", {State::failed, 0});
    gs().LANGUAGE = Language::ja;
    s->frame();
    EXPECT_NE(text_drawn(*s, "ダウンロードできません — タップで再試行"), nullptr);
    gs().LANGUAGE = Language::zh;
    s->set_content("song:song1", {State::fetching, 1});
    s->frame();
    EXPECT_NE(text_drawn(*s, "下载中 100%"), nullptr);
}

// The song pictures come after the rest of the screen's files (the browser): until they are here
// the selected song's picture is not drawn, nor its file read, and it is drawn once they are.
TEST_F(SelectDrawTest, TheSongsPictureWaitsForThePicturesFiles) {
    auto s = start_select();
    using State = pf::Content::State;
    for (const pf::Content c : {pf::Content{State::fetching, 0.5}, pf::Content{State::failed, 0}}) {
        s->set_content("pictures", c);
        s->world().goto_screen(rSelect);
        s->frame(2);
        tap_row(*s, 0);
        s->frame(150);
        EXPECT_TRUE(draws_of(*s, "songimage").empty()) << int(c.state);
        EXPECT_NE(text_drawn(*s, "■ BPM : " + screen(*s)->songs[0].song_bpm), nullptr) << "the rest of the facts stands";
    }
    // Each screen asked for them as it opened (three times), and the tap after the failure again.
    EXPECT_EQ(std::count(s->content_wanted().begin(), s->content_wanted().end(), "pictures"), 4);
    s->set_content("pictures", {});
    s->frame();
    const std::vector<DrawCall> pictures = draws_of(*s, "songimage");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].x, 210);
    EXPECT_EQ(pictures[0].frame, 0);
}
