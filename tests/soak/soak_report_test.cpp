// The soak's verdict over resident memory, on made-up runs: caches fill during the first round
// of charts and then hold, a leak keeps growing after it.
#include <vector>

#include <gtest/gtest.h>

#include "soak_report.h"

namespace {

// A run of `plays` plays in rounds of `round`, all scored 100, whose resident memory after play
// k (from 0) is rss(k) megabytes.
template <typename F>
soak::Report run(int plays, std::size_t round, F rss) {
    soak::Report r;
    r.round = round;
    for (int k = 0; k < plays; ++k) {
        soak::PlayRecord p;
        p.number = k + 1;
        p.song = "song";
        p.score = 100;
        p.rss.total = p.rss.anon = rss(k);
        r.plays.push_back(p);
    }
    return r;
}

TEST(SoakMemory, CachesThatFillInTheFirstRoundPassALeakAfterItFails) {
    struct Case {
        const char* name;
        double (*rss)(int);
        bool passes;
    };
    // Rounds of 20 over 60 plays.
    const Case cases[] = {
        {"flat", [](int) { return 200.0; }, true},
        {"10 % during the first round, flat after", [](int k) { return 200.0 + (k < 20 ? k : 19) * 1.0; }, true},
        {"10 % during the first round, then noise under 1 %",
         [](int k) { return k < 20 ? 200.0 + k : 219.0 + (k % 3) * 0.5; }, true},
        {"a leak of 0.6 MB a play after the first round", [](int k) { return 219.0 + (k < 20 ? 0 : 0.6 * (k - 19)); },
         false},
        {"a leak from the first play on", [](int k) { return 200.0 + 0.8 * k; }, false},
    };
    for (const Case& c : cases) {
        const soak::Report r = run(60, 20, c.rss);
        EXPECT_EQ(soak::summarise(r, 60, 0, "test"), c.passes) << c.name;
    }
}

TEST(SoakMemory, TheVerdictCountsFromTheEndOfTheFirstRound) {
    std::vector<double> rss(30, 250.0);
    for (int k = 0; k < 10; ++k) rss[k] = 200.0 + 5 * k;  // 245 MB once every chart has played
    rss.back() = 245.0 * 1.049;
    soak::MemoryVerdict v = soak::judge_memory(rss, 10);
    EXPECT_TRUE(v.judged);
    EXPECT_EQ(v.base_play, 10u);
    EXPECT_NEAR(v.first_round_percent, 22.5, 1e-9);
    EXPECT_NEAR(v.after_round_percent, 4.9, 1e-9);
    EXPECT_TRUE(v.ok);

    rss.back() = 245.0 * 1.051;
    EXPECT_FALSE(soak::judge_memory(rss, 10).ok);
}

TEST(SoakMemory, ARunWithoutAPlayAfterTheFirstRoundOrWithoutFiguresIsNotPassedOnMemory) {
    // Nothing after the round to judge: said so, and not a failure of its own.
    const soak::MemoryVerdict short_run = soak::judge_memory({200, 230, 260}, 3);
    EXPECT_FALSE(short_run.judged);
    EXPECT_TRUE(short_run.ok);
    // Unreadable figures fail.
    EXPECT_FALSE(soak::judge_memory({0, 0, 0, 0}, 2).ok);
    EXPECT_FALSE(soak::judge_memory({}, 2).ok);
}

}  // namespace
