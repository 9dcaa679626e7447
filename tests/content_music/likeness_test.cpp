// The library's likeness measure against the generator itself: a song composed again under
// another name keeps its style's form, chords, bass and drums and gets new motifs from the new
// seed, which is another telling of one song, not a new one.
#include <gtest/gtest.h>

#include <cstdio>

#include "compose.h"
#include "roster.h"
#include "song_likeness.h"

namespace content {
namespace {

std::vector<content_test::SongEvent> events_of(const SongScore& s) {
    std::vector<content_test::SongEvent> out;
    for (const NoteEvent& e : s.events)
        out.push_back({e.ms, e.measure, voice_name(e.voice), e.pitch, e.length_ms, e.velocity});
    return out;
}

TEST(Likeness, ASongComposedAgainUnderAnotherNameReadsAsTheSameComposition) {
    for (const SongInfo& info : roster()) {
        if (!info.listed) continue;
        SongInfo again = info;
        again.keyword += "_again";
        const SongScore a = music::compose_song(info);
        const SongScore b = music::compose_song(again);
        const content_test::SongDistance d =
            content_test::song_distance(content_test::song_features(events_of(a)), content_test::song_features(events_of(b)));
        std::printf("%-14s composed again: %.3f (lead intervals %.2f, lead rhythm %.2f)\n", info.keyword.c_str(),
                    d.total, d.by_aspect[content_test::kLeadIntervals], d.by_aspect[content_test::kLeadRhythm]);
        EXPECT_LT(d.total, content_test::kSameCompositionBelow) << info.keyword;
    }
}

}  // namespace
}  // namespace content
