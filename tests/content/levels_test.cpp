// The catalogue's levels against what a player meets in each chart, measured from the chart file
// as the game reads it and with no use of the generator's level formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>

#include "chart_difficulty.h"
#include "content_data.h"

namespace content_test {
namespace {

// A chart this much harder by the measure must not show a level two or more below the other's:
// a quarter is well past what the measure's own rough edges (five-second windows, the weights of
// chords, holds and travel) can move it.
constexpr double kClearlyHarder = 1.25;

// Found on the eight songs: Spearman 0.99; of the pairs two or more levels apart, the lower one
// measures at most 0.86 times the higher (shatter_code.2 at 10 against prism_rush.3 at 12). The
// generator's level leaves lane speed out, yet on these charts it follows density (Spearman 0.90
// of level against lane speed alone) and the measure without it ranks the charts alike (0.99):
// the one place it parts is Ultra, 1.8 lanes per second on prism_rush to 3.8 on pixel_garden,
// where the levels already stand in the measure's order.
TEST(Levels, ShownLevelsFollowTheMeasuredDifficultyAcrossTheLibrary) {
    std::map<std::pair<std::string, int>, int> shown;
    for (const CatalogueRow& row : read_catalogue())
        if (row.fields.size() == 11)
            for (int d = 0; d < 4; ++d) shown[{row.fields[3], d}] = static_cast<int>(number(row.fields[7 + d].substr(2)));
    std::vector<std::string> names;
    std::vector<double> levels, measured, speed;
    for (const LoadedChart& c : load_all_charts()) {
        if (c.keyword == "tutorial") continue;
        ASSERT_TRUE(c.readable) << c.keyword << "." << c.difficulty;
        const ChartDifficulty d = chart_difficulty(c.chart.notes);
        names.push_back(c.keyword + "." + std::to_string(c.difficulty));
        levels.push_back(shown[{c.keyword, c.difficulty}]);
        ASSERT_GT(levels.back(), 0) << names.back();
        measured.push_back(d.measure);
        speed.push_back(d.lane_speed);
        std::printf("%-16s level %2.0f  touches/s %.2f, densest 5 s %.2f, chords %.2f, holds %.2f, slides %.2f, "
                    "lanes/s %.2f  measure %.2f\n",
                    names.back().c_str(), levels.back(), d.mean_nps, d.peak_nps, d.chord_share, d.hold_share,
                    d.slide_share, d.lane_speed, d.measure);
    }
    ASSERT_GE(names.size(), 2u);
    const double rho = spearman(levels, measured);
    std::printf("Spearman of level and measured difficulty %.3f over %zu charts; of level and lane speed alone %.3f\n",
                rho, names.size(), spearman(levels, speed));
    RecordProperty("spearman", std::to_string(rho));
    EXPECT_GE(rho, 0.9);

    double closest = 0;
    std::string closest_pair = "none";
    for (size_t a = 0; a < names.size(); ++a)
        for (size_t b = 0; b < names.size(); ++b) {
            if (levels[a] > levels[b] - 2) continue;
            const double ratio = measured[a] / measured[b];
            EXPECT_LT(ratio, kClearlyHarder) << names[a] << " (level " << levels[a] << ") measures " << ratio
                                             << " times " << names[b] << " (level " << levels[b] << ")";
            if (ratio > closest) {
                closest = ratio;
                closest_pair = names[a] + " against " + names[b];
            }
        }
    std::printf("of the pairs 2+ levels apart the lower measures at most %.2f times the higher (%s); %.2f fails\n",
                closest, closest_pair.c_str(), kClearlyHarder);
}

// The measure's model of two hands on small charts: what it counts and what it leaves alone.
std::vector<chart::onpu> taps(const std::vector<double>& lanes, double step_ms, double width = 3) {
    std::vector<chart::onpu> notes;
    for (size_t i = 0; i < lanes.size(); ++i) {
        chart::onpu n;
        n.kind = chart::note_kind::tap;
        n.ms = 2000 + i * step_ms;
        n.pos = lanes[i];
        n.width = width;
        notes.push_back(n);
    }
    return notes;
}

TEST(Levels, TheMeasureCountsTravelChordsHoldsAndSlides) {
    const std::vector<chart::onpu> still = taps({6, 6, 6, 6, 6, 6, 6, 6}, 250);
    const std::vector<chart::onpu> apart = taps({0, 13, 0, 13, 0, 13, 0, 13}, 250);
    const std::vector<chart::onpu> walk = taps({0, 3, 6, 9, 12, 9, 6, 3}, 250, 1);
    const ChartDifficulty s = chart_difficulty(still), a = chart_difficulty(apart), w = chart_difficulty(walk);
    EXPECT_NEAR(s.mean_nps, 8 / 1.75, 1e-9);
    EXPECT_NEAR(s.lane_speed, 0, 1e-3);
    EXPECT_NEAR(a.lane_speed, 0, 1e-3) << "each hand keeps to its side";
    EXPECT_GT(w.lane_speed, 4) << "a run across the field makes the hands travel";
    EXPECT_GT(w.measure, 1.3 * s.measure);
    EXPECT_EQ(s.chord_share, 0);

    std::vector<chart::onpu> jumps = taps({1, 12, 1, 12}, 0);
    for (size_t i = 0; i < jumps.size(); ++i) jumps[i].ms = 2000 + 500 * (i / 2);
    EXPECT_DOUBLE_EQ(chart_difficulty(jumps).chord_share, 1);

    // A slide from lane 2 to 8 over two seconds with the other hand tapping twice beside it.
    std::vector<chart::onpu> slide = taps({2, 12, 12}, 700);
    chart::onpu end = slide[0];
    end.kind = chart::note_kind::visible_node;
    end.ms = 4000;
    end.pos = 8;
    end.oya = 0;
    slide.push_back(end);
    const ChartDifficulty sl = chart_difficulty(slide);
    EXPECT_NEAR(sl.chord_share, 2.0 / 3, 1e-9) << "the taps come while the slide is held";
    EXPECT_NEAR(sl.hold_share, 1.0 / 3, 1e-9);
    EXPECT_NEAR(sl.slide_share, 1.0 / 3, 1e-9);
}

}  // namespace
}  // namespace content_test
