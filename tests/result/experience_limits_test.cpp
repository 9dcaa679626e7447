// Experience stays a finite number however large a chart's level: the gain and the total stop
// at the largest finite value instead of becoming infinite, which the save file cannot keep.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "result/result_evaluation.h"
#include "result_fixture.h"
#include "state/level.h"

TEST(ExperienceLimits, AHugeLevelSaturatesTheGainAndTheTotal) {
    EXPECT_EQ(experience_gain(10, 1, 1e307, 100), DBL_MAX);
    EXPECT_EQ(experience_gain(10, 1, DBL_MAX, 100), DBL_MAX);
    EXPECT_EQ(experience_gain(523, 1, 7, 523.0 / 600 * 100), 58);  // ordinary gains are untouched
    EXPECT_EQ(add_experience(DBL_MAX, DBL_MAX), DBL_MAX);
    EXPECT_EQ(add_experience(10, 58), 68);
}

TEST(ExperienceLimits, APlayOfAHugeLevelKeepsTheRecordAcrossARestart) {
    auto session = resulttest::empty_session();
    resulttest::new_player();
    gs().PLAYEREXP = 1e308;
    resulttest::set_play(10, 10, 1, 1e307);
    const result_evaluation r = evaluate_play();
    EXPECT_TRUE(std::isfinite(r.exp_up));
    EXPECT_EQ(gs().PLAYEREXP, DBL_MAX);
    EXPECT_EQ(resulttest::saved().read_real("player", "playerexp", -1), DBL_MAX);
    gs() = GameState{};
    load_save_data();
    EXPECT_EQ(gs().PLAYEREXP, DBL_MAX);  // not the default 1
    EXPECT_EQ(gs().PLAY_TIMES, 1);
}
