/*
 * Pins the experience curve, the difficulty names and colours, the header texts, and the start
 * values and song counters of the game state. The level tests compare plain function results with
 * fixed values. The GameState tests work on the shared gs() object, so they call reset_game_state
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"
#include "state/game_state.h"
#include "state/level.h"

TEST(Level, LevelNextAndPercentFollowTheSquareRoot) {
    struct Case {
        double e, level, next, percent;
    };
    // The level is the whole part of the square root of the experience, but at least 1, and the
    // next level starts at (level + 1) squared. The percentage is the fraction of the root: 8 has
    // the root 2.8284, so level 2, next 9 and 0.8284.
    const Case cases[] = {{0, 1, 4, 0},      {1, 1, 4, 0},          {3, 1, 4, 0.7321}, {4, 2, 9, 0},
                          {8, 2, 9, 0.8284}, {99, 9, 100, 0.9499}, {100, 10, 121, 0}, {120, 10, 121, 0.9545},
                          {121, 11, 144, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(exptolevel(c.e), c.level) << c.e;
        EXPECT_EQ(nextlevel(c.e), c.next) << c.e;
        EXPECT_NEAR(exptopercent(c.e), c.percent, 5e-5) << c.e;
    }
    // 120 lies in level 10, which starts at 10 * 10.
    EXPECT_EQ(nowlevel(120), 100);
}

TEST(Level, DifficultyNamesAndColoursFallToUltraOutsideTheRange) {
    EXPECT_EQ(hard_to_text(0), "Easy");
    EXPECT_EQ(hard_to_text(1), "Normal");
    EXPECT_EQ(hard_to_text(2), "Hard");
    EXPECT_EQ(hard_to_text(3), "Ultra");
    // Past the last difficulty the name is empty, while the colour stays that of 3.
    EXPECT_EQ(hard_to_text(4), "");
    EXPECT_EQ(dif_to_color(4), (pf::Rgb{128, 0, 255}));
    EXPECT_EQ(dif_to_color(3), (pf::Rgb{128, 0, 255}));
    EXPECT_EQ(dif_to_color_light(0), (pf::Rgb{128, 192, 255}));
    EXPECT_EQ(dif_to_color(1), (pf::Rgb{255, 128, 64}));
    EXPECT_EQ(difficulty_line(2, 7), "Hard Lv.7");
}

TEST(Level, HeaderLine) {
    EXPECT_EQ(player_header_line("Player1", 12), "■ Name : Player1  ■ Level: 3  ( 12 / 16 )");
    const std::string sixteen = "ABCDEFGHIJKLMNOP";
    // Counted in characters, as ■ alone is three bytes: 9 before the name, 16 for it, 2 spaces and
    // 21 for the level part make 48.
    EXPECT_EQ(pf::utf8_length(player_header_line(sixteen, 1)), 48);
    EXPECT_EQ(player_name_line("Player1"), " ■ Name : Player1");
    EXPECT_EQ(player_level_line(12), " ■ Level: 3  ( 12 / 16 )");
}

TEST(GameState, StartsWithTheProgramStartValues) {
    reset_game_state();
    const GameState& g = gs();
    EXPECT_EQ(g.ONPU_CNT, 1);
    EXPECT_EQ(g.SCORE, 0);
    EXPECT_EQ(g.SONG_KEYWORD, "tutorial");
    EXPECT_EQ(g.SONG_RANK, 1);
    EXPECT_EQ(g.SONG_LENGTH, 1);
    EXPECT_EQ(g.SONG_ID, 0);
    EXPECT_EQ(g.VERSION, 0.1);
}

TEST(GameState, SongCountsOfAnyIdLiveForTheRun) {
    reset_game_state();
    GameState& g = gs();
    g.add_song_time(10000);
    g.add_song_time(10000);
    g.add_song_time(9999);
    g.add_song_time(11000);
    EXPECT_EQ(g.song_times(10000), 2);
    EXPECT_EQ(g.song_times(9999), 1);
    EXPECT_EQ(g.song_times(11000), 1);
    EXPECT_EQ(g.song_times(10500), 0);
}
