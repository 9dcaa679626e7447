// Music that ends before its chart: the play runs on past the music's end, on the program clock,
// until the last note has passed, so that every note can be played.
#include <gtest/gtest.h>

#include <filesystem>

#include "ogg_writer.h"
#include "platform/audio.h"
#include "play/pause_menu.h"
#include "play_fixture.h"

using namespace play;
using playtest::TempData;

namespace {

// Frames at 60 per second up to the moment the screen starts its leave fade; -1 past `limit`.
int frames_to_fade(pf::headless::Session& s, const game_screen& g, int limit) {
    for (int n = 1; n <= limit; ++n) {
        s.frame();
        if (g.st.fade_flag == 1) return n;
    }
    return -1;
}

void tap_centre(pf::headless::Session& s, const Rect& r) {
    s.tap(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

}  // namespace

// Three seconds of music under a chart whose notes run to six seconds.
TEST(ShortMusic, ThePlayRunsOnToTheLastNoteAndPauseStillHolds) {
    TempData data;
    data.write_chart("short", 0, {{0.5, 5, 7, 2, 1}, {1.5, 1, 3, 2, 2}, {2.5, 5, 7, 2, 3}, {3.5, 1, 9, 2, 4},
                                  {5.0, 5, 7, 2, 5}, {6.0, 1, 3, 2, 6}});
    std::filesystem::create_directories(data.dir() + "/ogg");
    ASSERT_TRUE(audio_test::write_sine_ogg(data.dir() + "/ogg/short.ogg", 48000, 2, 3.0, 440));
    playtest::reset_settings();
    gs().SONG_KEYWORD = "short";
    gs().AUTOPLAY = 1;

    testing::internal::CaptureStderr();
    auto s = playtest::start_play(data.dir());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ogg/short.ogg lasts 3 s"), std::string::npos) << log;
    EXPECT_NE(log.find("bitmap/short.0.tsb"), std::string::npos) << log;
    EXPECT_NE(log.find("last note at 6 s"), std::string::npos) << log;
    game_screen* g = playtest::screen(*s);
    ASSERT_TRUE(pf::audio_stream_ok(g->st.bgm));

    // Past the music's end the clock runs on.
    s->frame(200 + 240);
    EXPECT_NEAR(g->st.SHINDO, 4000, 20);
    EXPECT_EQ(g->st.onpu[3].result, kHit);
    EXPECT_EQ(g->st.fade_flag, 0);

    // A pause in the overrun holds the clock, and the play goes on from there after the resume.
    tap_centre(*s, pause_button_rect());
    s->frame();
    ASSERT_EQ(g->st.pause, kMenuOpen);
    const double held = g->st.SHINDO;
    s->frame(120);
    EXPECT_NEAR(g->st.SHINDO, held, 1e-9);
    EXPECT_EQ(g->st.onpu[4].result, kPending);
    tap_centre(*s, pause_item_rect(0));
    s->frame(62);
    ASSERT_EQ(g->st.pause, kPlaying);

    // The play ends two seconds after the last note, every note reached.
    const int frames = frames_to_fade(*s, *g, 60 * 10);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(g->st.SHINDO, 8000, 40);
    EXPECT_EQ(gs().HIT, 6);
    EXPECT_DOUBLE_EQ(gs().SCORE, 100);
    s->frame(20);
    EXPECT_EQ(playtest::screen(*s), nullptr);
    EXPECT_EQ(s->world().first<playtest::ScreenMark>()->id, rResult);
}

// Music that lasts past the chart's last note needs nothing: no line in the log, and the play
// ends with the music.
TEST(ShortMusic, MusicLongerThanTheChartEndsThePlayAsItEnds) {
    TempData data;
    data.write_chart("long", 0, {{0.5, 5, 7, 2, 1}, {2.0, 1, 3, 2, 2}});
    std::filesystem::create_directories(data.dir() + "/ogg");
    ASSERT_TRUE(audio_test::write_sine_ogg(data.dir() + "/ogg/long.ogg", 48000, 2, 3.0, 440));
    playtest::reset_settings();
    gs().SONG_KEYWORD = "long";
    gs().AUTOPLAY = 1;
    testing::internal::CaptureStderr();
    auto s = playtest::start_play(data.dir());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("long.ogg"), std::string::npos) << log;
    game_screen* g = playtest::screen(*s);
    s->frame(200);
    EXPECT_NEAR(frames_to_fade(*s, *g, 60 * 10), 180, 2);
    EXPECT_EQ(gs().HIT, 2);
}
