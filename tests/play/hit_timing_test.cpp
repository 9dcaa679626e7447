// The timing of a play, through the play screen on the headless backend: presses scripted at
// exact times are judged as always, and each note hit by a fresh press keeps the press's own
// error on the song clock, finer than a frame.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "play/lanes.h"
#include "play_fixture.h"
#include "result/timing_summary.h"

using namespace play;
using playtest::ChartNote;

namespace {

constexpr double kFirstNoteS = 2;
constexpr double kGapS = 0.5;
constexpr int kTimedNotes = 41;

double lane_screen_x(double pos) { return playtest::screen_x(play::lane_x(pos) + 100); }  // centre of 2 lanes

}  // namespace

TEST(HitTiming, FreshPressesKeepTheirOwnErrorsAndTheMedianAdvisesTheOffset) {
    // Errors around a median of +25 ms: 25 itself and pairs 25 ± 1.5k, shuffled.
    std::vector<double> errors = {25};
    for (int k = 1; k <= 20; ++k) errors.insert(errors.end(), {25 + 1.5 * k, 25 - 1.5 * k});
    std::rotate(errors.begin(), errors.begin() + 17, errors.end());
    std::reverse(errors.begin() + 5, errors.begin() + 30);

    std::vector<ChartNote> chart;
    for (int i = 0; i < kTimedNotes; ++i) chart.push_back({kFirstNoteS + kGapS * i, 1, i % 2 ? 9.0 : 3.0, 2, i + 1});
    // Two more notes hit without a fresh press: one by a finger held onto it before its window,
    // one by a finger that slid into it from another lane.
    const double held_s = kFirstNoteS + kGapS * kTimedNotes, slid_s = held_s + kGapS;
    chart.push_back({held_s, 1, 3, 2, kTimedNotes + 1});
    chart.push_back({slid_s, 1, 9, 2, kTimedNotes + 2});

    playtest::TempData data;
    data.write_chart("timing", 1, chart);
    playtest::reset_settings();
    gs().SONG_KEYWORD = "timing";
    gs().SONG_HARD = 1;
    gs().GAME_DIF = 1;
    gs().OFFSET_GB = 30;  // so that the press times must be put on the song clock with it
    auto s = playtest::start_play(data.dir());
    s->frame(201);
    const game_screen* g = playtest::screen(*s);
    ASSERT_TRUE(g && g->st.music_heard);
    // SHINDO = program clock − start_time − OFFSET_GB, so a note at ms is due at this time.
    const double start = g->st.start_time;
    auto due = [&](double seconds) { return start + seconds * 1000 + gs().OFFSET_GB; };
    for (int i = 0; i < kTimedNotes; ++i) {
        const double at = due(kFirstNoteS + kGapS * i) + errors[size_t(i)];
        const double x = lane_screen_x(i % 2 ? 9 : 3);
        s->pointer_down_at(at, 0, x, playtest::kLowerY);
        s->pointer_up_at(at + 40, 0, x, playtest::kLowerY);
    }
    s->pointer_down_at(due(held_s) - 120, 1, lane_screen_x(3), playtest::kLowerY);
    s->pointer_up_at(due(held_s) + 100, 1, lane_screen_x(3), playtest::kLowerY);
    s->pointer_down_at(due(slid_s) - 30, 1, lane_screen_x(14), playtest::kLowerY);

    while (playtest::screen(*s) && s->now_ms() < due(slid_s) - 10) s->frame();
    s->pointer_move(1, lane_screen_x(9), playtest::kLowerY);
    for (int n = 0; n < 600 && playtest::screen(*s); ++n) s->frame();
    ASSERT_EQ(playtest::screen(*s), nullptr) << "the play did not end";

    EXPECT_EQ(gs().HIT, kTimedNotes + 2);
    ASSERT_EQ(gs().HIT_TIMING.size(), errors.size()) << "only the fresh presses count";
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_NEAR(gs().HIT_TIMING[i], errors[i], 1e-6) << "note " << i;

    const TimingSummary t = summarize_timing(gs().HIT_TIMING, false);
    EXPECT_NEAR(t.median, 25, 1);
    EXPECT_TRUE(t.shown);
    EXPECT_TRUE(t.advise);
    EXPECT_EQ(t.advice_ms, 25);
    EXPECT_EQ(t.early, 4);  // 25 − 1.5k is below 0 for k = 17..20
    EXPECT_EQ(t.early + t.late, kTimedNotes);
}

TEST(HitTiming, AutoplayKeepsNothing) {
    playtest::TempData data;
    std::vector<ChartNote> chart;
    for (int i = 0; i < 30; ++i) chart.push_back({1 + 0.25 * i, 1, 6, 2, i + 1});
    data.write_chart("auto", 0, chart);
    playtest::reset_settings();
    gs().SONG_KEYWORD = "auto";
    gs().AUTOPLAY = 1;
    gs().HIT_TIMING = {1, 2, 3};  // a previous play's
    auto s = playtest::start_play(data.dir());
    for (int n = 0; n < 1200 && playtest::screen(*s); ++n) s->frame();
    EXPECT_EQ(gs().HIT, 30);
    EXPECT_TRUE(gs().HIT_TIMING.empty());
}
