// What a player meets in a chart, measured from the notes as the game reads them: how dense it
// is, how often both hands are busy, its holds and slides, and how fast the hands must travel
// between touches. It makes no use of the generator's level formula, so levels can be held to it.
#pragma once
#include <vector>

#include "chart/chart.h"

namespace content_test {

struct ChartDifficulty {
    double mean_nps = 0;     // touches (heads) per second, first to last note
    double peak_nps = 0;     // the densest five seconds
    double chord_share = 0;  // moments that take two or more touch points, holds under way included
    double hold_share = 0;   // heads that start a hold or slide
    double slide_share = 0;  // heads that start a slide
    double lane_speed = 0;   // lanes per second a hand travels to its next touch, mean over touches
    double measure = 0;      // the combined figure: see chart_difficulty.cpp
};

// `notes` as chart::load_chart gives them (time order, parents as table indices).
ChartDifficulty chart_difficulty(const std::vector<chart::onpu>& notes);

// Spearman's rank correlation (ties share their mean rank); 0 when either side is constant.
double spearman(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace content_test
