// A style's registration names its motif beside its name; a motif registered under the wrong
// style would draw one style's picture for another, and an unknown style must stop the
// generator rather than fall back to some picture.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "roster.h"
#include "song_rows.h"
#include "styles/style_entry.h"

namespace {

TEST(StyleEntry, EveryStyleOfTheRosterAndTheTestCatalogueHasItsOwnRegistration) {
    std::map<content::art::Motif, std::string> owner;
    std::vector<content::SongInfo> songs = content::roster();
    for (const content::SongInfo& s : art_test::song_rows()) songs.push_back(s);
    for (const content::SongInfo& s : songs) {
        if (!s.listed) continue;
        const content::StyleEntry& style = content::style_entry(s.style);
        EXPECT_EQ(style.name, s.style);
        EXPECT_EQ(style.family.name, s.style);
        const auto at = owner.emplace(style.motif, s.style).first;
        EXPECT_EQ(at->second, s.style) << "one motif registered for two styles";
    }
}

TEST(StyleEntryDeathTest, AnUnknownStyleStopsTheGeneratorWithItsName) {
    EXPECT_DEATH(content::style_entry("polka"), "no style named polka");
}

}  // namespace
