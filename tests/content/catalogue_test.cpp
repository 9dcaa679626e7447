// The catalogue as the song select screen reads it: eleven fields per row, every file it names.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "content_data.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// The assertions that stop the test guard what follows them: the field count comes before any
// indexing, and the keyword check before the keyword is built into paths. A row that fails one of
// these also leaves the later rows unchecked.
TEST(Catalogue, EveryRowNamesItsMusicAndExactlyTheChartsItRates) {
    const std::vector<CatalogueRow> rows = read_catalogue();
    ASSERT_FALSE(rows.empty());
    std::set<double> ids;
    static constexpr const char* kPrefix[] = {"E:", "N:", "H:", "U:"};
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE("songlist.tsf line " + std::to_string(row.line));
        ASSERT_EQ(row.fields.size(), 11u);
        const double id = number(row.fields[0]);
        EXPECT_GT(id, 10000) << "the tutorial is not listed";
        EXPECT_LT(id, 11000);
        EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
        EXPECT_FALSE(row.fields[1].empty());
        EXPECT_FALSE(row.fields[2].empty());
        const std::string& keyword = row.fields[3];
        // With no separator or dot in it, the keyword stays a single file name, and the difficulty
        // and extension can be appended to it.
        ASSERT_EQ(keyword.find_first_of("/\\."), std::string::npos) << keyword;

        const double ogg = ogg_seconds(data_dir() + "/ogg/" + keyword + ".ogg");
        ASSERT_GT(ogg, 0) << "music of " << keyword;
        const double length = number(row.fields[5]);
        EXPECT_NEAR(length, ogg, 1.0);
        const double preview = number(row.fields[6]);
        EXPECT_GT(preview, 0);
        EXPECT_LT(preview + 10, ogg) << "the preview needs music to play";

        for (int d = 0; d < 4; ++d) {
            const std::string& f = row.fields[7 + d];
            ASSERT_EQ(f.substr(0, 2), kPrefix[d]);
            const double level = number(f.substr(2));
            EXPECT_EQ(level, std::floor(level)) << f;
            // This works both ways: a rated difficulty needs its chart file, and a level of 0
            // needs the file to be absent. Only the fourth difficulty may be 0.
            const bool chart = fs::exists(data_dir() + "/bitmap/" + keyword + "." + std::to_string(d) + ".tsb");
            EXPECT_EQ(level > 0, chart) << keyword << " difficulty " << d;
            if (d < 3) {
                EXPECT_GT(level, 0) << "every song has Easy, Normal and Hard";
            }
        }
    }
}

TEST(Catalogue, LevelsRiseWithDifficultyAndMatchTheChartFigures) {
    std::map<std::pair<std::string, int>, double> table;
    // Keyed by keyword and difficulty, with the level from the fifth column. The heading row and
    // rows of another width are passed over.
    for (const auto& r : read_table(meta_dir() + "/charts.tsv"))
        if (r.size() == 5 && r[0] != "keyword") table[{r[0], static_cast<int>(number(r[1]))}] = number(r[4]);
    ASSERT_FALSE(table.empty());
    double top = 0;
    for (const CatalogueRow& row : read_catalogue()) {
        ASSERT_EQ(row.fields.size(), 11u);
        SCOPED_TRACE(row.fields[3]);
        double previous = 0;
        for (int d = 0; d < 4; ++d) {
            const double level = number(row.fields[7 + d].substr(2));
            // An unrated difficulty is left out of the comparison, so `previous` stays at the last
            // rated level.
            if (level == 0) continue;
            // `operator[]` yields 0 for a pair the table lacks; as `level` is not 0 here, a
            // missing row fails the comparison.
            EXPECT_EQ(level, (table[{row.fields[3], d}])) << "difficulty " << d;
            EXPECT_GT(level, previous) << "difficulty " << d;
            EXPECT_LE(level, 15);
            if (d == 0) {
                EXPECT_LE(level, 5) << "Easy stays easy";
            }
            previous = level;
            top = std::max(top, level);
        }
    }
    EXPECT_GE(top, 12) << "the hardest charts reach the top of the scale";
}

}  // namespace
}  // namespace content_test
