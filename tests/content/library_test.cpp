// The library as a whole: no two listed songs are one composition told twice.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "content_data.h"
#include "song_likeness.h"

namespace content_test {
namespace {

std::vector<std::string> listed_songs() {
    std::vector<std::string> keywords;
    // Rows without exactly 11 fields are skipped, as in load_all_charts, but levels are not looked
    // at, so a song with every level at 0 is still compared.
    for (const CatalogueRow& row : read_catalogue())
        if (row.fields.size() == 11) keywords.push_back(row.fields[3]);
    return keywords;
}

std::vector<SongEvent> song_events(const std::string& keyword) {
    return read_song_events(meta_dir() + "/events/" + keyword + ".tsv");
}

std::string aspects_text(const SongDistance& d) {
    std::string text;
    char buf[64];
    for (int a = 0; a < kAspects; ++a) {
        std::snprintf(buf, sizeof buf, "%s%s %.2f", a ? ", " : "", aspect_name(a), d.by_aspect[a]);
        text += buf;
    }
    return text;
}

TEST(Library, NoTwoSongsAreOneComposition) {
    const std::vector<std::string> keywords = listed_songs();
    ASSERT_GE(keywords.size(), 2u);
    std::vector<SongFeatures> features;
    for (const std::string& k : keywords) {
        const std::vector<SongEvent> events = song_events(k);
        // An empty list would distort the comparison: aspects missing from both songs count as
        // distance 0, and those missing from one as 1.
        ASSERT_FALSE(events.empty()) << k;
        features.push_back(song_features(events));
    }
    const LibraryLikeness lib = library_likeness(keywords, features);
    for (size_t i = 0; i < keywords.size(); ++i) {
        // Features were added in keyword order, so the indices in lib also index keywords. With at
        // least two songs, nearest is never left at -1.
        const int j = lib.nearest[i];
        const SongDistance& d = lib.distance[i][j];
        std::printf("nearest  %-14s %-14s %.3f  (%s)\n", keywords[i].c_str(), keywords[j].c_str(), d.total,
                    aspects_text(d).c_str());
    }
    ASSERT_GE(lib.closest_a, 0);
    const std::string& a = keywords[lib.closest_a];
    const std::string& b = keywords[lib.closest_b];
    // Checking the closest pair is enough, since no other pair has a smaller total.
    const double least = lib.distance[lib.closest_a][lib.closest_b].total;
    std::printf("least distance %.3f between %s and %s (threshold %.2f)\n", least, a.c_str(), b.c_str(),
                kSameCompositionBelow);
    RecordProperty("least_distance", std::to_string(least));
    RecordProperty("least_pair", a + " " + b);
    EXPECT_GT(least, kSameCompositionBelow) << a << " and " << b << " are one composition: "
                                            << aspects_text(lib.distance[lib.closest_a][lib.closest_b]);
}

// A song's own variants: the measure must see through what does not make a new composition.
std::vector<SongEvent> transposed(std::vector<SongEvent> events, int semitones) {
    // Other voices keep their pitch, which the measure does not use. Root motion survives the
    // shift because moves are taken modulo 12: roots 0 and 7 moved up by 5 become 5 and 0, still a
    // move of 7.
    for (SongEvent& e : events)
        if (e.voice == "bass" || e.voice == "chord" || e.voice == "lead" || e.voice == "arp" || e.voice == "pad")
            e.pitch += semitones;
    return events;
}

// The same bars at another tempo: the measure positions stay, the times stretch.
std::vector<SongEvent> stretched(std::vector<SongEvent> events, double factor) {
    // song_features never reads ms, and length_ms only decides which bass pitch class sounds
    // longest in a bar, which a common factor leaves alone above that sum's 1 ms floor.
    for (SongEvent& e : events) {
        e.ms *= factor;
        e.length_ms *= factor;
    }
    return events;
}

// One note in ten, picked by a fixed sequence: a pitched note moves a step or two, any note may
// move a sixteenth or be left out, as another seed for the ornaments would do.
std::vector<SongEvent> perturbed(const std::vector<SongEvent>& events, double share) {
    std::vector<SongEvent> out;
    // The fixed start value makes each run alter the same notes, so the distances are repeatable.
    std::uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 53 bits fit a double exactly, giving a value from 0 up to but not including 1;
        // next() * 4 therefore stays within the four steps.
        return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53);
    };
    static const int steps[] = {-2, -1, 1, 2};
    for (SongEvent e : events) {
        if (next() < share) {
            const double how = next();
            const bool pitched = e.voice == "bass" || e.voice == "lead" || e.voice == "arp";
            // Of the picked bass, lead and arp notes about 40 % change pitch, 40 % move and 20 %
            // are dropped. Other voices, chord and pad included, fall through to the move below
            // 0.4 too, so about 80 % of them move.
            if (how < 0.4 && pitched) e.pitch += steps[static_cast<int>(next() * 4)];
            else if (how < 0.8) e.measure += next() < 0.5 ? -1.0 / 16 : 1.0 / 16;
            else continue;
        }
        // A moved note may now be out of order; song_features sorts by measure itself.
        out.push_back(e);
    }
    return out;
}

TEST(Library, TheMeasureSeesThroughTranspositionTempoAndOrnamentsButNotAnotherSong) {
    const std::vector<SongEvent> base = song_events("aurora_gate");
    // Without events every variant would be empty as well, and the distance of 0 would pass all
    // the cases.
    ASSERT_FALSE(base.empty());
    const SongFeatures original = song_features(base);
    struct Case {
        const char* name;
        std::vector<SongEvent> events;
    };
    // Stretching times by 1.25 is 1 / 1.25 = 0.8 of the tempo. perturbed looks at neither pitch
    // nor time when picking, so the last case alters the same notes in the same way as the one
    // before it.
    const Case variants[] = {
        {"up a fourth", transposed(base, 5)},
        {"down a minor third", transposed(base, -3)},
        {"at 0.8 of the tempo", stretched(base, 1.25)},
        {"10 % of notes changed", perturbed(base, 0.10)},
        {"all three", perturbed(stretched(transposed(base, 5), 1.25), 0.10)},
    };
    for (const Case& c : variants) {
        const SongDistance d = song_distance(original, song_features(c.events));
        std::printf("aurora_gate %-22s %.3f  (%s)\n", c.name, d.total, aspects_text(d).c_str());
        EXPECT_LT(d.total, kSameCompositionBelow / 2) << c.name << ": " << aspects_text(d);
    }
    const SongDistance other = song_distance(original, song_features(song_events("neon_drive")));
    std::printf("aurora_gate against neon_drive %.3f  (%s)\n", other.total, aspects_text(other).c_str());
    // The two limits leave a margin around the threshold of 0.2: variants must stay below 0.1, and
    // this different song must exceed 0.3.
    EXPECT_GT(other.total, 1.5 * kSameCompositionBelow) << aspects_text(other);
}

}  // namespace
}  // namespace content_test
