/*
 * Checks how a chart's header lines turn into a table of tempo entries, and how that table
 * converts a position in measures to seconds. Header text goes through `build`, which applies it
 * line by line and then works out the times; the tests read the finished map and the problems
 * collected on the way. The expected times follow one rule: a measure lasts 240 / BPM seconds,
 * scaled by `BEAT`, so 120 gives 2 s, 60 gives 4 s and 30 gives 8 s. The last group feeds in
 * broken headers and expects both a report and a usable table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/tempo_map.h"
#include "chart_text.h"

namespace {

// Builds a map from header lines alone, keeping what it reported.
struct Built {
    chart::TempoMap map;
    std::vector<chart::problem> problems;
};

// `beat_to_realtime` has to come after the last header line, since it computes the times from the
// finished entries and appends the closing one. Line numbers start at 1, so a problem's `line` can
// be compared with a count of the lines in the literal.
Built build(std::string_view headers) {
    Built b;
    int line_no = 0;
    for (const std::string& line : chart::split_lines(headers))
        b.map.apply_header_line(line, ++line_no, b.problems);
    b.map.beat_to_realtime(b.problems);
    return b;
}

TEST(TempoMap, WithoutHeadersAMeasureLastsTwoSeconds) {
    const Built b = build("");
    EXPECT_TRUE(b.problems.empty());
    EXPECT_DOUBLE_EQ(b.map.current_ss_to_realtime(0), 0);
    EXPECT_DOUBLE_EQ(b.map.current_ss_to_realtime(1.5), 3);
    ASSERT_EQ(b.map.BPM_REALTIME.size(), 2u);
    EXPECT_DOUBLE_EQ(b.map.BPM_REALTIME[1], 1000);  // closing entry: 500 measures later
    EXPECT_DOUBLE_EQ(b.map.BPMS[1], 500);
    EXPECT_DOUBLE_EQ(b.map.BPM[1], 120);
}

TEST(TempoMap, OffsetAndTwoTempos) {
    // At 150 a measure takes 1.6 s, so entry 1 starts at 0.5 + 8 * 1.6 = 13.3 s. At 100 it takes
    // 2.4 s, so position 10 reads 13.3 + 2 * 2.4 = 18.1 s.
    const Built b = build(
        "#OFFSET=0.5;\n#BPM_NUMBER=2;\n#BPM[0]=150;\n#BPMS[0]=0;\n#BPM[1]=100;\n#BPMS[1]=8;");
    EXPECT_TRUE(b.problems.empty());
    EXPECT_NEAR(b.map.BPM_REALTIME[0], 0.5, 1e-9);
    EXPECT_NEAR(b.map.BPM_REALTIME[1], 13.3, 1e-9);
    EXPECT_NEAR(b.map.current_ss_to_realtime(4), 6.9, 1e-9);
    EXPECT_NEAR(b.map.current_ss_to_realtime(10), 18.1, 1e-9);
    EXPECT_NEAR(b.map.BPM_REALTIME[2], 13.3 + 492 * 2.4, 1e-9);
}

TEST(TempoMap, BeatScalesTheMeasure) {
    EXPECT_NEAR(build("#BEAT=0.75;").map.current_ss_to_realtime(1), 1.5, 1e-12);
}

TEST(TempoMap, ClosingSemicolonIsOptional) {
    const Built with = build("#OFFSET=2;\n#BPM_NUMBER=2;\n#BPM[1]=60;\n#BPMS[1]=1;");
    const Built without = build("#OFFSET=2\n#BPM_NUMBER=2\n#BPM[1]=60\n#BPMS[1]=1");
    EXPECT_TRUE(without.problems.empty());
    EXPECT_EQ(with.map.BPM_REALTIME, without.map.BPM_REALTIME);
    // Offset 2, then one measure at 120 (2 s), then half a measure at 60 (2 s).
    EXPECT_DOUBLE_EQ(without.map.current_ss_to_realtime(1.5), 2 + 2 + 2);
}

// The entries cover a half-open range: the first position is inside and reads the offset, while
// the closing position, 500, is already outside. Zero is therefore also the answer for "not
// covered", not only for a time of 0 s.
TEST(TempoMap, PositionsOutsideTheEntriesReadZero) {
    const Built b = build("#OFFSET=1;\n#BPMS[0]=2;");
    EXPECT_EQ(b.map.current_ss_to_realtime(1.99), 0);
    EXPECT_EQ(b.map.current_ss_to_realtime(-5), 0);
    EXPECT_DOUBLE_EQ(b.map.current_ss_to_realtime(2), 1);
    EXPECT_GT(b.map.current_ss_to_realtime(499.9), 900);
    EXPECT_EQ(b.map.current_ss_to_realtime(500), 0);
    EXPECT_EQ(b.map.current_ss_to_realtime(1e300), 0);
}

TEST(TempoMap, LaterLinesOverrideEarlierOnes) {
    const Built b = build(
        "#BPM_NUMBER=2;\n#BPM[1]=60;\n#BPMS[1]=1;\n#OFFSET=3;\n#OFFSET=1;\n#BPM[1]=240;\n"
        "#BPMS[1]=2;");
    EXPECT_DOUBLE_EQ(b.map.OFFSET, 1);
    EXPECT_DOUBLE_EQ(b.map.BPM[1], 240);
    EXPECT_DOUBLE_EQ(b.map.BPMS[1], 2);
    // Offset 1, two measures at 120 (4 s) and one at 240 (1 s). Had the first `BPMS[1]` or
    // `BPM[1]` survived, the sum would differ.
    EXPECT_DOUBLE_EQ(b.map.current_ss_to_realtime(3), 1 + 4 + 1);
}

TEST(TempoMap, KeysAreComparedOnTheirOwnLengths) {
    // "BPM_NUMBER" is not a "BPM[" entry, and "BPMS" is not one either; a "BPM[" key needs its
    // bracket. Only the first "#" and the first ";" are removed, wherever they stand.
    const Built b = build(
        "#BPM_NUMBER=3;\n#BPMS[1]=1;\n#BPM[1]=60;\n#;BPMS[2]=2\n#BPM[2]=30\n#BPM2=90;\n"
        "#TITLE=anything;");
    EXPECT_TRUE(b.problems.empty());
    EXPECT_EQ(b.map.BPM_NUMBER, 3);
    EXPECT_DOUBLE_EQ(b.map.BPMS[2], 2);
    EXPECT_DOUBLE_EQ(b.map.BPM[1], 60);
    EXPECT_DOUBLE_EQ(b.map.BPM[2], 30);
    // Entry 0 lasts one measure at 120 (2 s) and entry 1 one measure at 60 (4 s), which shows that
    // both were filed under the right index.
    EXPECT_DOUBLE_EQ(b.map.BPM_REALTIME[2], 2 + 4);
}

// Without a `BPM_NUMBER` line the count is 1, so only entry 0 is used and the closing entry lands
// at index 1. The surplus lines are not problems, and position 2 still reads 2 * 2 = 4 s.
TEST(TempoMap, EntriesAboveTheCountTakeNoPart) {
    const Built b = build("#BPM[1]=60;\n#BPMS[1]=1;\n#BPM[5]=10;");
    EXPECT_TRUE(b.problems.empty());
    ASSERT_EQ(b.map.BPM.size(), 2u);
    EXPECT_DOUBLE_EQ(b.map.BPM[1], 120);  // the closing entry replaced entry 1
    EXPECT_DOUBLE_EQ(b.map.BPMS[1], 500);
    EXPECT_DOUBLE_EQ(b.map.current_ss_to_realtime(2), 4);
}

// A refused index comes back as `nullopt`, whether the brackets are missing or reversed, or the
// number is negative, fractional, not numeric or too large. Blanks around the number are accepted,
// and a later bracket pair is ignored.
TEST(GetIndex, ReadsTheNumberBetweenTheFirstBrackets) {
    EXPECT_EQ(chart::get_index("BPM[3]=1"), 3);
    EXPECT_EQ(chart::get_index("BPMS[ 12 ]=1[4]"), 12);
    EXPECT_EQ(chart::get_index("BPM3]=1"), std::nullopt);
    EXPECT_EQ(chart::get_index("BPM]3[=1"), std::nullopt);
    EXPECT_EQ(chart::get_index("BPM[-1]=1"), std::nullopt);
    EXPECT_EQ(chart::get_index("BPM[1.5]=1"), std::nullopt);
    EXPECT_EQ(chart::get_index("BPM[x]=1"), std::nullopt);
    EXPECT_EQ(chart::get_index("BPM[10001]=1"), std::nullopt);
}

// Charts that break the map's limits: each is reported at the line to fix and read safely.
struct BrokenTempoCase {
    const char* name;
    const char* headers;
    // Compared in order and with repeats: an entry lacking both its lines gives two problems, both
    // at the `BPM_NUMBER` line that promised it, hence {1, 1}.
    std::vector<int> problem_lines;
    double position;  // a measure position and the seconds it reads as
    double seconds;
};

TEST(TempoMap, BrokenHeadersAreReportedAndReadSafely) {
    // `seconds` shows which fallback was taken. In the falling case entry 2 is raised from 2 to 4,
    // where entry 1 also stands, so position 5 reads 4 * 2 s plus one measure at 30: 8 + 8 = 16.
    const BrokenTempoCase cases[] = {
        {"missing entry keeps the previous tempo and position",
         "#BPM_NUMBER=3;\n#BPM[1]=60;\n#BPMS[1]=1;", {1, 1}, 3, 2 + 2 * 4},
        {"missing BPMS line only", "#BPM_NUMBER=2;\n#BPM[1]=60;", {1}, 1, 4},
        {"tempo of 0 keeps the previous tempo", "#BPM_NUMBER=2;\n#BPM[1]=0;\n#BPMS[1]=1;",
         {2}, 2, 4},
        {"tempo of 0 at entry 0 reads 120", "#BPM[0]=0;", {1}, 1, 2},
        {"negative tempo", "#BPM[0]=-60;", {1}, 1, 2},
        {"falling position is raised to the previous one",
         "#BPM_NUMBER=3;\n#BPM[1]=60;\n#BPMS[1]=4;\n#BPM[2]=30;\n#BPMS[2]=2;", {5}, 5, 8 + 8},
        {"equal positions", "#BPM_NUMBER=2;\n#BPM[1]=60;\n#BPMS[1]=0;", {3}, 1, 4},
        {"position at 500", "#BPM_NUMBER=2;\n#BPM[1]=60;\n#BPMS[1]=500;", {3}, 499, 998},
        {"position beyond 500 at entry 0", "#BPMS[0]=600;", {1}, 10, 0},
        {"BPM_NUMBER of 0", "#BPM_NUMBER=0;", {1}, 1, 2},
        {"BPM_NUMBER below 0", "#BPM_NUMBER=-4;", {1}, 1, 2},
        {"BPM_NUMBER not whole", "#BPM_NUMBER=2.5;", {1}, 1, 2},
        {"BPM_NUMBER absurdly large", "#BPM_NUMBER=1000000000;", {1}, 1, 2},
        {"value that is not a number", "#OFFSET=soon;\n#BEAT=;\n#BPM[0]=fast;", {1, 2, 3}, 1, 2},
        {"trailing junk after the value", "#OFFSET=1;;", {1}, 0, 0},
        {"entry without \"=\"", "#BPM[0]150;", {1}, 1, 2},
        {"entry index out of range", "#BPM[99999]=10;\n#BPMS[x]=1;", {1, 2}, 1, 2},
    };
    for (const BrokenTempoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(c.headers);
        std::vector<int> lines;
        for (const chart::problem& p : b.problems) {
            lines.push_back(p.line);
            EXPECT_FALSE(p.message.empty());
        }
        EXPECT_EQ(lines, c.problem_lines);
        for (double t : b.map.BPM_REALTIME) EXPECT_TRUE(std::isfinite(t));
        // Equal neighbours are allowed, because an entry raised to its predecessor's position
        // shares it.
        for (size_t i = 1; i < b.map.BPMS.size(); ++i) EXPECT_LE(b.map.BPMS[i - 1], b.map.BPMS[i]);
        EXPECT_NEAR(b.map.current_ss_to_realtime(c.position), c.seconds, 1e-9);
    }
}

}  // namespace
