#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_text.h"

namespace {

using chart_test::ids;
using chart_test::load;
using chart_test::problem_lines;
using chart_test::rows;

// Each broken line stands between two good notes; it is skipped and reported at its line, and
// the good notes load as if it were not there.
struct BrokenLineCase {
    const char* line;
    const char* message_part;
};

TEST(BrokenNoteLines, AreSkippedAndReportedAtTheirLine) {
    const BrokenLineCase cases[] = {
        {"", "empty line"},
        {"   ", "0 of its 7 fields"},
        {"<1><1><1><0><1><0>", "6 of its 7 fields"},
        {"<1><1><1><0><1><0><0", "without \">\""},
        {"<1><x><1><0><1><0><0>", "field 2 (kind)"},
        {"<1><1><1.5.><0><1><0><0>", "field 3 (ichi)"},
        {"<1><1><1><0><1><0><0x1>", "field 7 (oya)"},
        {"<1><1><nan><0><1><0><0>", "not a number"},
        {"<1><1><1e999><0><1><0><0>", "not a number"},
        {"<1><1.5><1><0><1><0><0>", "not a whole number"},
        {"<1><1e12><1><0><1><0><0>", "not a whole number"},
        {"<1><<1><1><0><1><0><0>", "field 2"},
    };
    const std::string before = "<10><1><1><0><1><0><0>";
    const std::string after = "<11><5><2><0><1><0><0>";
    const chart::Chart clean = load(before + "\n" + after);
    for (const BrokenLineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const chart::Chart got = load(before + "\n" + c.line + "\n" + after);
        EXPECT_EQ(rows(got), rows(clean));
        ASSERT_EQ(got.problems.size(), 1u);
        EXPECT_EQ(got.problems[0].line, 2);
        EXPECT_NE(got.problems[0].message.find(c.message_part), std::string::npos)
            << got.problems[0].message;
    }
}

TEST(BrokenNoteLines, HugeFieldsAreCutShortInTheReport) {
    const chart::Chart c = load("<1><" + std::string(10000, 'z') + "><1><0><1><0><0>");
    ASSERT_EQ(c.problems.size(), 1u);
    EXPECT_LT(c.problems[0].message.size(), 120u);
}

TEST(BrokenNoteLines, TimesOutOfRangeAreSkipped) {
    // A finite tempo map whose time column overflows must not put an infinite time in the table.
    const chart::Chart c = load(
        "#BPM_NUMBER=2;\n#BPMS[1]=1;\n#BPM[1]=1e-306;\n<1><1><0.5><0><1><0><0>\n"
        "<2><1><2><0><1><0><0>");
    EXPECT_EQ(ids(c), (std::vector<double>{1}));
    EXPECT_EQ(problem_lines(c), (std::vector<int>{5}));
}

// Notes the field cannot hold: lanes reaching past an edge end at it, notes wholly outside the
// field's 16 lanes, narrower than a lane or of a kind the game does not know are skipped. Each is
// reported at its line; the notes around it load as if it were not there.
struct FieldCase {
    const char* line;
    bool kept;
    double pos, width;  // of the kept note
    const char* message_part;
};

TEST(NotesOutsideTheField, AreCutToTheFieldOrSkippedAndReported) {
    const FieldCase cases[] = {
        {"<1><5><1><7><1e9><0><0>", true, 7, 9, "reach past the field"},
        {"<1><1><1><15><4><0><0>", true, 15, 1, "reach past the field"},
        {"<1><1><1><-2><4><0><0>", true, 0, 2, "reach past the field"},
        {"<1><1><1><-1e300><1e301><0><0>", true, 0, 16, "reach past the field"},
        {"<1><1><1><-5><3><0><0>", false, 0, 0, "outside the field"},
        {"<1><1><1><16><2><0><0>", false, 0, 0, "outside the field"},
        {"<1><1><1><3><0.5><0><0>", false, 0, 0, "less than one lane"},
        {"<1><1><1><3><-2><0><0>", false, 0, 0, "less than one lane"},
        {"<1><99><1><3><2><0><0>", false, 0, 0, "kind 99 is not a note kind"},
        {"<1><-2><1><3><2><0><0>", false, 0, 0, "kind -2 is not a note kind"},
    };
    const std::string before = "<10><1><0.5><0><1><0><0>";
    const std::string after = "<11><5><2><15><1><0><0>";
    const chart::Chart clean = load(before + "\n" + after);
    ASSERT_TRUE(clean.problems.empty());
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.line);
        const chart::Chart got = load(before + "\n" + c.line + "\n" + after);
        ASSERT_EQ(got.problems.size(), 1u);
        EXPECT_EQ(got.problems[0].line, 2);
        EXPECT_NE(got.problems[0].message.find(c.message_part), std::string::npos)
            << got.problems[0].message;
        if (!c.kept) {
            EXPECT_EQ(rows(got), rows(clean));
            continue;
        }
        ASSERT_EQ(got.notes.size(), 3u);
        EXPECT_EQ(got.notes[1].pos, c.pos);
        EXPECT_EQ(got.notes[1].width, c.width);
    }
    // The whole field and a note flush with either edge are no problem.
    const chart::Chart edges = load("<1><1><1><0><16><0><0>\n<2><1><2><0><1><0><0>\n<3><1><3><15><1><0><0>");
    EXPECT_TRUE(edges.problems.empty());
    EXPECT_EQ(edges.notes.size(), 3u);
}

// A hold node's lanes are cut like any note's, so the segment between two cut ends stays inside
// the field; a node whose parent was skipped for its kind is dropped with it.
TEST(NotesOutsideTheField, HoldsAreCutAtBothEndsAndLoseAParentOfNoKnownKind) {
    const chart::Chart c = load(
        "<1><5><1><14><4><0><0>\n<2><7><2><-3><5><0><1>\n"
        "<3><42><3><0><1><0><0>\n<4><6><4><0><1><0><3>");
    ASSERT_EQ(c.notes.size(), 2u);
    EXPECT_EQ(c.notes[0].pos, 14);
    EXPECT_EQ(c.notes[0].width, 2);
    EXPECT_EQ(c.notes[1].pos, 0);
    EXPECT_EQ(c.notes[1].width, 2);
    EXPECT_EQ(c.notes[1].oya, 0);
    EXPECT_EQ(problem_lines(c), (std::vector<int>{1, 2, 3, 4}));
}

// Broken hold chains: every node that cannot reach a head is dropped and reported, and the
// table is exactly the one the chart gives without those lines.
struct BrokenHoldCase {
    const char* name;
    const char* broken;  // lines added after the good chart
    std::vector<int> problem_lines;
    const char* message_part;
};

TEST(BrokenHoldChains, AreDroppedAndTheRestStaysLinked) {
    const std::string good =
        "<1><1><1><0><1><0><0>\n"
        "<2><6><2><0><1><0><1>\n"
        "<3><7><3><0><1><0><2>\n"
        "<4><5><4><0><1><0><0>";
    const BrokenHoldCase cases[] = {
        {"unknown parent", "<20><6><0.5><0><1><0><99>", {5}, "parent id 99 matches no note"},
        {"self reference", "<20><7><2.5><0><1><0><20>", {5}, "loops"},
        {"ring of two", "<20><6><0.5><0><1><0><21>\n<21><7><5><0><1><0><20>", {5, 6}, "loops"},
        {"chain into a ring",
         "<20><6><6><0><1><0><21>\n<21><7><7><0><1><0><20>\n<22><6><0.2><0><1><0><21>",
         {5, 6, 7}, "loops"},
        {"chain onto an unknown parent",
         "<20><6><6><0><1><0><77>\n<21><7><0.1><0><1><0><20>\n<22><6><9><0><1><0><21>",
         {5, 6, 7}, "dropped"},
    };
    const chart::Chart clean = load(good);
    ASSERT_TRUE(clean.problems.empty());
    for (const BrokenHoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const chart::Chart got = load(good + "\n" + c.broken);
        EXPECT_EQ(rows(got), rows(clean));
        EXPECT_EQ(problem_lines(got), c.problem_lines);
        for (const chart::problem& p : got.problems)
            EXPECT_NE(p.message.find(c.message_part), std::string::npos) << p.message;
        // The chain that is left still reaches its head.
        EXPECT_EQ(chart::oya(got.notes, 2), 0);
    }
}

TEST(BrokenHoldChains, ANodeNamingAnEarlierRecordOfTheSameIdIsKept) {
    // Id 5 names itself, but a head with id 5 comes first in the table: no loop.
    const chart::Chart c = load("<5><1><1><0><1><0><0>\n<5><6><2><0><1><0><5>");
    EXPECT_TRUE(c.problems.empty());
    ASSERT_EQ(c.notes.size(), 2u);
    EXPECT_EQ(c.notes[1].oya, 0);
}

TEST(BrokenHoldChains, ALongChainIsWalkedWithoutRecursion) {
    std::string text = "<0><1><0><0><1><0><0>";
    constexpr int kNodes = 200000;
    for (int i = 1; i <= kNodes; ++i)
        text += "\n<" + std::to_string(i) + "><6><" + std::to_string(i * 0.001) + "><0><1><0><" +
                std::to_string(i - 1) + ">";
    const chart::Chart c = load(text);
    ASSERT_EQ(c.notes.size(), kNodes + 1u);
    EXPECT_TRUE(c.problems.empty());
    EXPECT_EQ(chart::oya(c.notes, kNodes), 0);
}

}  // namespace
