// Every song is mastered alike: the catalogue's songs and the tutorial sit at one loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "content_data.h"
#include "options/click_track.h"

namespace content_test {
namespace {

TEST(Music, EverySongIsMasteredToTheSameLoudnessWithHeadroom) {
    std::set<std::string> measured;
    for (const auto& r : read_table(meta_dir() + "/music.tsv")) {
        if (r.size() < 5 || r[0] == "keyword") continue;
        SCOPED_TRACE(r[0]);
        measured.insert(r[0]);
        EXPECT_NEAR(number(r[3]), -14, 1) << "integrated loudness, LUFS";
        EXPECT_LT(number(r[4]), -1) << "true peak, dBFS";
    }
    EXPECT_TRUE(measured.count("tutorial"));
    for (const CatalogueRow& row : read_catalogue())
        if (row.fields.size() == 11) {
            EXPECT_TRUE(measured.count(row.fields[3])) << row.fields[3];
        }
}

// The calibration compares taps with the clicks' scheduled times, so each click's attack must
// be heard exactly there: the first sample above a tenth of the peak lies within a millisecond
// of its time, and between two clicks the track has died away.
TEST(Music, TheClickTracksAttacksLieOnTheirScheduledTimes) {
    const std::vector<float> mono = ogg_left_channel(data_dir() + "/" + click_track::kFile);
    ASSERT_FALSE(mono.empty());
    float peak = 0;
    for (float v : mono) peak = std::max(peak, std::fabs(v));
    const double rate = 48000;
    EXPECT_NEAR(double(mono.size()) / rate * 1000, click_track::kLengthMs, 30);
    for (int k = 0; k < click_track::kClicks; ++k) {
        const double due = click_track::click_ms(k);
        size_t i = size_t((due - click_track::kPeriodMs / 2) / 1000 * rate);
        while (i < mono.size() && std::fabs(mono[i]) < 0.1f * peak) ++i;
        EXPECT_NEAR(double(i) / rate * 1000, due, 1.0) << "click " << k;
        const size_t quiet = size_t((due - 100) / 1000 * rate);
        EXPECT_LT(std::fabs(mono[quiet]), 0.01f * peak) << "before click " << k;
    }
}

}  // namespace
}  // namespace content_test
