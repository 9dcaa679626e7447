/*
 * Saves and loads the one global GameState through a real file in a headless session's folder.
 * Most tests fill gs(), save, put a default GameState in its place and load, so that a value which
 * reads back can only have come from the file. Best scores go another way: they are written
 * directly, filed under the GAME_DIF in force at that moment. The session has to stay alive for
 * the whole test, since it provides the folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../support/session.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "state/game_state.h"
#include "state/save_data.h"

namespace {
// A headless session gives a fresh, empty save folder.
std::unique_ptr<pf::headless::Session> fresh() {
    // The state is global and outlives a session, so values left by an earlier test would
    // otherwise show up in this one.
    gs() = GameState{};
    return test::start_session([](pf::World&) {});
}
}  // namespace

TEST(SaveData, AFirstRunWithoutAFileReadsEveryDefault) {
    auto s = fresh();
    ASSERT_FALSE(pf::file_exists(savedata_path()));
    // Neither value is a default, so the load must actively put back 3 and 0 even though there is
    // no file to read.
    gs().SPEED = 9;
    gs().PLAY_TIMES = 4;
    load_save_data();
    const GameState& g = gs();
    EXPECT_EQ(g.PLAYERNAME, "");
    EXPECT_EQ(g.PLAYEREXP, 1);
    EXPECT_EQ(g.SPEED, 3);
    EXPECT_EQ(g.AUTOPLAY, 0);
    EXPECT_EQ(g.LANGUAGE, Language::ja);
    EXPECT_EQ(g.RAIL_NUMBER, 3);
    EXPECT_EQ(g.AUTO_RESET, 1);
    EXPECT_EQ(g.OFFSET_GB, -10);
    EXPECT_EQ(g.GAME_DIF, 1);
    EXPECT_EQ(g.START_TIME, 0);
    EXPECT_EQ(g.PLAY_TIMES, 0);
    EXPECT_EQ(g.SPEED_TIMES[16], 0);
    EXPECT_EQ(g.song_times(10999), 0);
}

TEST(SaveData, EverySavedFieldReadsBack) {
    auto s = fresh();
    GameState& g = gs();
    g.PLAYERNAME = "Player1";
    g.PLAYEREXP = 12;
    g.SPEED = 7;
    g.OFFSET_GB = -130;
    g.GAME_DIF = 2;
    g.START_TIME = 20261222;
    g.ALL_TIME = 3601;
    g.BACK_TIMES = 5;
    g.SPEED_TIMES[16] = 3;
    g.HARD_TIMES[3] = 2;
    g.DIF_TIMES[0] = 1;
    g.add_song_time(10000);
    g.add_song_time(10000);
    save_data();
    const GameState saved = g;
    // g is a reference to the global, so this clears the state the load is about to fill.
    g = GameState{};
    load_save_data();
    EXPECT_EQ(g.PLAYERNAME, "Player1");
    EXPECT_EQ(g.PLAYEREXP, 12);
    EXPECT_EQ(g.SPEED, 7);
    EXPECT_EQ(g.OFFSET_GB, -130);
    EXPECT_EQ(g.GAME_DIF, 2);
    EXPECT_EQ(g.START_TIME, 20261222);
    EXPECT_EQ(g.ALL_TIME, 3601);
    EXPECT_EQ(g.BACK_TIMES, 5);
    EXPECT_EQ(g.SPEED_TIMES[16], 3);
    EXPECT_EQ(g.HARD_TIMES[3], 2);
    EXPECT_EQ(g.DIF_TIMES[0], 1);
    EXPECT_EQ(g.song_times(10000), 2);
    // A zero count writes no key.
    const pf::IniFile file(savedata_path());
    EXPECT_TRUE(file.has("achieve", "song_times10000"));
    EXPECT_FALSE(file.has("achieve", "song_times10001"));
}

// Most of these names hold something with a meaning in an ini file: a separator, a section
// bracket, a comment sign, a quote, a line break or outer spaces. Written raw, the last one would
// end its own line and open an [achieve] section with playtimes=99, hence the check on PLAY_TIMES.
TEST(SaveData, AwkwardNicknamesRoundTrip) {
    auto s = fresh();
    const char* const names[] = {"a=b",      "[player]",  "; not a comment", "# hash", "line\nbreak",
                                 "cr\r\nlf", "\"quoted\"", "  spaces  ",      "\\back", "ニックネーム",
                                 "昵称",     "🎵♪■",       "x]\n[achieve]\nplaytimes=99"};
    for (const char* name : names) {
        gs() = GameState{};
        gs().PLAYERNAME = name;
        save_data();
        gs() = GameState{};
        load_save_data();
        EXPECT_EQ(gs().PLAYERNAME, name);
        EXPECT_EQ(gs().PLAY_TIMES, 0) << "the name injected a key: " << name;
    }
}

TEST(SaveData, SongCountsOutsideTheSavedRangeLiveOnlyForTheRun) {
    auto s = fresh();
    // 10000 and 10999 are the first and last ids saved; 9999 and 11000 lie one step outside.
    for (double id : {9999.0, 10000.0, 10999.0, 11000.0}) gs().add_song_time(id);
    save_data();
    gs() = GameState{};
    load_save_data();
    EXPECT_EQ(gs().song_times(9999), 0);
    EXPECT_EQ(gs().song_times(10000), 1);
    EXPECT_EQ(gs().song_times(10999), 1);
    EXPECT_EQ(gs().song_times(11000), 0);
}

TEST(SaveData, BestScoresAreKeptApartPerGameDifficulty) {
    auto s = fresh();
    EXPECT_EQ(read_best_score(10001, 2), 0);
    gs().GAME_DIF = 2;
    write_best_score(10001, 2, 45, 50);
    // A record is read as a percentage of the notes: 45 of 50 gives 90.
    EXPECT_DOUBLE_EQ(read_best_score(10001, 2), 90);
    EXPECT_EQ(read_best_score(10001, 1), 0);
    gs().GAME_DIF = 1;
    EXPECT_EQ(read_best_score(10001, 2), 0);
    write_best_score(10002, 0, 1, 3);
    // 1 of 3 reads back unrounded; only number_text cuts it to two decimals.
    EXPECT_NEAR(read_best_score(10002, 0), 33.3333, 1e-3);
    EXPECT_EQ(pf::number_text(read_best_score(10002, 0)), "33.33");
    // save_data keeps the records it does not write.
    save_data();
    // BestScores takes the game difficulty as an argument, so both sections can be checked
    // whatever GAME_DIF is now.
    EXPECT_NEAR(BestScores(1).best(10002, 0), 33.3333, 1e-3);
    EXPECT_DOUBLE_EQ(BestScores(2).best(10001, 2), 90);
}

TEST(SaveData, AStoredNoteCountOfZeroReadsAsNoRecord) {
    auto s = fresh();
    // 7 of 0 has no percentage, so the reader must not divide.
    write_best_score(10003, 1, 7, 0);
    EXPECT_EQ(read_best_score(10003, 1), 0);
}

TEST(SaveData, GarbageInTheFileFallsBackToDefaults) {
    auto s = fresh();
    {
        std::ofstream out(savedata_path(), std::ios::binary);
        // Readable lines must survive between broken ones: the quotes around 12 and the spaces
        // around 4 are dropped, while "lots" is no number and leaves experience at its default of
        // 1.
        out << "\xEF\xBB\xBF garbage line\r\n[player]\r\nspeed = \"12\"\r\nplayerexp=lots\r\n=\r\n[[[\r\n"
               "; comment\r\n[achieve]\r\nplaytimes = 4 \r\n";
    }
    load_save_data();
    EXPECT_EQ(gs().SPEED, 12);
    EXPECT_EQ(gs().PLAYEREXP, 1);
    EXPECT_EQ(gs().PLAY_TIMES, 4);
}

TEST(SaveData, TheResetDeletesTheFileAndCopesWithNone) {
    auto s = fresh();
    save_data();
    ASSERT_TRUE(pf::file_exists(savedata_path()));
    delete_save_data();
    EXPECT_FALSE(pf::file_exists(savedata_path()));
    delete_save_data();
    EXPECT_FALSE(pf::file_exists(savedata_path()));
}

// The texts the platform words itself (the browser's messages about its storage) take the
// player's language; a new player's is the system's, whatever a fresh save's default reads.
TEST(SaveData, ThePlatformTakesThePlayersLanguage) {
    auto s = fresh();
    pf::set_game_language("");
    load_save_data();
    ASSERT_EQ(gs().LANGUAGE, Language::ja);
    // The default ja in LANGUAGE must not reach the platform here.
    EXPECT_EQ(pf::game_language(), "en");
    gs().PLAYERNAME = "Mei";
    gs().LANGUAGE = Language::zh;
    save_data();
    EXPECT_EQ(pf::game_language(), "zh");
    // Emptied again so that the next "zh" can come only from the load, not from the save above.
    pf::set_game_language("");
    gs() = GameState{};
    load_save_data();
    EXPECT_EQ(pf::game_language(), "zh");
    gs().LANGUAGE = Language::ja;
    save_data();
    EXPECT_EQ(pf::game_language(), "ja");
}
