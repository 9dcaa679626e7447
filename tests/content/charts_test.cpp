// Every chart of the data set, read with the game's own reader: it loads cleanly, its notes lie
// on the music, it can be played with the touches the game counts, and it teaches or challenges
// as its difficulty promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content_data.h"

namespace content_test {
namespace {

// The charts are loaded once for the whole suite and shared by its tests, which get them only as a
// const reference, so no test can alter what another sees. The pointer is valid from
// `SetUpTestSuite` to `TearDownTestSuite`.
class Charts : public testing::Test {
protected:
    static void SetUpTestSuite() { charts_ = new std::vector<LoadedChart>(load_all_charts()); }
    static void TearDownTestSuite() { delete charts_; }
    static const std::vector<LoadedChart>& charts() { return *charts_; }
    static std::string name(const LoadedChart& c) { return c.keyword + "." + std::to_string(c.difficulty); }

private:
    static std::vector<LoadedChart>* charts_;
};

std::vector<LoadedChart>* Charts::charts_ = nullptr;

TEST_F(Charts, EveryChartLoadsCleanlyAndKeepsToTheField) {
    // The other tests loop over the charts and would mostly pass on an empty set, so this one
    // demands more than one.
    ASSERT_GT(charts().size(), 1u);
    for (const LoadedChart& c : charts()) {
        SCOPED_TRACE(name(c));
        ASSERT_TRUE(c.readable);
        for (const chart::problem& p : c.chart.problems) ADD_FAILURE() << "line " << p.line << ": " << p.message;
        ASSERT_FALSE(c.chart.notes.empty());
        for (const chart::onpu& n : c.chart.notes) {
            EXPECT_TRUE(n.kind == 1 || n.kind == 5 || n.kind == 6 || n.kind == 7) << "kind " << n.kind;
            EXPECT_GE(n.pos, 0);
            EXPECT_GT(n.width, 0);
            // `pos` counts from 0, so a note of width 4 may start at 12 at the latest.
            EXPECT_LE(n.pos + n.width, 16);
        }
    }
}

TEST_F(Charts, EveryNoteSoundsOnAnEventInsideTheMusic) {
    for (const LoadedChart& c : charts()) {
        SCOPED_TRACE(name(c));
        const double music_ms = ogg_seconds(data_dir() + "/ogg/" + c.keyword + ".ogg") * 1000;
        ASSERT_GT(music_ms, 0);
        const std::vector<double> events = event_times(c.keyword);
        ASSERT_FALSE(events.empty());
        for (const chart::onpu& n : c.chart.notes) {
            EXPECT_GT(n.ms, 0);
            EXPECT_LT(n.ms, music_ms);
            // `lower_bound` needs the event times in ascending order. It finds the first event no
            // earlier than 1 ms before the note, and the next line checks that this one is also
            // less than 1 ms after it. For a note at 1000 the event must lie from 999 up to, but
            // not including, 1001.
            const auto at = std::lower_bound(events.begin(), events.end(), n.ms - 1);
            EXPECT_TRUE(at != events.end() && *at < n.ms + 1) << "no event within 1 ms of note at " << n.ms;
        }
    }
}

TEST_F(Charts, HoldsRunForwardFromTheirParents) {
    for (const LoadedChart& c : charts()) {
        SCOPED_TRACE(name(c));
        const auto& notes = c.chart.notes;
        for (const chart::onpu& n : notes) {
            if (n.kind != 6 && n.kind != 7) continue;
            // `oya` is an index into this same table. The parent may itself be a node, so in a
            // hold of several nodes each segment is measured on its own, not from the head.
            const chart::onpu& parent = notes[static_cast<size_t>(n.oya)];
            EXPECT_GT(n.ms, parent.ms + 100) << "a hold segment needs time to be held";
        }
    }
}

TEST_F(Charts, BelowUltraNoMomentAsksForMoreThanTwoTouches) {
    for (const LoadedChart& c : charts()) {
        SCOPED_TRACE(name(c));
        EXPECT_LE(peak_touches(c.chart.notes), c.difficulty == 3 ? 4 : 2);
    }
}

// The inner map is ordered by difficulty, so each chart is compared with the next easier one
// present. Hold nodes count as notes here, and equal counts fail.
TEST_F(Charts, DensityRisesFromEasyToUltra) {
    std::map<std::string, std::map<int, size_t>> notes;
    for (const LoadedChart& c : charts()) notes[c.keyword][c.difficulty] = c.chart.notes.size();
    for (const auto& [keyword, by_difficulty] : notes) {
        size_t previous = 0;
        for (const auto& [d, count] : by_difficulty) {
            EXPECT_GT(count, previous) << keyword << " difficulty " << d;
            previous = count;
        }
    }
}

// Each song chart speaks the field's whole vocabulary: taps, wide notes, holds and slides that
// move, and from Hard on moments for both hands.
TEST_F(Charts, EverySongChartUsesTapsWideNotesHoldsAndSlides) {
    for (const LoadedChart& c : charts()) {
        if (c.keyword == "tutorial") continue;
        SCOPED_TRACE(name(c));
        const auto& notes = c.chart.notes;
        int taps = 0, wides = 0, holds = 0, slides = 0, pairs = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            const chart::onpu& n = notes[i];
            taps += n.kind == 1;
            wides += n.kind == 5;
            if (n.kind == 6 || n.kind == 7) {
                const chart::onpu& parent = notes[static_cast<size_t>(n.oya)];
                // Only a node directly under a head counts, so further nodes of the same hold add
                // nothing.
                holds += parent.kind == 1 || parent.kind == 5;
                // Counts segments rather than whole slides; a change of width alone is enough.
                slides += parent.pos != n.pos || parent.width != n.width;
            }
            // Looks only at direct neighbours in the table, so it relies on the notes being in
            // time order. Two kind 1 notes less than 1 ms apart make a pair; a wide note beside a
            // tap does not.
            if (i > 0 && n.kind == 1 && notes[i - 1].kind == 1 && std::abs(n.ms - notes[i - 1].ms) < 1) ++pairs;
        }
        EXPECT_GT(taps, 0);
        EXPECT_GT(wides, 0);
        EXPECT_GT(holds, 0);
        EXPECT_GT(slides, 0);
        if (c.difficulty >= 2) {
            EXPECT_GT(pairs, 0) << "no moment for both hands";
        }
    }
}

TEST_F(Charts, TheDataSetUsesEveryNoteKind) {
    std::set<int> kinds;
    for (const LoadedChart& c : charts())
        for (const chart::onpu& n : c.chart.notes) kinds.insert(n.kind);
    EXPECT_EQ(kinds, (std::set<int>{1, 5, 6, 7}));
}

// The tutorial's lessons follow its captions: nothing while the field is shown, then taps, wide
// notes, practice, holds, practice and slides; a figure never comes before its lesson.
TEST_F(Charts, TheTutorialTeachesInTheOrderOfItsCaptions) {
    // The windows below are in milliseconds and tied to the tutorial's captions, so moving a
    // lesson means changing its bounds here too.
    const auto tutorial = std::find_if(charts().begin(), charts().end(),
                                       [](const LoadedChart& c) { return c.keyword == "tutorial"; });
    ASSERT_NE(tutorial, charts().end());
    const auto& notes = tutorial->chart.notes;
    ASSERT_FALSE(notes.empty());
    // The start is included and the end is not, so a note exactly at 5790 belongs to the wide note
    // lesson and not to the tap lesson. A node is counted at its own time, the end of its segment,
    // not at its head's.
    const auto in = [&](double from, double to, auto&& pred) {
        return std::count_if(notes.begin(), notes.end(),
                             [&](const chart::onpu& n) { return n.ms >= from && n.ms < to && pred(n); });
    };
    const auto any = [](const chart::onpu&) { return true; };
    const auto kind = [](int k) { return [k](const chart::onpu& n) { return n.kind == k; }; };
    const auto node = [](const chart::onpu& n) { return n.kind == 6 || n.kind == 7; };
    // Narrower than the slide count of the song charts: the left edge must move, and a change of
    // width alone is not enough.
    const auto slide = [&](const chart::onpu& n) {
        return node(n) && notes[static_cast<size_t>(n.oya)].pos != n.pos;
    };

    EXPECT_EQ(in(0, 2960, any), 0) << "the field and the judgement line come first";
    EXPECT_GE(in(2960, 5790, kind(1)), 2);
    // Equal counts mean that no note of another kind lies in the window.
    EXPECT_EQ(in(2960, 5790, any), in(2960, 5790, kind(1))) << "the tap lesson has single taps only";
    EXPECT_GE(in(5790, 8610, kind(5)), 1);
    EXPECT_EQ(in(0, 22730, node), 0) << "no hold before the hold lesson";
    EXPECT_GE(in(22730, 25550, node), 1);
    EXPECT_EQ(in(0, 34020, slide), 0) << "no slide before the slide lesson";
    EXPECT_GE(in(34020, 39670, slide), 1);
}

}  // namespace
}  // namespace content_test
