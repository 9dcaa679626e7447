/*
 * Tests the options screen as a whole: scrolling and opening rows, redrawing after a language
 * change, the player data page, the data reset, and leaving with or without a save. Input goes in
 * as pointer events, and results are read from the screen object, the texts of the last frame, the
 * save file and the ScreenMark of the screen that follows. Many checks sit on an exact frame, so
 * the number of frames run before each tap is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "options/option_texts.h"
#include "options_fixture.h"
#include "platform/storage.h"
#include "state/save_data.h"

using namespace optionstest;

namespace {
struct OptionScreen : ::testing::Test {
    // The tests count on the defaults this restores, such as speed 3, three for the lines setting
    // and the middle difficulty.
    void SetUp() override { reset_game_state(); }
};

// Works only once the back button has slid into place, which is why callers run 150 frames first.
// With an item open the tap closes it; otherwise it starts the leave.
void tap_back(pf::headless::Session& s) {
    s.tap(0, 160, pf::screen_h() - 60);
    s.frame();
}
}  // namespace

TEST_F(OptionScreen, AThrowScrollsTheListToItsEndWithoutOpeningAnItem) {
    auto s = start_options();
    option_screen& sc = *screen(*s);
    s->pointer_down(0, 700, 800);
    s->frame();
    s->pointer_move(0, 700, 770);
    s->frame();
    EXPECT_EQ(sc.list_y, sc.list_ym);  // a drag follows the finger one to one
    EXPECT_EQ(sc.list_ym, 30);
    s->pointer_up(0, 700, 740);
    s->frame();
    // The last 30 pixels of the drag count twice: 30 + 2 * 30 = 90.
    EXPECT_EQ(sc.list_ym, 90);  // the release's first step is doubled
    const double before = sc.list_ym;
    s->frame();
    EXPECT_EQ(sc.list_ym - before, 30);
    EXPECT_EQ(sc.list_speed, 29.5);  // the fling slows by 0.5 a frame
    // The fling's steps of 30, 29.5, 29 and so on add up to 915, more than the 750 left from 90 to
    // the end, so it is the list's limit that stops it at 840.
    s->frame(120);
    EXPECT_EQ(sc.list_ym, (14 - 7) * 120);  // fourteen rows, seven fit between the bars
    EXPECT_NEAR(sc.list_y, sc.list_ym, 1e-6);
    EXPECT_EQ(sc.select, -1);
}

TEST_F(OptionScreen, OnlyAReleaseWithinTenPixelsOfThePressOpensTheItemUnderIt) {
    // Both releases, at y 429 and 430, are still inside row 2, which spans 360 to 480, so only the
    // distance moved can make the difference.
    for (const double moved : {9.0, 10.0}) {
        auto s = start_options();
        option_screen& sc = *screen(*s);
        s->pointer_down(0, 700, 420);
        s->frame();
        s->pointer_up(0, 700, 420 + moved);
        s->frame();
        EXPECT_EQ(sc.select, moved < 10 ? 2 : -1) << moved;
        if (moved < 10) {
            s->frame(10);
            EXPECT_NEAR(sc.list_y, 240, 1);  // the open item's row rises to the top row
            // The frame of the release counts as the first, and the ten after it make 11.
            EXPECT_EQ(sc.select_timeline, 11);
        }
    }
}

TEST_F(OptionScreen, OnAScreenTallerThanTheListATapAboveItsFirstRowOpensNothing) {
    auto s = start_options(2400);
    ASSERT_EQ(pf::screen_h(), 2400);
    option_screen& sc = *screen(*s);
    s->frame(30);
    // The bars leave 2400 - 240 = 2160 pixels and the rows take 14 * 120 = 1680, so the list rests
    // 480 lower and row 0 spans y 600 to 720.
    EXPECT_NEAR(sc.list_y, -480, 1e-3);  // the fourteen rows rest against the bottom bar
    // This lies at (540 - 600) / 120 = -0.5 rows, which a plain cut toward zero would turn into
    // row 0.
    press_release(*s, 700, 540);         // 60 px above row 0
    EXPECT_EQ(sc.select, -1);
    press_release(*s, 700, 660);
    EXPECT_EQ(sc.select, 0);
}

TEST_F(OptionScreen, ALanguageChangeShowsInEveryTextOfTheNextDrawing) {
    gs().LANGUAGE = Language::ja;
    auto s = start_options(1440);  // all ten rows fit
    s->frame(150);
    EXPECT_TRUE(drew(*s, std::string("■ ") + text_list[0][0]));
    EXPECT_TRUE(drew(*s, text_title[0]));
    open_item(*s, 7);
    s->frame(60);
    s->tap(0, centre_x() + 480, 420);
    s->frame();
    // The list is on its way back from the open item: rows 3 to 9 show in this drawing.
    EXPECT_TRUE(drew(*s, "GAME SETTING"));
    EXPECT_FALSE(drew(*s, text_title[0]));
    EXPECT_TRUE(drew(*s, "ENGLISH"));  // the language item's value
    // The old language must be gone from all ten rows, but the new one can be asked only of the
    // rows in view at this moment.
    for (int i = 0; i < kHighResItem; ++i) {
        if (i >= 3) {
            EXPECT_TRUE(drew(*s, std::string("■ ") + text_list[2][i])) << i;
        }
        EXPECT_FALSE(drew(*s, std::string("■ ") + text_list[0][i])) << i;
    }
    s->frame(30);
    for (int i = 0; i < kHighResItem; ++i) EXPECT_TRUE(drew(*s, std::string("■ ") + text_list[2][i])) << i;
    EXPECT_TRUE(drew(*s, "VERY NORMAL"));  // the game difficulty's value
}

TEST_F(OptionScreen, ThePlayerDataPageShowsTheRecordAsItWasOnEntry) {
    GameState& g = gs();
    g.LANGUAGE = Language::ja;
    g.PLAYERNAME = "Pell";
    g.START_TIME = 20260305;
    g.ALL_TIME = 3723;
    g.PLAY_TIMES = 7;
    auto s = start_options();
    // Changed after the screen was built, so a page that read the live value would show 2 hours,
    // the text refused below.
    g.ALL_TIME = 7200;  // counted on while the screen is open
    open_item(*s, 8);
    s->frame(70);
    EXPECT_TRUE(drew(*s, "Pell"));
    EXPECT_TRUE(drew(*s, "2026 年 3 月 5 日"));
    EXPECT_TRUE(drew(*s, "1 時間 2 分 3 秒"));
    EXPECT_TRUE(drew(*s, "7 回"));
    EXPECT_FALSE(drew(*s, "2 時間 0 分 0 秒"));
}

TEST_F(OptionScreen, TheDataResetDoesNothingUntilTheItemHasBeenOpen301FramesThenDeletesAndRestarts) {
    auto s = start_options();
    // The reset needs a file to delete, or its absence at the end would prove nothing.
    save_data();
    ASSERT_TRUE(pf::file_exists(savedata_path()));
    open_item(*s, 9);
    option_screen& sc = *screen(*s);
    ASSERT_EQ(sc.select, 9);
    while (sc.select_timeline < 300) s->frame();
    // Sent with the count at 300, this tap must be ignored; the same tap one frame later goes
    // through.
    s->tap(0, centre_x(), 700);
    s->frame();
    EXPECT_TRUE(pf::file_exists(savedata_path()));
    // A restart would have destroyed the screen, so this must hold before sc is read again.
    ASSERT_EQ(screen(*s), &sc);
    EXPECT_EQ(sc.select, 9);
    s->tap(0, centre_x(), 700);
    s->frame();
    EXPECT_FALSE(pf::file_exists(savedata_path()));
    EXPECT_EQ(screen(*s), nullptr);
    const auto* mark = s->world().first<ScreenMark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->id, rInit);
}

TEST_F(OptionScreen, LeavingByTheBackButtonWritesTheSaveFileAndGoesToTheTitle) {
    auto s = start_options();
    s->frame(150);
    open_item(*s, 2);
    s->frame(40);
    press_release(*s, centre_x() + 540, 420);  // speed 3 to 4
    tap_back(*s);  // closes the item
    tap_back(*s);  // starts the leave
    // tap_back has run one frame of the leave, so the screen must still stand after these 69 and
    // go on the next.
    s->frame(69);
    EXPECT_FALSE(pf::file_exists(savedata_path()));
    ASSERT_NE(screen(*s), nullptr);
    s->frame();
    ASSERT_TRUE(pf::file_exists(savedata_path()));
    // The fallback of 0 makes a missing key fail here instead of passing as a speed.
    EXPECT_EQ(pf::IniFile(savedata_path()).read_real("player", "speed", 0), 4);
    EXPECT_EQ(screen(*s), nullptr);
    EXPECT_EQ(s->world().first<ScreenMark>()->id, rTitle);
}

TEST_F(OptionScreen, ChangesAreNotWrittenWhileTheScreenStaysOrIsLeftOtherwise) {
    auto s = start_options();
    open_item(*s, 4);
    s->frame(40);
    press_release(*s, centre_x() - 540, 420);
    EXPECT_EQ(gs().RAIL_NUMBER, 2);
    s->frame(300);
    EXPECT_FALSE(pf::file_exists(savedata_path()));
    // Goes to the title directly, without the back button's leave, which is the path that writes
    // the file.
    s->world().goto_screen(rTitle);
    s->frame(2);
    EXPECT_EQ(screen(*s), nullptr);
    EXPECT_FALSE(pf::file_exists(savedata_path()));
}

TEST_F(OptionScreen, TheLeaveFadesTheOverlayToBlackFromItsEleventhFrame) {
    auto s = start_options();
    s->frame(150);
    tap_back(*s);
    // Returns -1 when the overlay is not drawn, which keeps that apart from one drawn with alpha
    // 0. It reads the draws of the latest frame at each call.
    const auto overlay_fade = [&]() -> double {
        for (const auto& call : s->draws())
            if (call.overlay && call.image == "fade_black") return call.alpha;
        return -1;
    };
    s->frame(10);  // backtimer 10
    EXPECT_EQ(overlay_fade(), -1);
    s->frame(30);  // backtimer 40
    // Half black at 40 fits a rise of 1/60 a frame from 10, which would be full at 70, when the
    // screen is left.
    EXPECT_NEAR(overlay_fade(), 0.5, 1e-9);
}
