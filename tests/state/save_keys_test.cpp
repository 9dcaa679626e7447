// The save file as text: every key name the game writes, read back from the file itself rather
// than through the store, so that two key names swapped in the writer cannot pass unseen.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "../support/session.h"
#include "state/game_state.h"
#include "state/save_data.h"

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every persisted global at a value of its own, none at its default. The game difficulty can
// only be 0 or 2 apart from its default, and each of those equals another setting (autoreset 0,
// language 2), so the test runs under both.
void set_distinct_values(double game_dif) {
    GameState& g = gs();
    g.PLAYERNAME = "奏 Kanade";
    g.PLAYEREXP = 4321;
    g.SPEED = 7;
    g.AUTOPLAY = 1;
    g.LANGUAGE = Language::en;
    g.RAIL_NUMBER = 4;
    g.AUTO_RESET = 0;
    g.OFFSET_GB = -37.5;
    g.GAME_DIF = game_dif;
    g.OFFSET_VISUAL = -23;
    g.HIGH_RES = false;
    g.VOLUME_MUSIC = 70;
    g.VOLUME_NOTES = 40;
    g.VOLUME_SCREENS = 0;
    g.NOTE_SOUNDS = false;
    g.VIBRATION = true;
    g.START_TIME = 20240317;
    g.PLAY_TIMES = 88;
    g.CLEAR_TIMES = 61;
    g.ALLCOMBO_TIMES = 23;
    g.ALLCOMBO_NUM = 13;
    g.ALL_MISS = 613;
    g.ALL_TIME = 98765;
    g.PAUSE_TIMES = 17;
    g.RETRY_TIMES = 14;
    g.BACK_TIMES = 12;
    for (int s = 0; s < 17; ++s) g.SPEED_TIMES[s] = 100 + s;
    for (int d = 0; d < 4; ++d) g.HARD_TIMES[d] = 200 + d;
    for (int d = 0; d < 3; ++d) g.DIF_TIMES[d] = 300 + d;
    g.set_song_times(10000, 31);
    g.set_song_times(10573, 37);
    g.set_song_times(10999, 41);
    // Counted during the run but outside the saved range.
    g.add_song_time(9999);
    g.add_song_time(11000);
}

std::string expected_file(const std::string& game_dif) {
    return "[player]\n"
           "playername=奏 Kanade\n"
           "playerexp=4321\n"
           "speed=7\n"
           "autoplay=1\n"
           "language=2\n"
           "railnumber=4\n"
           "autoreset=0\n"
           "offsetgb=-37.5\n"
           "gamedif=" + game_dif + "\n"
           "offsetvisual=-23\n"
           "highres=0\n"
           "volumemusic=70\n"
           "volumenotes=40\n"
           "volumescreens=0\n"
           "notesounds=0\n"
           "vibration=1\n"
           "\n"
           "[achieve]\n"
           "starttime=20240317\n"
           "playtimes=88\n"
           "cleartimes=61\n"
           "allcombo=23\n"
           "allcombon=13\n"
           "allmiss=613\n"
           "alltime=98765\n"
           "pause_times=17\n"
           "retry_times=14\n"
           "back_times=12\n"
           "speed_times0=100\n"
           "speed_times1=101\n"
           "speed_times2=102\n"
           "speed_times3=103\n"
           "speed_times4=104\n"
           "speed_times5=105\n"
           "speed_times6=106\n"
           "speed_times7=107\n"
           "speed_times8=108\n"
           "speed_times9=109\n"
           "speed_times10=110\n"
           "speed_times11=111\n"
           "speed_times12=112\n"
           "speed_times13=113\n"
           "speed_times14=114\n"
           "speed_times15=115\n"
           "speed_times16=116\n"
           "hard_times0=200\n"
           "hard_times1=201\n"
           "hard_times2=202\n"
           "hard_times3=203\n"
           "dif_times0=300\n"
           "dif_times1=301\n"
           "dif_times2=302\n"
           "song_times10000=31\n"
           "song_times10573=37\n"
           "song_times10999=41\n"
           "\n"
           "[score." + game_dif + "]\n"
           "10573.3.S=53\n"
           "10573.3.F=59\n"
           "10000.0.S=19\n"
           "10000.0.F=29\n";
}

}  // namespace

// The boot's first save, then a play's record and the result's save, as the game runs them.
TEST(SaveKeys, TheFileHoldsEveryKeyByItsNameWithItsValue) {
    for (const double game_dif : {0.0, 2.0}) {
        reset_game_state();
        auto session = test::start_session([](pf::World&) {});
        gs().PLAYERNAME = "first";
        save_data();
        set_distinct_values(game_dif);
        write_best_score(10573, 3, 53, 59);
        write_best_score(10000, 0, 19, 29);
        save_data();
        EXPECT_EQ(file_text(savedata_path()), expected_file(pf::number_text(game_dif)))
            << "game difficulty " << game_dif;
    }
}

// Keys that came later than the rest: a file written before them reads their defaults, and each
// keeps its value through a save and a load.
TEST(SaveKeys, LaterKeysRoundTripAndAFileWithoutThemReadsTheirDefaults) {
    reset_game_state();
    auto session = test::start_session([](pf::World&) {});
    {
        std::ofstream older(savedata_path(), std::ios::binary);
        older << "[player]\nplayername=old\noffsetgb=40\n";
    }
    gs().OFFSET_VISUAL = 55;
    gs().HIGH_RES = false;
    gs().VOLUME_MUSIC = gs().VOLUME_NOTES = gs().VOLUME_SCREENS = 30;
    gs().NOTE_SOUNDS = false;
    gs().VIBRATION = true;
    load_save_data();
    EXPECT_FALSE(gs().VIBRATION);
    EXPECT_EQ(gs().OFFSET_VISUAL, 0);
    EXPECT_TRUE(gs().HIGH_RES);
    EXPECT_EQ(gs().VOLUME_MUSIC, 100);
    EXPECT_EQ(gs().VOLUME_NOTES, 100);
    EXPECT_EQ(gs().VOLUME_SCREENS, 100);
    EXPECT_TRUE(gs().NOTE_SOUNDS);
    EXPECT_EQ(gs().OFFSET_GB, 40);
    gs().OFFSET_VISUAL = -35;
    gs().HIGH_RES = false;
    gs().VOLUME_MUSIC = 10;
    gs().VOLUME_NOTES = 0;
    gs().VOLUME_SCREENS = 90;
    gs().NOTE_SOUNDS = false;
    gs().VIBRATION = true;
    save_data();
    gs().OFFSET_VISUAL = 0;
    gs().HIGH_RES = true;
    gs().VOLUME_MUSIC = gs().VOLUME_NOTES = gs().VOLUME_SCREENS = 100;
    gs().NOTE_SOUNDS = true;
    gs().VIBRATION = false;
    load_save_data();
    EXPECT_TRUE(gs().VIBRATION);
    EXPECT_EQ(gs().OFFSET_VISUAL, -35);
    EXPECT_FALSE(gs().HIGH_RES);
    EXPECT_EQ(gs().VOLUME_MUSIC, 10);
    EXPECT_EQ(gs().VOLUME_NOTES, 0);
    EXPECT_EQ(gs().VOLUME_SCREENS, 90);
    EXPECT_FALSE(gs().NOTE_SOUNDS);
    EXPECT_EQ(gs().PLAYERNAME, "old");
}
