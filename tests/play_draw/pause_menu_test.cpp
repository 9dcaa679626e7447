/*
 * Drives the pause logic with simulated taps and checks the play record, the counters in the game
 * state and whether the music is paused. A tap only queues input; the next `frame()` runs the
 * update that reacts to it, so the tests run a frame before they look. Leaving is observed through
 * the rig's `leaves`, which records the countdown number passed to the callback without switching
 * screens.
 */
#include <gtest/gtest.h>

#include "draw_rig.h"
#include "platform/audio.h"

using namespace drawtest;

namespace {

constexpr double kButtonX = 1820, kButtonY = 100;
constexpr double kMenuX = 960;
constexpr double kResumeY = 360, kRetryY = 540, kBackY = 720;

// A rig whose probe runs the pause logic over a playing (silent) song with one note pending.
struct PauseRig : Rig {
    // The button works only with the song running and a note left to judge. `end_flag` 1 gives the
    // first, and a note far off at 60000 ms, which nothing here judges, the second. The probe
    // reads `run_pause` at each update, so setting it after the base constructor is early enough.
    PauseRig() {
        run_pause = true;
        st.end_flag = 1;
        st.onpu = {note(60000, 1, 0, 1)};
        st.onpu_cnt = 1;
        st.bgm = pf::audio_create_stream("ogg/no-such-song.ogg", 120);
        st.bgm_play = pf::audio_play(st.bgm, 0, false);
    }
    // This body runs before the members of `Rig` are destroyed, so the stream is released while
    // the session still exists.
    ~PauseRig() { pf::audio_destroy_stream(st.bgm); }
    void tap(double x, double y, int device = 0) { session->tap(device, x, y); }
};

}  // namespace

TEST(PauseMenu, TheButtonPausesOnlyOnceTheSongRunsAndWhileNothingLeaves) {
    struct Case {
        int end_flag, fade_flag;
        bool pending;
        double song_id;
        bool opens;
    };
    // The first row is the baseline; the next three change one condition each and must block the
    // button. The last shows that the tutorial can still be paused with no note pending.
    const Case cases[] = {
        {1, 0, true, 1, true},
        {0, 0, true, 1, false},  // the song's first second
        {1, 1, true, 1, false},  // a leave fade runs
        {1, 0, false, 1, false}, // every note judged
        {1, 0, false, play::kTutorialSongId, true},
    };
    for (const Case& c : cases) {
        PauseRig rig;
        rig.st.end_flag = c.end_flag;
        rig.st.fade_flag = c.fade_flag;
        if (!c.pending) rig.st.onpu[0].result = play::kHit;
        // Set after the rig is built, because its constructor resets the game state. That reset
        // also lets PAUSE_TIMES be compared with 0 or 1 in each case.
        gs().SONG_ID = c.song_id;
        rig.tap(kButtonX, kButtonY);
        rig.session->frame();
        EXPECT_EQ(rig.st.pause, c.opens ? play::kMenuOpen : play::kPlaying) << "end " << c.end_flag << " fade " << c.fade_flag;
        EXPECT_EQ(gs().PAUSE_TIMES, c.opens ? 1 : 0);
        EXPECT_EQ(pf::audio_is_paused(rig.st.bgm_play), c.opens);
    }
}

TEST(PauseMenu, OnlyAReleaseInsideTheCornerPauses) {
    PauseRig rig;
    rig.session->pointer_down(0, kButtonX, kButtonY);
    rig.session->frame();
    rig.session->pointer_move(0, kButtonX, 260);  // slid out of the corner before letting go
    rig.session->pointer_up(0, kButtonX, 260);
    rig.session->frame();
    EXPECT_EQ(rig.st.pause, play::kPlaying);
    // The reverse case: the press starts in the middle of the screen and only the release lies in
    // the corner, at (1870, 20). That is enough to pause, so the starting point of a press does
    // not matter.
    rig.session->pointer_down(1, 500, 500);
    rig.session->frame();
    rig.session->pointer_up(1, kButtonX + 50, 20);
    rig.session->frame();
    EXPECT_EQ(rig.st.pause, play::kMenuOpen);
    rig.tap(kButtonX, kButtonY);  // the open menu ignores the button
    rig.session->frame();
    EXPECT_EQ(gs().PAUSE_TIMES, 1);
}

// The update that handles the tap already sets the timer to 1. Another 59 bring it to 60 with the
// music still paused, and one more ends the pause and clears the timer: 1 + 59 + 1 = 61.
TEST(PauseMenu, ResumeCountsDownSixtyOneUpdatesThenTheMusicRunsOn) {
    PauseRig rig;
    rig.tap(kButtonX, kButtonY);
    rig.session->frame();
    rig.tap(kMenuX, kResumeY);
    rig.session->frame();
    EXPECT_EQ(rig.st.pause, play::kResuming);
    EXPECT_EQ(rig.st.pause_timer, 1);
    rig.session->frame(59);
    EXPECT_EQ(rig.st.pause_timer, 60);
    EXPECT_TRUE(pf::audio_is_paused(rig.st.bgm_play));
    rig.session->frame();
    EXPECT_EQ(rig.st.pause, play::kPlaying);
    EXPECT_EQ(rig.st.pause_timer, 0);
    EXPECT_FALSE(pf::audio_is_paused(rig.st.bgm_play));
    EXPECT_TRUE(rig.leaves.empty());
}

TEST(PauseMenu, RetryAndBackStartTheirLeaveCountdownsAndALaterItemWins) {
    struct Case {
        std::vector<double> released_y;  // items released in the same frame
        int pause;
        std::vector<int> leaves;
        double retries, backs;
    };
    // Items released together are all handled, in menu order. Retry after resume leaves the state
    // at leaving instead of resuming, while retry with back counts both and starts both
    // countdowns, 1 and then 2. The last row taps y 601, which is outside retry and above back.
    const Case cases[] = {
        {{kRetryY}, play::kLeaving, {1}, 1, 0},
        {{kBackY}, play::kLeaving, {2}, 0, 1},
        {{kResumeY, kRetryY}, play::kLeaving, {1}, 1, 0},
        {{kRetryY, kBackY}, play::kLeaving, {1, 2}, 1, 1},
        {{kRetryY + 61}, play::kMenuOpen, {}, 0, 0},  // between the items
    };
    for (const Case& c : cases) {
        PauseRig rig;
        rig.tap(kButtonX, kButtonY);
        rig.session->frame();
        // Each tap uses its own device number, so the releases count as separate pointers within
        // the same frame.
        for (size_t k = 0; k < c.released_y.size(); ++k) rig.tap(kMenuX, c.released_y[k], static_cast<int>(k));
        rig.session->frame();
        EXPECT_EQ(rig.st.pause, c.pause);
        EXPECT_EQ(rig.leaves, c.leaves);
        EXPECT_EQ(gs().RETRY_TIMES, c.retries);
        EXPECT_EQ(gs().BACK_TIMES, c.backs);
        EXPECT_TRUE(pf::audio_is_paused(rig.st.bgm_play));
    }
}

TEST(PauseMenu, TheMenuIgnoresItsItemsWhilePlaying) {
    PauseRig rig;
    rig.tap(kMenuX, kRetryY);
    rig.session->frame();
    EXPECT_EQ(rig.st.pause, play::kPlaying);
    EXPECT_TRUE(rig.leaves.empty());
}

// Works on bare play records without a rig, calling the update functions directly. Seventy updates
// exceed the limit on purpose, to show that the timer stops at 60 instead of running on.
TEST(PauseMenu, TheAllComboTimerRunsToSixtyAndThePlateEases) {
    play::PlayState st;
    st.allcombo_flag = 2;
    st.song_info_wmax = 400;
    for (int n = 0; n < 70; ++n) {
        play::update_pause(st, [](int) {});
        play::ease_song_plate(st);
    }
    EXPECT_EQ(st.allcombo_timer, 60);
    play::PlayState one;
    one.song_info_wmax = 400;
    // One step from width 0 covers a twentieth of the way to `song_info_wmax`: 400 / 20 = 20.
    play::ease_song_plate(one);
    EXPECT_DOUBLE_EQ(one.song_info_w, 20);
}
