#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/draw.h"
#include "play/effect_pools.h"
#include "play/pause_menu.h"
#include "play_fixture.h"

using namespace play;
using playtest::ChartNote;
using playtest::TempData;

namespace {

// Runs frames until the play screen is gone (a switch happened); returns the frames run.
int run_to_switch(pf::headless::Session& s, int limit) {
    for (int n = 1; n <= limit; ++n) {
        s.frame();
        if (!playtest::screen(s)) return n;
    }
    return -1;
}

bool on_screen(pf::headless::Session& s, pf::ScreenId id) {
    const auto* mark = s.world().first<playtest::ScreenMark>();
    return mark && mark->id == id;
}

const std::vector<ChartNote> kShortChart = {
    {0.5, 5, 7, 2, 1}, {0.75, 1, 3, 2, 2}, {1.0, 5, 7, 2, 3}, {1.5, 7, 9, 2, 4, 3}, {2.0, 6, 7, 2, 5, 4}, {2.25, 1, 10, 1, 6},
};

}  // namespace

TEST(GameScreen, TheMusicStartsInThe200thUpdateAndNothingIsJudgedBefore) {
    TempData data;
    data.write_chart("song", 1, {{0.05, 5, 7, 2, 1}, {30, 5, 7, 2, 2}});
    playtest::reset_settings();
    gs().SONG_KEYWORD = "song";
    gs().SONG_HARD = 1;
    gs().GAME_DIF = 1;
    gs().AUTOPLAY = 1;
    auto s = playtest::start_play(data.dir());
    game_screen* g = playtest::screen(*s);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->st.onpu_cnt, 2);
    EXPECT_EQ(gs().ONPU_CNT, 2);
    EXPECT_EQ(g->st.max_touch, 2);
    EXPECT_TRUE(pf::mode3d());
    s->frame(199);
    EXPECT_EQ(g->st.start_flag, 0);
    EXPECT_EQ(g->st.SHINDO, 0);
    EXPECT_EQ(g->st.bgm_play, pf::kNone);
    EXPECT_EQ(g->st.onpu[0].snd, 1);
    EXPECT_EQ(g->st.onpu[0].result, kPending);
    s->frame();
    EXPECT_EQ(g->st.start_flag, 1);
    EXPECT_TRUE(pf::audio_is_playing(g->st.bgm_play));
    EXPECT_EQ(g->st.onpu[0].snd, 0);
    EXPECT_EQ(g->st.onpu[0].result, kHit);
    // The clock follows the program clock from the start.
    s->frame(60);
    EXPECT_NEAR(g->st.SHINDO, 1000, 1e-6);
}

TEST(GameScreen, AnEmptyOrMissingChartPlaysTwoSilentSecondsAndScoresZero) {
    for (const bool file : {true, false}) {
        TempData data;
        if (file) data.write_chart("empty", 0, {});
        playtest::reset_settings();
        gs().SONG_KEYWORD = "empty";
        gs().SCORE = 55;
        auto s = playtest::start_play(data.dir());
        game_screen* g = playtest::screen(*s);
        EXPECT_EQ(g->st.onpu_cnt, 0) << file;
        EXPECT_EQ(gs().ONPU_CNT, 0) << file;
        s->frame(200 + 110);
        EXPECT_EQ(g->st.fade_flag, 0) << file;
        EXPECT_EQ(g->st.allcombo_flag, 1) << file;
        EXPECT_EQ(gs().SCORE, 0) << file;
        const int frames = run_to_switch(*s, 100);
        EXPECT_GE(frames, 20) << file;
        EXPECT_LE(frames, 40) << file;
        EXPECT_TRUE(on_screen(*s, rResult)) << file;
        EXPECT_FALSE(pf::mode3d()) << file;
        EXPECT_EQ(gs().SCORE, 0) << file;
    }
}

TEST(GameScreen, AutoplayIsAnAllComboExceptInTheTutorial) {
    struct Case {
        double song_id;
        int flag;
    };
    for (const Case c : {Case{42, 2}, Case{kTutorialSongId, 1}}) {
        TempData data;
        data.write_chart("tutorial", 0, kShortChart);
        playtest::reset_settings();
        gs().SONG_ID = c.song_id;
        gs().AUTOPLAY = 1;
        auto s = playtest::start_play(data.dir());
        game_screen* g = playtest::screen(*s);
        int decided_at = -1;
        for (int n = 1; n <= 200 + 180 && decided_at < 0; ++n) {
            s->frame();
            if (g->st.allcombo_flag != 0) decided_at = n;
        }
        EXPECT_EQ(g->st.allcombo_flag, c.flag) << c.song_id;
        EXPECT_EQ(gs().HIT, 6);
        EXPECT_EQ(gs().MAXCOMBO, 6);
        EXPECT_DOUBLE_EQ(gs().SCORE, 100);
        // Decided when the last note is hit, about 80 ms before its time at 2.25 s.
        EXPECT_NEAR(decided_at, 200 + 2.17 * 60, 2);
        s->frame(30);
        // The deciding update already counts the banner timer.
        EXPECT_EQ(g->st.allcombo_timer, c.flag == 2 ? 31 : 0);
        EXPECT_GT(run_to_switch(*s, 200), 0);
        EXPECT_TRUE(on_screen(*s, rResult));
    }
}

TEST(GameScreen, LeaveCountdownsSwitchAfter20FramesAndReleaseTheMusicOnce) {
    struct Case {
        const char* name;
        std::vector<int> countdowns;
        bool retry;
    };
    const Case cases[] = {
        {"retry", {game_screen::kLeaveToRetry}, true},
        {"back", {game_screen::kLeaveToSelect}, false},
        {"retry and back in one frame: the first one leaves", {game_screen::kLeaveToRetry, game_screen::kLeaveToSelect}, true},
    };
    for (const Case& c : cases) {
        TempData data;
        data.write_chart("tutorial", 0, kShortChart);
        playtest::reset_settings();
        auto s = playtest::start_play(data.dir());
        game_screen* g = playtest::screen(*s);
        s->frame(230);
        const pf::StreamId music = g->st.bgm;
        const auto serial = g->serial();
        ASSERT_TRUE(pf::audio_is_playing(g->st.bgm_play)) << c.name;
        for (int k : c.countdowns) g->start_leave(k);
        s->frame(19);
        ASSERT_EQ(playtest::screen(*s), g) << c.name;
        EXPECT_DOUBLE_EQ(g->st.fade_timer, 19) << c.name;
        s->frame();
        EXPECT_EQ(pf::audio_stream_length(music), 0) << c.name;  // destroyed
        game_screen* next = playtest::screen(*s);
        if (c.retry) {
            ASSERT_NE(next, nullptr) << c.name;
            EXPECT_NE(next->serial(), serial) << c.name;
            EXPECT_EQ(next->st.timeline, 0) << c.name;
            EXPECT_EQ(next->st.onpu_cnt, 6) << c.name;
            EXPECT_TRUE(pf::mode3d()) << c.name;
            EXPECT_EQ(gs().SPEED_TIMES[3], 2) << c.name;
            EXPECT_EQ(gs().HARD_TIMES[0], 2) << c.name;
            EXPECT_EQ(gs().DIF_TIMES[0], 2) << c.name;
            EXPECT_EQ(gs().song_times(1), 2) << c.name;
            EXPECT_EQ(gs().COMBO, 0) << c.name;
            EXPECT_EQ(gs().MAXCOMBO, 0) << c.name;
        } else {
            EXPECT_EQ(next, nullptr) << c.name;
            EXPECT_TRUE(on_screen(*s, rSelect)) << c.name;
            EXPECT_FALSE(pf::mode3d()) << c.name;
            EXPECT_EQ(gs().SPEED_TIMES[3], 1) << c.name;
        }
    }
}

TEST(GameScreen, TheSongEndDoesNotStartTheResultCountdownDuringABackFade) {
    TempData data;
    data.write_chart("empty", 0, {});
    playtest::reset_settings();
    gs().SONG_KEYWORD = "empty";
    auto s = playtest::start_play(data.dir());
    game_screen* g = playtest::screen(*s);
    s->frame(200 + 115);  // the silent music runs out 120 frames after it starts
    g->start_leave(game_screen::kLeaveToSelect);
    for (int n = 0; n < 19; ++n) {
        s->frame();
        ASSERT_EQ(g->alarm[game_screen::kLeaveToResult], -1) << n;
    }
    s->frame();
    EXPECT_TRUE(on_screen(*s, rSelect));
}

TEST(GameScreen, WhilePausedTheClockHoldsToTheMusicAndNothingIsJudged) {
    TempData data;
    data.write_chart("tutorial", 0, {{2.0, 5, 7, 2, 1}, {4.0, 5, 7, 2, 2}});
    playtest::reset_settings();
    gs().AUTO_RESET = 0;
    auto s = playtest::start_play(data.dir());
    game_screen* g = playtest::screen(*s);
    s->frame(200 + 90);  // 1.5 s into the song
    create_hantei(g->st, 0, kPopupHit);
    g->st.pause = 1;
    pf::audio_pause(g->st.bgm_play);
    s->frame();
    const double held = g->st.SHINDO;
    const popup_slot popup = g->st.ht[0];
    s->frame(120);  // two seconds: the note at 2 s would long be missed
    EXPECT_NEAR(g->st.SHINDO, held, 1e-9);
    EXPECT_EQ(g->st.onpu[0].result, kPending);
    EXPECT_EQ(g->st.ht[0].ht_a, popup.ht_a);
    EXPECT_EQ(g->st.ht[0].ht_y, popup.ht_y);
    g->st.pause = 0;
    pf::audio_resume(g->st.bgm_play);
    s->frame(60);
    EXPECT_NEAR(g->st.SHINDO, held + 1000, 1e-6);
    EXPECT_EQ(g->st.onpu[0].result, kMissed);
}

TEST(GameScreen, TheClockSnapsToTheMusicWhenTheyDriftApart) {
    for (const double auto_reset : {1.0, 0.0}) {
        TempData data;
        data.write_chart("tutorial", 0, {{30, 5, 7, 2, 1}});
        playtest::reset_settings();
        gs().AUTO_RESET = auto_reset;
        gs().OFFSET_GB = -10;
        auto s = playtest::start_play(data.dir());
        game_screen* g = playtest::screen(*s);
        s->frame(200 + 60);
        EXPECT_NEAR(g->st.SHINDO, 1010, 1e-6);
        pf::audio_set_position(g->st.bgm_play, 5.0);
        s->frame();
        const double music = pf::audio_position(g->st.bgm_play) * 1000 + 10;
        ASSERT_GT(music, 5000);
        const double expected = auto_reset == 1 ? music : 1010 + 1000.0 / 60;
        EXPECT_NEAR(g->st.SHINDO, expected, 1e-6) << auto_reset;
        s->frame(60);
        EXPECT_NEAR(g->st.SHINDO, expected + 1000, 1e-6) << auto_reset;
    }
}

// Under the new-touch rule the touch bookkeeping frames the judgement: each device's flag is
// taken before it, so a press or a sideways slide counts in its own update, and its x is kept
// after it, so a finger resting on the lane does not count again. Each touch below comes in the
// last update of its note's window (67 ms late): one update later the note is missed. The first
// note lies far off: every device starts out as if it had hit note 0, so note 0 itself would not
// need a new touch.
TEST(GameScreen, ANewTouchCountsInItsOwnUpdateAndARestingFingerDoesNot) {
    TempData data;
    data.write_chart("tutorial", 0, {{0.5, 1, 0, 1, 1}, {1.0, 1, 7, 2, 2}, {1.5, 1, 7, 2, 3}, {2.0, 1, 7, 2, 4}});
    playtest::reset_settings();
    gs().GAME_DIF = 2;
    auto s = playtest::start_play(data.dir());
    game_screen* g = playtest::screen(*s);
    const double finger_x = playtest::screen_x(-100);  // inside the span of lanes 7 and 8
    s->frame(200 + 63);
    ASSERT_NEAR(g->st.SHINDO, 1050, 1e-6);

    s->pointer_down(1, finger_x, playtest::kLowerY);
    s->frame();
    EXPECT_EQ(g->st.onpu[1].result, kHit) << "the press counts in the update it happens";

    s->frame(123 - 64);  // the finger rests through the next note's window
    ASSERT_NEAR(g->st.SHINDO, 2050, 1e-6);
    EXPECT_EQ(g->st.onpu[2].result, kMissed) << "a resting finger does not hit a note of another time";

    s->pointer_move(1, finger_x + 30, playtest::kLowerY);
    s->frame();
    EXPECT_EQ(g->st.onpu[3].result, kHit) << "the slide counts in the update it happens";
}

// The whole pause path on the play screen: a finger releases on the pause button, the music
// pauses and the song clock holds through the menu and the 61 updates of the count-down, then
// the clock runs on from where it stopped.
TEST(GameScreen, APauseHoldsTheClockThroughTheMenuAndTheCountdownThenItRunsOn) {
    TempData data;
    data.write_chart("tutorial", 0, {{30, 5, 7, 2, 1}});
    playtest::reset_settings();
    auto s = playtest::start_play(data.dir());
    game_screen* g = playtest::screen(*s);
    s->frame(200 + 90);  // 1.5 s into the song: the button works
    s->tap(3, 1820, 100);
    s->frame();
    EXPECT_EQ(g->st.pause, kMenuOpen);
    EXPECT_EQ(gs().PAUSE_TIMES, 1);
    EXPECT_TRUE(pf::audio_is_paused(g->st.bgm_play));
    const double held = g->st.SHINDO;
    s->frame(30);
    EXPECT_NEAR(g->st.SHINDO, held, 1e-9) << "the open menu holds the clock";

    s->tap(3, 960, 360);  // resume
    s->frame();
    EXPECT_EQ(g->st.pause, kResuming);
    for (int n = 2; n <= 60; ++n) {
        s->frame();
        ASSERT_EQ(g->st.pause, kResuming) << "update " << n << " of the count-down";
        ASSERT_NEAR(g->st.SHINDO, held, 1e-9) << "update " << n << " of the count-down";
    }
    EXPECT_TRUE(pf::audio_is_paused(g->st.bgm_play));
    s->frame();
    EXPECT_EQ(g->st.pause, kPlaying);
    EXPECT_FALSE(pf::audio_is_paused(g->st.bgm_play));
    EXPECT_NEAR(g->st.SHINDO, held, 1e-9) << "the count-down's last update still holds";
    s->frame(60);
    EXPECT_NEAR(g->st.SHINDO, held + 1000, 1e-6);
    EXPECT_EQ(gs().PAUSE_TIMES, 1);
}
