/*
 * Checks the composed library as data, without rendering sound: events against tempo map and
 * length, previews and tempo changes against the roster, and the long and joined notes that charts
 * need. The library is composed once, on first use, and shared read-only by the tests; one test
 * composes it a second time to compare. The last test holds the tutorial against fixed time
 * windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "content.h"

namespace content {
namespace {

// The static vector lives until the program ends, so references handed out here and by score_of
// stay valid.
const std::vector<SongScore>& scores() {
    static const std::vector<SongScore> all = music::compose(roster());
    return all;
}

const SongScore& score_of(const std::string& keyword) {
    for (const SongScore& s : scores())
        if (s.info.keyword == keyword) return s;
    throw std::runtime_error("no score " + keyword);
}

bool pitched(Voice v) { return v == Voice::Bass || v == Voice::Chord || v == Voice::Lead || v == Voice::Pad; }

TEST(Compose, EveryScoreIsOnItsTempoMapInTimeOrder) {
    ASSERT_EQ(scores().size(), roster().size());
    for (const SongScore& s : scores()) {
        SCOPED_TRACE(s.info.keyword);
        ASSERT_FALSE(s.tempo.empty());
        // That is 1 for four beats to the measure and 0.75 for three.
        EXPECT_DOUBLE_EQ(s.beat, s.info.beats_per_measure / 4.0);
        for (size_t i = 0; i < s.tempo.size(); ++i) {
            EXPECT_LT(s.tempo[i].measure, 500);
            EXPECT_GT(s.tempo[i].bpm, 0);
            if (i > 0) {
                EXPECT_GT(s.tempo[i].measure, s.tempo[i - 1].measure);
            }
        }
        ASSERT_FALSE(s.events.empty());
        for (size_t i = 0; i < s.events.size(); ++i) {
            const NoteEvent& e = s.events[i];
            // An event holds its moment twice, as a measure and in ms, and the tempo map must turn
            // one into the other. ASSERT stops at the first bad event instead of reporting
            // thousands.
            ASSERT_NEAR(e.ms, measure_to_ms(s, e.measure), 1e-6) << i;
            if (i > 0) {
                ASSERT_GE(e.ms, s.events[i - 1].ms) << i;
            }
            // The end of the note counts, so none rings past the end of the song.
            ASSERT_LE(e.ms + e.length_ms, s.length_ms) << i;
            ASSERT_GE(e.velocity, 0);
            ASSERT_LE(e.velocity, 1);
        }
        for (size_t i = 1; i < s.sections.size(); ++i) EXPECT_GT(s.sections[i].start_ms, s.sections[i - 1].start_ms);
        EXPECT_NEAR(s.length_ms / 1000.0, s.info.length_s, 5.0);
    }
}

// Two events of one voice and pitch at one moment would double a sound and stack two notes.
TEST(Compose, NoEventIsWrittenTwice) {
    for (const SongScore& s : scores()) {
        // Times are compared exactly: events of one pitch a fraction of a millisecond apart pass
        // as different.
        std::set<std::tuple<double, int, int>> seen;
        for (const NoteEvent& e : s.events)
            EXPECT_TRUE(seen.insert({e.ms, static_cast<int>(e.voice), e.pitch}).second)
                << s.info.keyword << " " << voice_name(e.voice) << " at " << e.ms;
    }
}

TEST(Compose, PreviewStartsAtTheFirstChorus) {
    for (const SongScore& s : scores()) {
        if (!s.info.listed) continue;
        SCOPED_TRACE(s.info.keyword);
        const Section* chorus = nullptr;
        for (const Section& sec : s.sections)
            if (sec.name == "chorus") { chorus = &sec; break; }
        // Has to stop the test here, since the next line reads through the pointer.
        ASSERT_NE(chorus, nullptr);
        EXPECT_DOUBLE_EQ(s.preview_ms, chorus->start_ms);
        EXPECT_GT(s.preview_ms, 0);
    }
}

// Each row's tempo changes are in its tempo map (a glide as an entry a beat), and the library
// spans the tempos and metres a player should meet.
TEST(Compose, TempoChangesAndMetresAreWhereTheRosterWantsThem) {
    EXPECT_GT(score_of("tidal_shift").tempo.size(), 2u);
    EXPECT_DOUBLE_EQ(score_of("glass_waltz").beat, 0.75);
    int changing = 0, gliding = 0, other_metres = 0;
    double slowest = 1e9, fastest = 0;
    for (const SongScore& s : scores()) {
        SCOPED_TRACE(s.info.keyword);
        EXPECT_DOUBLE_EQ(s.tempo.front().bpm, s.info.bpm);
        EXPECT_DOUBLE_EQ(s.beat, s.info.beats_per_measure / 4.0);
        // The library totals are gathered before the skip below, so songs skipped there still
        // count towards them.
        if (s.info.beats_per_measure != 4) ++other_metres;
        if (s.tempo.size() > 1) ++changing;
        for (const TempoPoint& t : s.tempo) slowest = std::min(slowest, t.bpm), fastest = std::max(fastest, t.bpm);
        if (s.info.seed == 0 || !s.info.listed) continue;
        const std::string& changes = s.info.tempo_changes;
        if (changes.empty()) {
            EXPECT_EQ(s.tempo.size(), 1u);
            continue;
        }
        // A tempo follows each colon, with ~ in front for a glide. For example, in "32:~140" the
        // colon is at 2, the glide adds one more step, and atof reads 140 from index 4.
        for (size_t at = changes.find(':'); at != std::string::npos; at = changes.find(':', at + 1)) {
            const bool glide = changes[at + 1] == '~';
            const double bpm = std::atof(changes.c_str() + at + 1 + glide);
            // The tempo must be reached exactly: a glide to 140 that stopped at 139.9 would find
            // no entry.
            const auto hit = std::find_if(s.tempo.begin(), s.tempo.end(), [&](const TempoPoint& t) { return t.bpm == bpm; });
            EXPECT_NE(hit, s.tempo.end()) << "no entry at " << bpm;
            if (glide && hit != s.tempo.end()) {
                // The entries before it step there beat by beat, all one way.
                const auto first = hit - std::min<long>(8, hit - s.tempo.begin() - 1);
                // With the goal at index 12 this walks from entry 4. At index 5 it starts from 1,
                // because entry 0 is the opening tempo and may lie many beats earlier.
                for (auto t = first; t != hit; ++t) {
                    EXPECT_NEAR((t + 1)->measure - t->measure, 1.0 / s.info.beats_per_measure, 1e-9);
                    // The direction comes from the stretch's first entry, so one check serves
                    // glides up and down.
                    EXPECT_EQ((t + 1)->bpm > t->bpm, bpm > first->bpm);
                }
                ++gliding;
            }
        }
    }
    EXPECT_GE(changing, 6);
    EXPECT_GE(gliding, 1);
    EXPECT_GE(other_metres, 4);
    EXPECT_LE(slowest, 72);
    EXPECT_GE(fastest, 198);
}

// What the charts are made from: every song has long notes to hold and gliding lines (lead notes
// that start exactly where the one before ends, at another pitch) to slide along.
TEST(Compose, EverySongHasSustainedNotesAndGlidingLines) {
    for (const SongScore& s : scores()) {
        SCOPED_TRACE(s.info.keyword);
        int sustained = 0, glides = 0;
        const NoteEvent* last_lead = nullptr;
        for (const NoteEvent& e : s.events) {
            if (pitched(e.voice) && e.length_ms >= 900) ++sustained;
            if (e.voice != Voice::Lead) continue;
            // A lead at 1000 ms lasting 250 and the next at 1250.3 leave a gap of 0.3 ms, which
            // counts as joined. A repeated pitch does not count, as there is nothing to slide to.
            if (last_lead && std::fabs(last_lead->ms + last_lead->length_ms - e.ms) < 0.5 && last_lead->pitch != e.pitch)
                ++glides;
            // Other voices were skipped above, so a drum or bass note between two leads does not
            // break the line.
            last_lead = &e;
        }
        EXPECT_GE(sustained, 4);
        EXPECT_GE(glides, 2);
    }
}

// Compares without tolerance, so state carried over from one call of compose to the next would
// show up here.
TEST(Compose, SameRosterSameScores) {
    const std::vector<SongScore> again = music::compose(roster());
    ASSERT_EQ(again.size(), scores().size());
    for (size_t i = 0; i < again.size(); ++i) {
        const SongScore& a = scores()[i];
        const SongScore& b = again[i];
        ASSERT_EQ(a.events.size(), b.events.size()) << a.info.keyword;
        for (size_t k = 0; k < a.events.size(); ++k) {
            ASSERT_EQ(a.events[k].ms, b.events[k].ms);
            ASSERT_EQ(a.events[k].pitch, b.events[k].pitch);
            ASSERT_EQ(a.events[k].voice, b.events[k].voice);
            ASSERT_EQ(a.events[k].length_ms, b.events[k].length_ms);
            ASSERT_EQ(a.events[k].velocity, b.events[k].velocity);
        }
        EXPECT_EQ(a.length_ms, b.length_ms);
    }
}

// The tutorial's lessons line up with the game's eight caption windows (ms of the song clock):
// each starts inside its window and the window holds what the lesson teaches.
TEST(Compose, TutorialLessonsSitInTheirCaptionWindows) {
    const double window[8][2] = {{140, 2610},    {2960, 5440},   {5790, 8260},   {8610, 16730},
                                 {22730, 25200}, {25550, 32260}, {34020, 39320}, {39670, 43900}};
    const char* names[8] = {"t1_field", "t2_tap", "t3_wide", "t4_practice", "t5_hold", "t6_practice", "t7_slide", "t8_end"};
    const SongScore& t = score_of("tutorial");
    // Sections, names and windows share one index below, so another count must stop the test.
    ASSERT_EQ(t.sections.size(), 8u);
    auto inside = [&](int i, double ms) { return ms > window[i][0] && ms < window[i][1]; };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.sections[i].name, names[i]);
        // The first section is exempt, as its window opens at 140 ms and the section may begin
        // before that.
        if (i > 0) {
            EXPECT_TRUE(inside(i, t.sections[i].start_ms)) << names[i];
        }
    }
    int taps = 0, stabs = 0, holds = 0, glides = 0;
    const NoteEvent* last_lead = nullptr;
    for (const NoteEvent& e : t.events) {
        if (inside(1, e.ms) && e.voice == Voice::Lead) ++taps;
        if (inside(2, e.ms) && e.voice == Voice::Chord) ++stabs;
        if (inside(4, e.ms) && e.voice == Voice::Lead && e.length_ms >= 800) ++holds;
        if (e.voice == Voice::Lead) {
            if (inside(6, e.ms) && last_lead && std::fabs(last_lead->ms + last_lead->length_ms - e.ms) < 0.5) ++glides;
            // Updated outside the window too, so the first lead inside it can join one that began
            // before it.
            last_lead = &e;
        }
    }
    EXPECT_GE(taps, 4);
    EXPECT_GE(stabs, 3 * 3);  // three-note chords
    EXPECT_GE(holds, 2);
    EXPECT_GE(glides, 4);
    EXPECT_NEAR(t.length_ms / 1000.0, 45, 2);
}

}  // namespace
}  // namespace content
