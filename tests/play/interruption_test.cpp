// The play when the app is sent away: it pauses into its menu in that very frame, no song time
// passes while it is away (neither when the frames stop, as in a hidden page, nor while they run
// on, as for a desktop window without the focus), and it resumes through the count-down to its
// result. Without AUTO_RESET the clock follows only the program clock while playing, so a pause
// taken after this frame's clock step would let a long gap through: the table runs both.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/input.h"
#include "play/pause_menu.h"
#include "play_fixture.h"

using namespace play;
using playtest::ChartNote;
using playtest::TempData;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// Taps at 1.6 s to 3.6 s every half second, on lanes 7 and 8.
const std::vector<ChartNote> kTaps = {
    {1.6, 1, 7, 2, 1}, {2.1, 1, 7, 2, 2}, {2.6, 1, 7, 2, 3}, {3.1, 1, 7, 2, 4}, {3.6, 1, 7, 2, 5},
};

// A player: puts a finger on the lane in the frame a note is due (within half a frame) and
// lifts it in the next one.
void play_frame(pf::headless::Session& s, game_screen& g) {
    const double x = playtest::screen_x(-100);
    if (pf::pointer(1).held) s.pointer_up(1, x, playtest::kLowerY);
    else if (g.st.pause == kPlaying && !gs().AUTOPLAY)
        for (const chart::onpu& n : g.st.onpu)
            if (n.result == kPending && std::abs(n.ms - (g.st.SHINDO + kFrameMs)) <= kFrameMs / 2)
                s.pointer_down(1, x, playtest::kLowerY);
    s.frame();
}

bool reaches_result(pf::headless::Session& s, int limit) {
    for (int n = 0; n < limit; ++n) {
        game_screen* g = playtest::screen(s);
        if (!g) break;
        play_frame(s, *g);
    }
    const auto* mark = s.world().first<playtest::ScreenMark>();
    return mark && mark->id == rResult;
}

void resume(pf::headless::Session& s) { s.tap(3, 960, 360); }

}  // namespace

TEST(Interruption, APlaySentAwayPausesInThatFrameHoldsItsSongAndResumesToItsResult) {
    struct Case {
        double auto_reset;
        bool frames_stop;  // a hidden page; else a window without the focus, whose frames run on
        double autoplay;
    };
    for (const Case& t : {Case{1, true, 0}, Case{0, true, 0}, Case{1, false, 0}, Case{0, false, 0}, Case{0, true, 1}}) {
        const bool frames_stop = t.frames_stop;
        SCOPED_TRACE(testing::Message() << "AUTO_RESET " << t.auto_reset << (frames_stop ? ", hidden page" : ", window")
                                        << (t.autoplay ? ", autoplay" : ""));
        TempData data;
        data.write_chart("tutorial", 0, kTaps);
        playtest::reset_settings();
        gs().AUTO_RESET = t.auto_reset;
        gs().AUTOPLAY = t.autoplay;
        auto s = playtest::start_play(data.dir());
        gs().SE_ONPU = pf::audio_create_silence(0.5);  // a note sound that lasts
        game_screen* g = playtest::screen(*s);
        s->frame(200 + 90);  // 1.5 s into the song, 100 ms before the first note
        const double before = g->st.SHINDO;
        const pf::SoundHandle note_sound = g->st.note_sounds[0];
        ASSERT_TRUE(pf::audio_is_playing(note_sound)) << "the first note's sound, 120 ms ahead of it";

        if (frames_stop) {
            s->away_for(10000);
            s->frame();
        } else {
            s->set_away(true);
            s->frame(600);
        }
        EXPECT_EQ(g->st.pause, kMenuOpen);
        EXPECT_EQ(gs().PAUSE_TIMES, 1);
        EXPECT_TRUE(pf::audio_is_paused(g->st.bgm_play));
        EXPECT_FALSE(pf::audio_is_playing(note_sound)) << "the note sounds stop with the music";
        EXPECT_LE(g->st.SHINDO, before + kFrameMs + 1e-6) << "no song time passed while away";
        for (const chart::onpu& n : g->st.onpu) EXPECT_EQ(n.result, kPending);
        s->set_away(false);
        s->frame(30);
        EXPECT_EQ(g->st.pause, kMenuOpen) << "coming back does not resume by itself";
        const double held = g->st.SHINDO;

        resume(*s);
        s->frame(61);
        EXPECT_EQ(g->st.pause, kPlaying);
        EXPECT_NEAR(g->st.SHINDO, held, 1e-6);
        ASSERT_TRUE(reaches_result(*s, 400));
        EXPECT_EQ(gs().HIT, 5) << "every note was there to be hit after the return";
        EXPECT_EQ(gs().MAXCOMBO, 5);
        EXPECT_EQ(gs().SCORE, 100);
        EXPECT_EQ(gs().PAUSE_TIMES, 1);
    }
}

// What the interruption finds: a count-down goes back to the menu (and holds there until the
// player resumes again), an open menu and a play being left stay as they are, and a play in its
// start lock pauses with the lock held.
TEST(Interruption, ACountdownGoesBackToTheMenuAndAPlayBeingLeftGoesOn) {
    TempData data;
    data.write_chart("tutorial", 0, {{30, 5, 7, 2, 1}});
    playtest::reset_settings();
    {
        auto s = playtest::start_play(data.dir());
        game_screen* g = playtest::screen(*s);
        s->frame(200 + 90);
        s->tap(3, 1820, 100);  // the pause button
        s->frame();
        ASSERT_EQ(g->st.pause, kMenuOpen);
        const double held = g->st.SHINDO;
        s->away_for(5000);
        s->frame();
        EXPECT_EQ(g->st.pause, kMenuOpen);
        EXPECT_EQ(gs().PAUSE_TIMES, 1) << "an open menu stays as it is";

        resume(*s);
        s->frame(30);
        ASSERT_EQ(g->st.pause, kResuming);
        s->away_for(5000);
        s->frame();
        EXPECT_EQ(g->st.pause, kMenuOpen);
        EXPECT_EQ(g->st.pause_timer, 0);
        EXPECT_TRUE(pf::audio_is_paused(g->st.bgm_play));
        s->frame(120);
        EXPECT_EQ(g->st.pause, kMenuOpen);
        EXPECT_NEAR(g->st.SHINDO, held, 1e-6);
        resume(*s);
        s->frame(61);
        EXPECT_EQ(g->st.pause, kPlaying) << "a second resume runs its whole count-down";
        EXPECT_FALSE(pf::audio_is_paused(g->st.bgm_play));
        EXPECT_EQ(gs().PAUSE_TIMES, 1);

        s->tap(3, 1820, 100);
        s->frame();
        s->tap(3, 960, 540);  // retry
        s->frame();
        ASSERT_EQ(g->st.pause, kLeaving);
        s->away_for(5000);
        s->frame();
        EXPECT_EQ(g->st.pause, kLeaving);
        s->frame(19);
        ASSERT_NE(playtest::screen(*s), nullptr);
        EXPECT_LT(playtest::screen(*s)->st.timeline, 5) << "the retry went ahead: a new play";
    }
    {
        playtest::reset_settings();
        auto s = playtest::start_play(data.dir());
        game_screen* g = playtest::screen(*s);
        s->frame(100);
        s->set_away(true);
        s->frame(300);
        EXPECT_EQ(g->st.pause, kMenuOpen);
        EXPECT_EQ(g->st.lock_timer, 100) << "the start lock waits while the play is paused";
        EXPECT_EQ(g->st.start_flag, 0);
        s->set_away(false);
        resume(*s);
        s->frame(61);
        ASSERT_EQ(g->st.pause, kPlaying);
        s->frame(99);
        EXPECT_EQ(g->st.start_flag, 0);
        s->frame();
        EXPECT_EQ(g->st.start_flag, 1);
        EXPECT_TRUE(pf::audio_is_playing(g->st.bgm_play));
    }
}

// Once the music has run out, the fade to the result is under way: an interruption then takes
// nothing from it.
TEST(Interruption, AResultOnceReachedIsKept) {
    TempData data;
    data.write_chart("tutorial", 0, {{0.5, 1, 7, 2, 1}});  // the silent music lasts 2.5 s
    playtest::reset_settings();
    gs().AUTOPLAY = 1;
    auto s = playtest::start_play(data.dir());
    game_screen* g = playtest::screen(*s);
    int n = 0;
    while (g->st.fade_flag == 0 && n++ < 400) s->frame();
    ASSERT_EQ(g->st.fade_flag, 1);
    s->away_for(10000);
    s->frame();
    EXPECT_EQ(g->st.pause, kPlaying);
    s->frame(19);
    const auto* mark = s->world().first<playtest::ScreenMark>();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->id, rResult);
    EXPECT_EQ(gs().HIT, 1);
}
