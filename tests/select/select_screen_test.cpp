#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio.h"
#include "select_fixture.h"
#include "select/select_button_back.h"
#include "title/lazer.h"

using namespace selecttest;

namespace {
constexpr double kX = 1200;  // inside the list while the panel is closed
constexpr double kStartX = 1500, kStartY = 830;  // inside the start button's area

struct SelectTest : ::testing::Test {
    void SetUp() override { reset_game_state(); }
};

// A drag up by `pixels` in one frame, then a release another `pixels` higher.
void throw_list(pf::headless::Session& s, double pixels) {
    select_screen& sc = *screen(s);
    s.pointer_down(0, kX, 700);
    s.frame();
    s.pointer_move(0, kX, 700 - pixels);
    s.frame();
    EXPECT_EQ(sc.list_y, sc.list_ym);  // a drag follows the finger one to one
    s.pointer_up(0, kX, 700 - 2 * pixels);
    s.frame();
}

// Lets a list shorter than the screen settle against the bottom bar, selects a row and taps it
// again; then lets the panel slide fully in.
void open_panel(pf::headless::Session& s, int row) {
    s.frame(30);
    tap_row(s, row);
    tap_row(s, row);
    s.frame(60);
}
}  // namespace

TEST_F(SelectTest, AFlingOfThirtyPixelsCarriesTheListAsFarAsItsSpeedLasts) {
    TempData data(songs(40));
    auto s = start_select(data.dir());
    s->frame();
    select_screen& sc = *screen(*s);
    throw_list(*s, 30);
    EXPECT_EQ(sc.list_ym, 90);  // the release's first step is doubled
    const double steps[] = {30, 29.5, 29, 28.5};
    for (double step : steps) {
        const double before = sc.list_ym;
        s->frame();
        EXPECT_DOUBLE_EQ(sc.list_ym - before, step);
    }
    s->frame(80);
    EXPECT_DOUBLE_EQ(sc.list_ym, 30 + 975);
    EXPECT_EQ(sc.list_speed, 0);
    EXPECT_NEAR(sc.list_y, sc.list_ym, 1e-6);
    EXPECT_EQ(sc.select, -1);  // a throw is no tap
}

TEST_F(SelectTest, AFlingStopsAtTheEndOfTheListAndAPressStopsAFling) {
    TempData data(songs(12));
    for (const bool press_again : {false, true}) {
        auto s = start_select(data.dir());
        select_screen& sc = *screen(*s);
        throw_list(*s, 30);
        s->frame(3);
        if (press_again) {
            s->pointer_down(0, kX, 500);
            s->frame();
            EXPECT_EQ(sc.list_speed, 0);
            const double held = sc.list_ym;
            s->frame(10);
            EXPECT_EQ(sc.list_ym, held);
            s->pointer_up(0, kX, 500);
            s->frame(40);
            EXPECT_LT(sc.list_ym, (12 - 7) * 120);
        } else {
            s->frame(80);
            EXPECT_EQ(sc.list_ym, (12 - 7) * 120);  // held at the last row above the bottom bar
        }
    }
}

TEST_F(SelectTest, ARelease9PixelsFromThePressIsATapAnd10IsNot) {
    struct Case {
        double dx, dy;
        bool tap;
    } cases[] = {{9, 0, true}, {0, 9, true}, {-6, -6, true}, {10, 0, false}, {6, 8, false}, {0, -10, false}};
    TempData data(songs(20));
    for (const Case& c : cases) {
        auto s = start_select(data.dir());
        s->frame();
        s->pointer_down(0, kX, 400);
        s->frame();
        s->pointer_up(0, kX + c.dx, 400 + c.dy);
        s->frame();
        EXPECT_EQ(screen(*s)->select, c.tap ? 2 : -1) << c.dx << "," << c.dy;
    }
}

TEST_F(SelectTest, TheFirstTapSelectsAndStartsThePreviewTheSecondOpensThePanel) {
    auto s = start_select();  // the build's own songs, with their music
    select_screen& sc = *screen(*s);
    ASSERT_GE(sc.song_num, 2);
    tap_row(*s, 1);
    ASSERT_EQ(sc.select, 1);
    EXPECT_EQ(sc.dif_switch, 0);
    EXPECT_TRUE(pf::audio_stream_ok(sc.bgm));
    const double preview = sc.songs[1].song_preview;
    const double first = pf::audio_position(sc.bgm_play);
    EXPECT_NEAR(first, preview, 0.1);
    const double gain = pf::audio_gain(sc.bgm_play);
    EXPECT_LT(gain, 0.1);  // rising from silence
    s->frame(30);
    EXPECT_GT(pf::audio_position(sc.bgm_play), first + 0.3);
    EXPECT_GT(pf::audio_gain(sc.bgm_play), gain);
    s->frame(40);
    EXPECT_DOUBLE_EQ(pf::audio_gain(sc.bgm_play), 1);

    // A tap on another row cuts the preview and starts the other one.
    const pf::SoundHandle old = sc.bgm_play;
    tap_row(*s, 0);
    EXPECT_EQ(sc.select, 0);
    EXPECT_FALSE(pf::audio_is_playing(old));
    EXPECT_NEAR(pf::audio_position(sc.bgm_play), sc.songs[0].song_preview, 0.1);
    EXPECT_EQ(sc.info_timer, 1);

    tap_row(*s, 0);
    EXPECT_EQ(sc.dif_switch, 1);
    s->frame(60);
    EXPECT_NEAR(sc.dif_x, 720, 0.01);
    EXPECT_NEAR(sc.list_y, -360, 0.01);  // row 0 centred on the middle line
    // The list no longer answers.
    tap_row(*s, 0);
    EXPECT_EQ(sc.select, 0);
}

TEST_F(SelectTest, ASongWithoutMusicHasASilentPreviewAndStillStarts) {
    TempData data(songs(3));
    auto s = start_select(data.dir());
    select_screen& sc = *screen(*s);
    open_panel(*s, 1);
    EXPECT_FALSE(pf::audio_stream_ok(sc.bgm));
    tap(*s, kStartX, kStartY);
    EXPECT_EQ(sc.startflag, 1);
    EXPECT_EQ(gs().SONG_KEYWORD, "song1");
}

TEST_F(SelectTest, TapsOutsideTheCatalogueSelectNothing) {
    TempData data(songs(2));
    auto s = start_select(data.dir());
    s->frame(20);
    select_screen& sc = *screen(*s);
    EXPECT_NEAR(sc.list_y, -600, 0.01);  // a short list rests against the bottom bar
    tap(*s, kX, 300);
    tap(*s, kX, 500);
    EXPECT_EQ(sc.select, -1);
    tap_row(*s, 1);
    EXPECT_EQ(sc.select, 1);
}

TEST_F(SelectTest, TheBackButtonClosesThePanelFirstThenLeavesForTheTitle) {
    TempData data(songs(5));
    auto s = start_select(data.dir());
    s->frame(160);  // the back button is made at 100 and slides in
    select_screen& sc = *screen(*s);
    open_panel(*s, 2);
    ASSERT_EQ(sc.dif_switch, 1);
    const double y = 1080 - 60;
    tap(*s, 160, y);
    EXPECT_EQ(sc.dif_switch, 0);
    EXPECT_EQ(sc.backflag, 0);
    EXPECT_EQ(s->world().count<select_button_back>(), 1);
    tap(*s, 160, y);
    EXPECT_EQ(sc.backflag, 1);
    s->frame();
    EXPECT_EQ(s->world().count<select_button_back>(), 0);
    EXPECT_EQ(s->world().count<lazer_point>(), 300);
    s->frame(68);
    ASSERT_EQ(s->world().screen(), rSelect);
    EXPECT_EQ(sc.backtimer, 69);
    s->frame();
    EXPECT_EQ(s->world().screen(), rTitle);
    EXPECT_EQ(s->world().count<ScreenMark>(), 1);
}

TEST_F(SelectTest, AStartOnALevelZeroChartDoesNothingAndOnAChartStartsThePlay) {
    TempData data({song_line(10001, "first"), song_line(10002, "second", "<E:2><N:5><H:8.5><U:0>")});
    auto s = start_select(data.dir());
    select_screen& sc = *screen(*s);
    gs().SONG_HARD = 3;
    open_panel(*s, 1);
    tap(*s, kStartX, kStartY);
    s->frame(10);
    EXPECT_EQ(sc.startflag, 0);
    EXPECT_EQ(s->world().count<lazer_point>(), 0);
    EXPECT_EQ(gs().SONG_ID, 0);

    tap(*s, 1200 + 150 * 3, 1040);  // the Hard tab
    EXPECT_EQ(gs().SONG_HARD, 2);
    tap(*s, kStartX, kStartY);
    EXPECT_EQ(sc.startflag, 1);
    EXPECT_EQ(s->world().count<lazer_point>(), 320);
    const GameState& g = gs();
    EXPECT_EQ(g.SONG_ID, 10002);
    EXPECT_EQ(g.SONG_NAME, "Song 10002");
    EXPECT_EQ(g.SONG_ARTIST, "Artist");
    EXPECT_EQ(g.SONG_KEYWORD, "second");
    EXPECT_EQ(g.SONG_LENGTH, 100);
    EXPECT_EQ(g.SONG_RANK, 9);
    EXPECT_NEAR(pf::audio_gain(sc.bgm_play), 1, 0.05);  // fading out over a second

    // Another start while starting writes nothing again.
    gs().SONG_HARD = 0;
    tap(*s, kStartX, kStartY);
    EXPECT_EQ(g.SONG_RANK, 9);

    s->frame(97);
    ASSERT_EQ(s->world().screen(), rSelect);
    EXPECT_EQ(sc.starttimer, 99);
    s->frame();
    EXPECT_EQ(s->world().screen(), rGame);
}

TEST_F(SelectTest, SpeedButtonsKeepTheSpeedWithinOneToSixteen) {
    struct Case {
        double speed;
        double x;
        double after;
    } cases[] = {{3, 1800, 4}, {16, 1800, 16}, {0, 1800, 1}, {3, 1320, 2}, {1, 1320, 1}, {0, 1320, 0}};
    TempData data(songs(3));
    auto s = start_select(data.dir());
    open_panel(*s, 0);
    for (const Case& c : cases) {
        gs().SPEED = c.speed;
        tap(*s, c.x, 200);
        EXPECT_EQ(gs().SPEED, c.after) << c.speed << " at " << c.x;
    }
}

TEST_F(SelectTest, PanelButtonsAndTabsChooseTheDifficultyAndRaiseTheirTab) {
    TempData data(songs(3));
    auto s = start_select(data.dir());
    select_screen& sc = *screen(*s);
    open_panel(*s, 0);
    // Easy, Normal, Hard, Ultra squares around (1440 or 1680, 420 or 660).
    const double centres[4][2] = {{1440, 420}, {1680, 420}, {1440, 660}, {1680, 660}};
    for (int d : {3, 1, 2, 0}) {
        tap(*s, centres[d][0] + 100, centres[d][1] - 100);
        EXPECT_EQ(gs().SONG_HARD, d);
    }
    tap(*s, 1200 + 150 * 4, 1079);
    EXPECT_EQ(gs().SONG_HARD, 3);
    s->frame(60);
    EXPECT_NEAR(sc.song_hard_y[3], 1080 - 50, 0.01);
    EXPECT_NEAR(sc.song_hard_y[0], 1080 - 20, 0.01);
}

TEST_F(SelectTest, TheSegmentsAroundThePictureStandOnTheSquareAndSlideWithThePanel) {
    TempData data(songs(3));
    auto s = start_select(data.dir());
    s->frame(110);  // launched from frame 50 to 75, each standing 30 frames later
    const auto vertical = s->world().all<select_lazer_h400>();
    const auto horizontal = s->world().all<select_lazer_w400>();
    const auto diagonal = s->world().all<select_lazer_u128>();
    ASSERT_EQ(vertical.size(), 2u);
    ASSERT_EQ(horizontal.size(), 2u);
    ASSERT_EQ(diagonal.size(), 2u);
    EXPECT_EQ(vertical[0]->x, 210);
    EXPECT_EQ(vertical[1]->x, 510);
    EXPECT_EQ(horizontal[0]->y, 250);
    EXPECT_EQ(horizontal[1]->y, 550);
    EXPECT_EQ(diagonal[0]->x, 210);
    EXPECT_EQ(diagonal[1]->y, 550);
    open_panel(*s, 0);
    EXPECT_NEAR(vertical[1]->x, 510 - 720, 0.01);
    EXPECT_NEAR(horizontal[0]->x, 360 - 720, 0.01);
}

// In the browser a song's files come the first time it is wanted: the preview waits for them,
// START does nothing until they are here, and after a failure each tap asks again.
TEST_F(SelectTest, ASongWhoseFilesAreNotHerePreviewsAndStartsOnlyOnceTheyHaveCome) {
    using State = pf::Content::State;
    TempData data(songs(3));
    auto s = start_select(data.dir());
    select_screen& sc = *screen(*s);
    s->set_content("song:song1", {State::absent, 0});
    s->frame(30);
    tap_row(*s, 1);
    ASSERT_EQ(sc.select, 1);
    EXPECT_EQ(sc.bgm, pf::kNone);
    EXPECT_TRUE(sc.preview_waiting);
    ASSERT_FALSE(s->content_wanted().empty());
    EXPECT_EQ(s->content_wanted().back(), "song:song1");

    s->set_content("song:song1", {State::fetching, 0.3});
    tap_row(*s, 1);
    s->frame(60);
    ASSERT_EQ(sc.dif_switch, 1);
    tap(*s, kStartX, kStartY);
    EXPECT_EQ(sc.startflag, 0);
    EXPECT_EQ(sc.bgm, pf::kNone);

    s->set_content("song:song1", {State::failed, 0});
    const auto asked = s->content_wanted().size();
    s->frame(30);
    EXPECT_EQ(s->content_wanted().size(), asked);  // nothing asks again by itself
    tap(*s, kStartX, kStartY);
    EXPECT_EQ(sc.startflag, 0);
    EXPECT_EQ(s->content_wanted().size(), asked + 1);

    s->set_content("song:song1", {});
    s->frame();
    EXPECT_FALSE(sc.preview_waiting);
    EXPECT_NE(sc.bgm_play, pf::kNone);
    tap(*s, kStartX, kStartY);
    EXPECT_EQ(sc.startflag, 1);
    EXPECT_EQ(gs().SONG_KEYWORD, "song1");
}

// A preview that waits belongs to the song selected: another row's files coming start nothing.
TEST_F(SelectTest, AWaitingPreviewFollowsTheSelection) {
    using State = pf::Content::State;
    TempData data(songs(3));
    auto s = start_select(data.dir());
    select_screen& sc = *screen(*s);
    s->set_content("song:song0", {State::fetching, 0.5});
    s->set_content("song:song2", {State::fetching, 0.5});
    s->frame(30);
    tap_row(*s, 0);
    tap_row(*s, 2);
    s->set_content("song:song0", {});
    s->frame(5);
    EXPECT_EQ(sc.bgm, pf::kNone);
    s->set_content("song:song2", {});
    s->frame();
    EXPECT_NE(sc.bgm_play, pf::kNone);
}

// The preview stops while the app is away and plays on from there once it is back.
TEST_F(SelectTest, ThePreviewStopsWhileTheAppIsAwayAndPlaysOnWhenItIsBack) {
    auto s = start_select();  // the build's own songs, with their music
    select_screen& sc = *screen(*s);
    tap_row(*s, 1);
    s->frame(30);
    s->set_away(true);
    s->frame();
    EXPECT_TRUE(pf::audio_is_paused(sc.bgm_play));
    const double stopped = pf::audio_position(sc.bgm_play);
    s->frame(120);
    EXPECT_TRUE(pf::audio_is_paused(sc.bgm_play));
    EXPECT_EQ(pf::audio_position(sc.bgm_play), stopped);
    s->set_away(false);
    s->frame();
    EXPECT_FALSE(pf::audio_is_paused(sc.bgm_play));
    s->frame(30);
    EXPECT_NEAR(pf::audio_position(sc.bgm_play), stopped + 31.0 / 60, 0.02);
    EXPECT_EQ(sc.select, 1);
}
