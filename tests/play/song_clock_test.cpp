#include <gtest/gtest.h>

#include "play/song_clock.h"
#include "play_fixture.h"

using namespace play;

namespace {
// A play whose music started at program clock 1000 and is heard, with one note still pending
// at 60 s.
PlayState started() {
    PlayState st;
    st.start_flag = 1;
    st.start_time = st.music_started_ms = 1000;
    st.music_heard = true;
    st.onpu = {playtest::note(60000, 1, 7, 2)};
    st.onpu_cnt = 1;
    return st;
}
}  // namespace

TEST(SongClock, StartLockEndsInThe200thUpdateOnly) {
    PlayState st;
    for (int update = 1; update < 200; ++update) ASSERT_FALSE(advance_start_lock(st, update * 16.0)) << update;
    EXPECT_EQ(st.start_flag, 0);
    EXPECT_TRUE(advance_start_lock(st, 5000));
    EXPECT_EQ(st.start_flag, 1);
    EXPECT_EQ(st.start_time, 5000);
    for (int update = 0; update < 50; ++update) EXPECT_FALSE(advance_start_lock(st, 6000));
    EXPECT_EQ(st.start_time, 5000);
    EXPECT_LT(st.lock_timer, 0);
}

TEST(SongClock, DriftCorrection) {
    // The music stands at 2015.625 ms (exact in binary, so the 20 ms edge is exact too).
    constexpr double kTrackMs = 2015.625;
    struct Case {
        const char* name;
        double drift;  // clock minus music
        bool auto_reset;
        int pause;
        bool notes_pending;
        bool corrected;
    };
    const Case cases[] = {
        {"exactly 20 ms ahead is kept", 20, true, 0, true, false},
        {"exactly 20 ms behind is kept", -20, true, 0, true, false},
        {"more than 20 ms is corrected", 20.5, true, 0, true, true},
        {"more than 20 ms behind is corrected", -20.5, true, 0, true, true},
        {"without AUTO_RESET it drifts", 500, false, 0, true, false},
        {"paused it follows the music even without AUTO_RESET", 5, false, 1, true, true},
        {"once every note is judged nothing corrects, not even paused", 500, true, 1, false, false},
    };
    for (const Case& c : cases) {
        PlayState st = started();
        if (!c.notes_pending) st.onpu[0].result = kHit;
        st.pause = c.pause;
        const double now = st.start_time + kTrackMs + c.drift;
        update_song_clock(st, now, kTrackMs / 1000, 0, c.auto_reset);
        EXPECT_EQ(st.SHINDO, c.corrected ? kTrackMs : kTrackMs + c.drift) << c.name;
    }
}

TEST(SongClock, AfterACorrectionTheClockRunsOnFromTheTrackPositionWithTheOffset) {
    PlayState st = started();
    update_song_clock(st, 3000, 2.5, -10, true);  // clock 2010, music 2510
    EXPECT_DOUBLE_EQ(st.SHINDO, 2510);
    EXPECT_DOUBLE_EQ(st.start_time, 500);
    update_song_clock(st, 3100, 2.6, -10, true);
    EXPECT_DOUBLE_EQ(st.SHINDO, 2610);
    update_song_clock(st, 3200, 2.69, -10, true);  // 10 ms apart: the program clock is kept
    EXPECT_DOUBLE_EQ(st.SHINDO, 2710);
}

TEST(SongClock, UntilTheMusicIsHeardTheClockStandsAtTheStartThenTakesTheFirstReading) {
    PlayState st;
    st.lock_timer = 1;
    ASSERT_TRUE(advance_start_lock(st, 1000));
    st.onpu = {playtest::note(60000, 1, 7, 2)};
    st.onpu_cnt = 1;
    // The device's first buffer and latency: nothing is heard for 25 ms.
    for (double now : {1000.0, 1016.0}) {
        update_song_clock(st, now, 0, -10, true);
        EXPECT_EQ(st.SHINDO, 10) << now;
        EXPECT_FALSE(st.music_heard);
    }
    update_song_clock(st, 1032, 0.007, -10, true);
    EXPECT_TRUE(st.music_heard);
    EXPECT_DOUBLE_EQ(st.SHINDO, 17);
    EXPECT_DOUBLE_EQ(st.start_time, 1025);
    update_song_clock(st, 1048, 0.023, -10, true);
    EXPECT_DOUBLE_EQ(st.SHINDO, 33);

    // Music that is never heard: after a second the clock runs on from where it stood.
    PlayState mute;
    mute.lock_timer = 1;
    advance_start_lock(mute, 0);
    mute.onpu = st.onpu;
    mute.onpu_cnt = 1;
    update_song_clock(mute, 999, 0, 0, false);
    EXPECT_EQ(mute.SHINDO, 0);
    update_song_clock(mute, 1000, 0, 0, false);
    EXPECT_TRUE(mute.music_heard);
    update_song_clock(mute, 1500, 0, 0, false);
    EXPECT_DOUBLE_EQ(mute.SHINDO, 500);
}

TEST(SongClock, EndFlagOnlyAboveOneSecond) {
    PlayState st = started();
    update_song_clock(st, 2000, 1.0, 0, true);
    EXPECT_EQ(st.SHINDO, 1000);
    EXPECT_EQ(st.end_flag, 0);
    update_song_clock(st, 2000.5, 1.0005, 0, true);
    EXPECT_EQ(st.end_flag, 1);
}

TEST(SongClock, SongEndNeedsTheFirstSecondAndNoLeaveFade) {
    PlayState st = started();
    EXPECT_FALSE(detect_song_end(st, 0));  // music not yet past its first second
    st.end_flag = 1;
    EXPECT_FALSE(detect_song_end(st, 12.5));
    st.fade_flag = 1;  // a retry or back countdown is already running
    EXPECT_FALSE(detect_song_end(st, 0));
    st.fade_flag = 0;
    EXPECT_TRUE(detect_song_end(st, 0));
    EXPECT_EQ(st.fade_flag, 1);
    EXPECT_FALSE(detect_song_end(st, 0));
}
