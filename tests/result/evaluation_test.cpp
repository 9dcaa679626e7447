/*
 * Checks how a finished play is turned into experience, a stored record and lifetime statistics. A
 * test opens a session with an empty save folder, resets the player, describes a play in the
 * global state and calls evaluate_play(). It then compares the returned values, the global state
 * and the save file read again from disk. The order matters: new_player() resets the state, so it
 * has to come before set_play() and before changes to single fields.
 */
#include <gtest/gtest.h>

#include "result/result_evaluation.h"
#include "result_fixture.h"

using resulttest::saved;
using resulttest::set_play;

namespace {
// Opens the file anew on each call, so it sees what the last evaluation wrote. It serves the hit
// keys (.S) and the note count keys (.F) alike; -1 means that the key is absent.
double stored_hits(double game_dif, const std::string& key) {
    return saved().read_real("score." + pf::number_text(game_dif), key, -1);
}
}  // namespace

// The expected values fit two parts floored separately: hits / 10 x (0.7 + 0.3 x game difficulty),
// and level x score / 100. For 523 of 600 at level 7 under difficulty 2 that is 67.99 and 6.10, so
// 67 + 6 = 73, where flooring the sum once would give 74.
TEST(ResultEvaluation, ExperienceFollowsTheFormulaInDoublesUnderEachGameDifficulty) {
    // 523 of 600 at level 7 under game difficulty 0, 1, 2; then products that floor one lower
    // than on paper (0.7 + 2 x 0.3 lies just below 1.3, 90 x 0.7 just below 63).
    struct Case {
        double hit, notes, game_dif, rank, exp_up;
    };
    const Case cases[] = {
        {523, 600, 1, 7, 58}, {523, 600, 0, 7, 42}, {523, 600, 2, 7, 73},
        {100, 1000, 2, 1, 12}, {900, 1000, 0, 1, 62}, {9, 10, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // A new session per case means an empty save folder, so no record or experience carries
        // over from the case before.
        auto session = resulttest::empty_session();
        resulttest::new_player();
        set_play(c.hit, c.notes, c.game_dif, c.rank);
        const result_evaluation r = evaluate_play();
        EXPECT_EQ(r.exp_up, c.exp_up) << c.hit << " hits under " << c.game_dif;
        // The result keeps the experience from before the play in both fields, while the global
        // state and the file already hold the new total.
        EXPECT_EQ(r.oldEXP, 10);
        EXPECT_EQ(r.dEXP, 10);
        EXPECT_EQ(gs().PLAYEREXP, 10 + c.exp_up);
        EXPECT_EQ(saved().read_real("player", "playerexp", -1), 10 + c.exp_up);
    }
    // Level 0 removes the level's share and leaves the products from the table's rounding cases on
    // their own.
    EXPECT_EQ(experience_gain(100, 2, 0, 0), 12);
    EXPECT_EQ(experience_gain(900, 0, 0, 0), 62);
    EXPECT_EQ(experience_gain(0, 2, 9, 0), 0);
}

TEST(ResultEvaluation, AStrictlyBetterScoreIsStoredUnderTheSongChartAndGameDifficulty) {
    auto session = resulttest::empty_session();
    resulttest::new_player();
    set_play(523, 600, 2);
    EXPECT_EQ(evaluate_play().hiscore_flag, 1);
    EXPECT_EQ(stored_hits(2, "3.2.S"), 523);
    EXPECT_EQ(stored_hits(2, "3.2.F"), 600);
    EXPECT_EQ(stored_hits(1, "3.2.S"), -1);  // the other game difficulties keep their own records
    EXPECT_NEAR(read_best_score(3, 2), 87.1666, 1e-3);

    // The same percentage from another chart length is a tie: the record stays as it was.
    set_play(1046, 1200, 2);
    // 1046 of 1200 is 523 of 600 doubled, so a comparison of raw hits would wrongly call it a new
    // best.
    EXPECT_EQ(evaluate_play().hiscore_flag, 0);
    EXPECT_EQ(stored_hits(2, "3.2.S"), 523);
    EXPECT_EQ(stored_hits(2, "3.2.F"), 600);

    // One more hit on the same chart, 87.33 against 87.17 %, is enough to replace the record.
    set_play(524, 600, 2);
    EXPECT_EQ(evaluate_play().hiscore_flag, 1);
    EXPECT_EQ(stored_hits(2, "3.2.S"), 524);
}

// Pairs whose hits / notes x 100 and hits x 100 / notes differ in the last bit: a replay that
// ties the record must compare equal to it, and the record must read back as the play's score.
TEST(ResultEvaluation, AReplayThatTiesTheRecordIsNotANewRecord) {
    struct Pair {
        int hit, notes;
    };
    for (const Pair p : {Pair{5, 6}, Pair{29, 50}, Pair{1, 3}}) {
        auto session = resulttest::empty_session();
        resulttest::new_player();
        resulttest::set_scored_play(p.hit, p.notes);
        EXPECT_EQ(evaluate_play().hiscore_flag, 1) << p.hit << "/" << p.notes;
        // Exact equality is intended: a tolerance would hide the last-bit difference that these
        // pairs are chosen for.
        EXPECT_EQ(read_best_score(3, 2), gs().SCORE) << p.hit << "/" << p.notes;
        // Same session as before, so the record to tie is the one that the first evaluation saved.
        resulttest::set_scored_play(p.hit, p.notes);
        EXPECT_EQ(evaluate_play().hiscore_flag, 0) << p.hit << "/" << p.notes;
    }
}

TEST(ResultEvaluation, APlayWithNoHitIsNeverStoredAndEarnsNothing) {
    auto session = resulttest::empty_session();
    resulttest::new_player();
    set_play(0, 50);
    const result_evaluation r = evaluate_play();
    EXPECT_EQ(r.hiscore_flag, 0);
    EXPECT_EQ(r.exp_up, 0);
    EXPECT_EQ(gs().PLAYEREXP, 10);
    // Asks for the key itself, since a stored value could not be told from a default by reading
    // it.
    EXPECT_FALSE(saved().has("score.1", "3.2.S"));
    // The play still counts in the statistics, with its 50 notes as misses.
    EXPECT_EQ(gs().ALL_MISS, 50);
    EXPECT_EQ(gs().PLAY_TIMES, 1);
}

TEST(ResultEvaluation, AStoredNoteCountOfZeroCountsAsNoRecord) {
    auto session = resulttest::empty_session();
    resulttest::new_player();
    set_play(1, 600);
    // A record of 5 hits out of 0 notes. Taken as a percentage it would be infinite and nothing
    // could beat it, yet 1 of 600 has to replace it.
    write_best_score(3, 2, 5, 0);
    EXPECT_EQ(evaluate_play().hiscore_flag, 1);
    EXPECT_EQ(stored_hits(1, "3.2.F"), 600);
}

TEST(ResultEvaluation, AutoplayLeavesTheRecordAndTheExperienceButCountsAndSaves) {
    auto session = resulttest::empty_session();
    resulttest::new_player();
    set_play(600, 600);
    gs().AUTOPLAY = 1;
    // A weak record of 100 of 600 is planted so that the full score would beat it if autoplay were
    // allowed to set records.
    write_best_score(3, 2, 100, 600);
    const result_evaluation r = evaluate_play();
    EXPECT_EQ(r.hiscore_flag, 0);
    // 600 hits under difficulty 1 give 60, and level 7 at 100 % adds 7.
    EXPECT_EQ(r.exp_up, 67);  // worked out, not added
    EXPECT_EQ(r.oldEXP, 10);
    EXPECT_EQ(r.dEXP, 10);
    EXPECT_EQ(gs().PLAYEREXP, 10);
    EXPECT_EQ(stored_hits(1, "3.2.S"), 100);
    const GameState& g = gs();
    EXPECT_EQ(g.PLAY_TIMES, 1);
    EXPECT_EQ(g.CLEAR_TIMES, 1);
    EXPECT_EQ(g.ALLCOMBO_TIMES, 1);
    // The full score is counted, but ALLCOMBO_NUM stays at 0 because no new best was set.
    EXPECT_EQ(g.ALLCOMBO_NUM, 0);
    const pf::IniFile file = saved();
    EXPECT_EQ(file.read_real("achieve", "playtimes", -1), 1);
    EXPECT_EQ(file.read_real("achieve", "allcombo", -1), 1);
    EXPECT_EQ(file.read_real("player", "playerexp", -1), 10);
}

TEST(ResultEvaluation, TheStatisticsCountClearsFullScoresAndMisses) {
    auto session = resulttest::empty_session();
    struct Play {
        double hit, notes;
    };
    // 80 exactly clears, 79 does not; the second full score on one chart is not a new best.
    const Play plays[] = {{80, 100}, {79, 100}, {100, 100}, {100, 100}};
    // Called once, outside the loop, so that the four plays add up in one player's statistics.
    resulttest::new_player();
    double misses = 0;
    for (const Play& p : plays) {
        set_play(p.hit, p.notes);
        evaluate_play();
        // Adds 20, 21, 0 and 0, so 41 misses are expected.
        misses += p.notes - p.hit;
    }
    const GameState& g = gs();
    EXPECT_EQ(g.PLAY_TIMES, 4);
    EXPECT_EQ(g.CLEAR_TIMES, 3);
    EXPECT_EQ(g.ALLCOMBO_TIMES, 2);
    EXPECT_EQ(g.ALLCOMBO_NUM, 1);
    EXPECT_EQ(g.ALL_MISS, misses);
    const pf::IniFile file = saved();
    EXPECT_EQ(file.read_real("achieve", "cleartimes", -1), 3);
    EXPECT_EQ(file.read_real("achieve", "allcombon", -1), 1);
    EXPECT_EQ(file.read_real("achieve", "allmiss", -1), misses);
}

TEST(ResultEvaluation, TheTutorialKeepsItsRecordUnderItsOwnId) {
    auto session = resulttest::empty_session();
    resulttest::new_player();
    set_play(40, 50, 1, 1);
    // Replaces the song and chart that set_play() filled in, so these two lines have to follow it.
    gs().SONG_ID = 10000;
    gs().SONG_HARD = 0;
    EXPECT_EQ(evaluate_play().hiscore_flag, 1);
    EXPECT_EQ(stored_hits(1, "10000.0.S"), 40);
    EXPECT_EQ(stored_hits(1, "10000.0.F"), 50);
    EXPECT_DOUBLE_EQ(read_best_score(10000, 0), 80);
}
