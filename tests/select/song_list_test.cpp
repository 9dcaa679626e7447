/*
 * Checks the rows that load_song_list builds from the catalogue in a data folder, and the best
 * scores they carry. Both tests start a headless session on a temporary data folder before they
 * load the list. Scores go in through write_best_score and show up on the next load, picked by the
 * game difficulty then in gs().
 */
#include <gtest/gtest.h>

#include "../support/session.h"
#include "select/song_list.h"
#include "select_fixture.h"
#include "state/game_state.h"
#include "state/save_data.h"

using selecttest::TempData;

TEST(SongList, BestScoresFollowTheGameDifficulty) {
    TempData data({selecttest::song_line(10001, "a"), selecttest::song_line(10002, "b")});
    pf::headless::Options options;
    options.data_dir = data.dir();
    options.load_fonts = false;
    auto session = test::start_session([](pf::World&) {}, options);
    reset_game_state();

    EXPECT_EQ(load_song_list()[0].song_hiscore[2], 0);  // no save file yet

    // GAME_DIF has to be set before the writes, since a record belongs to the difficulty current
    // at that moment: 45 of 50 becomes 90 percent.
    gs().GAME_DIF = 1;
    write_best_score(10002, 2, 45, 50);
    write_best_score(10001, 0, 1, 3);
    const auto rows = load_song_list();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].song_hiscore[2], 90);
    EXPECT_NEAR(rows[0].song_hiscore[0], 33.333333, 1e-5);
    EXPECT_EQ(rows[1].song_hiscore[1], 0);
    for (double dif : {0.0, 2.0}) {
        gs().GAME_DIF = dif;
        EXPECT_EQ(load_song_list()[1].song_hiscore[2], 0) << dif;
    }
}

TEST(SongList, AMissingCatalogueGivesNoRows) {
    TempData data({});
    std::filesystem::remove(data.dir() + "/songlist.tsf");
    pf::headless::Options options;
    options.data_dir = data.dir();
    options.load_fonts = false;
    auto session = test::start_session([](pf::World&) {}, options);
    EXPECT_TRUE(load_song_list().empty());
}
