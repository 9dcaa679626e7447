// The game-facing audio calls on the headless mixer, whose positions follow the virtual clock.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "ogg_writer.h"
#include "platform/audio.h"
#include "platform/audio/audio_system.h"

namespace {

// One frame at 60 per second, in milliseconds: 60 frames make one second of virtual time.
constexpr double kFrameMs = 1000.0 / 60;

// The three-second song is encoded once for the suite, while each test opens its own virtual mixer
// and stream. Time moves only through frames(), so the positions can be worked out exactly from
// the number of frames, however long the test itself takes.
class HeadlessAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = audio_test::temp_folder("headless");
        song_path_ = dir_ + "/song.ogg";
        ASSERT_TRUE(audio_test::write_sine_ogg(song_path_, 44100, 2, 3.0, 440));
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }
    void SetUp() override {
        pf::audio::open_virtual();
        song = pf::audio_create_stream(song_path_);
        ASSERT_TRUE(pf::audio_stream_ok(song));
    }
    void TearDown() override {
        // The stream goes before the system that holds it, the reverse of SetUp.
        pf::audio_destroy_stream(song);
        pf::audio::close();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) pf::audio::advance(kFrameMs);
    }

    static inline std::string dir_, song_path_;
    pf::StreamId song = pf::kNone;
};

TEST_F(HeadlessAudio, ThePositionIsTheVirtualTimeSincePlayAndReadsZeroAfterTheEnd) {
    EXPECT_DOUBLE_EQ(pf::audio_stream_length(song), 3.0);
    const pf::SoundHandle h = pf::audio_play(song, 0, false);
    ASSERT_NE(h, pf::kNone);
    // No frame has passed since the play call, so the position is still exactly zero.
    EXPECT_EQ(pf::audio_position(h), 0);
    frames(90);
    EXPECT_NEAR(pf::audio_position(h), 1.5, 1e-9);
    frames(89);  // 2.983 s
    EXPECT_TRUE(pf::audio_is_playing(h));
    EXPECT_NEAR(pf::audio_position(h), 179 * kFrameMs / 1000, 1e-9);
    // The 180th frame reaches the song's 3.0 s. A finished instance reads 0, not its length.
    frames(1);
    EXPECT_FALSE(pf::audio_is_playing(h));
    EXPECT_EQ(pf::audio_position(h), 0);
}

TEST_F(HeadlessAudio, ALoopWrapsAndAPauseHoldsThePosition) {
    const pf::SoundHandle h = pf::audio_play(song, 0, true);
    // 3.5 s into a 3 s loop is 0.5 s of the second round.
    frames(210);  // 3.5 s
    EXPECT_NEAR(pf::audio_position(h), 0.5, 1e-9);
    pf::audio_pause(h);
    EXPECT_TRUE(pf::audio_is_paused(h));
    frames(60);
    EXPECT_NEAR(pf::audio_position(h), 0.5, 1e-9);
    // A paused instance still counts as playing; audio_is_paused tells the two apart.
    EXPECT_TRUE(pf::audio_is_playing(h));
    pf::audio_resume(h);
    frames(30);
    // 30 frames add 0.5 s to the held 0.5 s, so the 60 paused frames have left no trace.
    EXPECT_NEAR(pf::audio_position(h), 1.0, 1e-9);
    EXPECT_FALSE(pf::audio_is_paused(h));
}

TEST_F(HeadlessAudio, SettingThePositionMovesTheClockAndKeepsThePause) {
    const pf::SoundHandle h = pf::audio_play(song, 0, false);
    frames(6);
    pf::audio_set_position(h, 2.5);
    EXPECT_NEAR(pf::audio_position(h), 2.5, 1e-4);
    // 15 frames are 0.25 s, counted on from the new position.
    frames(15);
    EXPECT_NEAR(pf::audio_position(h), 2.75, 1e-4);
    pf::audio_pause(h);
    // Setting the position of a paused instance moves it but does not resume it: the 15 frames
    // that follow add nothing.
    pf::audio_set_position(h, 1.0);
    frames(15);
    EXPECT_NEAR(pf::audio_position(h), 1.0, 1e-4);
    pf::audio_resume(h);
    // From 1.0 s, 120 frames would reach the end; 150 go well past it.
    frames(150);
    EXPECT_FALSE(pf::audio_is_playing(h));
}

TEST_F(HeadlessAudio, GainRampsLinearlyOverItsMilliseconds) {
    const pf::SoundHandle h = pf::audio_play(song, 0, true);
    EXPECT_DOUBLE_EQ(pf::audio_gain(h), 1.0);
    // A ramp of 0 ms takes effect at once, without a frame in between.
    pf::audio_set_gain(h, 0, 0);
    EXPECT_DOUBLE_EQ(pf::audio_gain(h), 0.0);
    pf::audio_set_gain(h, 1, 1000);
    // 15 frames are 250 ms of the 1000 ms ramp, a quarter of the way from 0 to 1.
    frames(15);
    EXPECT_NEAR(pf::audio_gain(h), 0.25, 1e-4);
    frames(30);
    EXPECT_NEAR(pf::audio_gain(h), 0.75, 1e-4);
    // This makes 1250 ms in all: the gain stays at its target instead of running beyond it.
    frames(30);
    EXPECT_DOUBLE_EQ(pf::audio_gain(h), 1.0);
}

TEST_F(HeadlessAudio, StoppingEndsInstancesAndHandlesAreNeverReused) {
    std::set<pf::SoundHandle> seen;
    for (int i = 0; i < 200; ++i) {
        const pf::SoundHandle h = pf::audio_play(song, 0, false);
        ASSERT_TRUE(seen.insert(h).second) << h;
        // Odd rounds stop their instance at once; even rounds leave it to audio_stop_all. The
        // position is 0 in both cases, since no time passes and a stopped instance reads 0.
        if (i % 2) pf::audio_stop(h);
        EXPECT_EQ(pf::audio_is_playing(h), i % 2 == 0);
        EXPECT_EQ(pf::audio_position(h), 0);
    }
    pf::audio_stop_all();
    for (pf::SoundHandle h : seen) ASSERT_FALSE(pf::audio_is_playing(h));

    const pf::SoundHandle h = pf::audio_play(song, 0, true);
    // Destroying a stream ends its instances, and playing its id afterwards gives kNone. TearDown
    // destroys the same id again, so a repeated destroy has to be accepted.
    pf::audio_destroy_stream(song);
    EXPECT_FALSE(pf::audio_is_playing(h));
    EXPECT_EQ(pf::audio_play(song, 0, false), pf::kNone);
    // Every call accepts "none".
    pf::audio_stop(pf::kNone);
    pf::audio_set_gain(pf::kNone, 1, 0);
    EXPECT_EQ(pf::audio_position(pf::kNone), 0);
}

TEST_F(HeadlessAudio, AtTheVoiceLimitTheLowestPriorityGivesWayOldestFirst) {
    const int limit = pf::audio_voice_limit();
    std::vector<pf::SoundHandle> h;
    // Fills every voice: the three oldest have priority 1 and the rest 5. They loop, so none ends
    // by itself.
    for (int i = 0; i < limit; ++i) h.push_back(pf::audio_play(song, i < 3 ? 1 : 5, true));
    // Lower than everything playing: refused, nothing stops.
    EXPECT_EQ(pf::audio_play(song, 0.5, false), pf::kNone);
    for (auto x : h) ASSERT_TRUE(pf::audio_is_playing(x));

    // With equal priority the newcomer wins over h[0]. It is then the youngest of the priority 1
    // instances, behind h[1] and h[2].
    const pf::SoundHandle a = pf::audio_play(song, 1, false);  // equal: the oldest of priority 1
    EXPECT_NE(a, pf::kNone);
    EXPECT_FALSE(pf::audio_is_playing(h[0]));
    EXPECT_TRUE(pf::audio_is_playing(h[1]));
    // Priority 9 does not displace a 5 while a 1 is left: h[1] goes, being older than h[2] and a.
    const pf::SoundHandle b = pf::audio_play(song, 9, false);  // higher: the lowest, then oldest
    EXPECT_NE(b, pf::kNone);
    EXPECT_FALSE(pf::audio_is_playing(h[1]));
    EXPECT_TRUE(pf::audio_is_playing(h[2]));
    EXPECT_TRUE(pf::audio_is_playing(a));
}

TEST_F(HeadlessAudio, SilentStreamsRunForTheirSilentLength) {
    // Capturing starts before the streams are created, because the missing file is reported during
    // creation.
    testing::internal::CaptureStderr();
    const pf::StreamId silent = pf::audio_create_stream("no/such/song.ogg", 2.0);
    const pf::StreamId none = pf::audio_create_stream("no/such/sound.ogg");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no/such/song.ogg"), std::string::npos);
    EXPECT_FALSE(pf::audio_stream_ok(silent));
    EXPECT_DOUBLE_EQ(pf::audio_stream_length(silent), 2.0);

    const pf::SoundHandle h = pf::audio_play(silent, 0, false);
    frames(60);
    EXPECT_NEAR(pf::audio_position(h), 1.0, 1e-9);
    // 120 frames in all reach the 2.0 s given as the silent length, and the instance ends as a
    // real one would.
    frames(60);
    EXPECT_FALSE(pf::audio_is_playing(h));
    EXPECT_EQ(pf::audio_position(h), 0);

    // Without a silent length, a missing file gives an instance that is already over when play
    // returns.
    const pf::SoundHandle quiet = pf::audio_play(none, 0, false);
    EXPECT_FALSE(pf::audio_is_playing(quiet));
    pf::audio_destroy_stream(silent);
    pf::audio_destroy_stream(none);
}

}  // namespace

TEST_F(HeadlessAudio, MadeSilenceRunsForItsLengthFromWhereItIsSetWithoutALogLine) {
    testing::internal::CaptureStderr();
    const pf::StreamId silence = pf::audio_create_silence(3.0);
    // Unlike a missing file, silence made on purpose reports nothing, though audio_stream_ok is
    // false for both.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(pf::audio_stream_ok(silence));
    EXPECT_DOUBLE_EQ(pf::audio_stream_length(silence), 3.0);

    const pf::SoundHandle h = pf::audio_play(silence, 0, false);
    pf::audio_set_position(h, 2.0);
    frames(30);
    EXPECT_NEAR(pf::audio_position(h), 2.5, 1e-9);
    // 61 frames from 2.0 s come to about 3.017 s, one frame beyond the end, so the check does not
    // rest on rounding at exactly 3.0.
    frames(31);
    EXPECT_FALSE(pf::audio_is_playing(h));
    EXPECT_EQ(pf::audio_position(h), 0);
    pf::audio_destroy_stream(silence);
}
