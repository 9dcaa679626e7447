// The play screen on the game's own data: the real tutorial music and chart, and the fades drawn
// with the real art.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio.h"
#include "play_fixture.h"

using namespace play;

namespace {

// Needs both the music and the chart of difficulty 0, the one set_tutorial() selects; without them
// the tests skip instead of failing.
bool have_game_data() {
    return std::filesystem::exists(std::string(TESSORIA_DATA_DIR) + "/ogg/tutorial.ogg") &&
           std::filesystem::exists(std::string(TESSORIA_DATA_DIR) + "/bitmap/tutorial.0.tsb");
}

void set_tutorial() {
    // The reset comes first: it sets SONG_ID to 1 and AUTOPLAY to 0, and would undo the values
    // below.
    playtest::reset_settings();
    GameState& g = gs();
    g.SONG_ID = kTutorialSongId;
    g.SONG_KEYWORD = "tutorial";
    g.SONG_HARD = 0;
    g.AUTOPLAY = 1;
}

// Alphas of the black fade in the latest frame's draws; an empty result means that no fade was
// drawn.
std::vector<double> fade_alphas(const pf::headless::Session& s) {
    std::vector<double> out;
    for (const auto& d : s.draws())
        if (d.image == "fade_black") out.push_back(d.alpha);
    return out;
}

}  // namespace

TEST(MusicPath, TheTutorialPlaysToItsMusicsEndOnTheMusicsClock) {
    if (!have_game_data()) GTEST_SKIP() << "no game data in " << TESSORIA_DATA_DIR;
    set_tutorial();
    auto s = playtest::start_play("");
    gs().SE_ONPU = pf::audio_create_stream("system_sound/onpu.ogg");
    game_screen* g = playtest::screen(*s);
    ASSERT_GT(g->st.onpu_cnt, 0);
    ASSERT_TRUE(pf::audio_stream_ok(g->st.bgm));
    const double length = pf::audio_stream_length(g->st.bgm);
    EXPECT_GT(length, 30);

    // The start lock ends in the 200th update, so the other 600 frames are song time at 60 per
    // second.
    s->frame(200 + 600);  // ten seconds into the song
    const double track_ms = pf::audio_position(g->st.bgm_play) * 1000;
    EXPECT_NEAR(track_ms, 10000, 40);
    EXPECT_NEAR(g->st.SHINDO, track_ms - gs().OFFSET_GB, 20);

    // Counted from the ten-second mark: 1800 frames here would mean 40 s of song.
    int frames = 0;
    while (playtest::screen(*s) && frames < 60 * 120) {
        s->frame();
        ++frames;
        // Stopping as the fade begins leaves the screen alive, so g can still be read below.
        if (g->st.fade_flag == 1) break;
    }
    ASSERT_EQ(g->st.fade_flag, 1);
    // The end is taken from the music: it has run out, after every note.
    EXPECT_NEAR(10 + frames / 60.0, length, 0.1);
    // A position of 0 counts as the end only once the song clock has passed its first second.
    EXPECT_EQ(pf::audio_position(g->st.bgm_play), 0);
    EXPECT_EQ(gs().HIT, g->st.onpu_cnt);
    EXPECT_DOUBLE_EQ(gs().SCORE, 100);
    EXPECT_EQ(g->st.allcombo_flag, 1);  // the tutorial is never an all-combo
    // These frames finish the leave fade and destroy the screen; g dangles from here on.
    s->frame(20);
    EXPECT_EQ(playtest::screen(*s), nullptr);
    EXPECT_EQ(s->world().first<playtest::ScreenMark>()->id, rResult);
}

TEST(MusicPath, FadeInOverTheFirst20FramesAndFadeOutWhileLeaving) {
    if (!have_game_data()) GTEST_SKIP() << "no game data in " << TESSORIA_DATA_DIR;
    set_tutorial();
    auto s = playtest::start_play("");
    game_screen* g = playtest::screen(*s);
    s->frame();
    ASSERT_EQ(fade_alphas(*s).size(), 1u);
    // One frame of twenty is done: 1 - 1/20 = 0.95. After 19 frames 0.05 is left.
    EXPECT_NEAR(fade_alphas(*s)[0], 0.95, 1e-9);
    s->frame(18);
    ASSERT_EQ(fade_alphas(*s).size(), 1u);
    EXPECT_NEAR(fade_alphas(*s)[0], 0.05, 1e-9);
    s->frame();
    EXPECT_TRUE(fade_alphas(*s).empty());

    g->start_leave(game_screen::kLeaveToSelect);
    s->frame(5);
    ASSERT_EQ(fade_alphas(*s).size(), 1u);
    // Leaving counts upwards: 5/20 = 0.25.
    EXPECT_NEAR(fade_alphas(*s)[0], 0.25, 1e-9);
    const auto& d = s->draws();
    // The size check above guarantees a match, so the iterator can be dereferenced.
    const auto it = std::find_if(d.begin(), d.end(), [](const auto& c) { return c.image == "fade_black"; });
    EXPECT_EQ(it->x, 0);
    EXPECT_EQ(it->y, 0);
}

// A dense moment starts more note sounds than there are voices: each gives way to the next, and
// the song plays on through it.
TEST(MusicPath, NoteSoundsBeyondTheVoiceLimitNeverTakeTheSongsVoice) {
    if (!have_game_data()) GTEST_SKIP() << "no game data in " << TESSORIA_DATA_DIR;
    set_tutorial();
    auto s = playtest::start_play("");
    gs().SE_ONPU = pf::audio_create_stream("system_sound/onpu.ogg");
    game_screen* g = playtest::screen(*s);
    s->frame(200 + 60);
    ASSERT_TRUE(pf::audio_is_playing(g->st.bgm_play));
    for (int k = 0; k < 2 * pf::audio_voice_limit(); ++k) pf::audio_play(gs().SE_ONPU, 16 - k % 16, false);
    // The latest of the highest lane still finds a voice: the note sounds give way among themselves.
    EXPECT_NE(pf::audio_play(gs().SE_ONPU, 16, false), pf::kNone);
    EXPECT_TRUE(pf::audio_is_playing(g->st.bgm_play));
    s->frame(60);
    EXPECT_NEAR(pf::audio_position(g->st.bgm_play), 2.0, 0.05);
}
