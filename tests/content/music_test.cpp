// Every song is mastered alike: the catalogue's songs and the tutorial sit at one loudness.
#include <gtest/gtest.h>

#include <set>

#include "content_data.h"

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

}  // namespace
}  // namespace content_test
