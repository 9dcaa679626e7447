#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_text.h"

namespace {

using chart_test::ids;
using chart_test::load;
using chart_test::problem_lines;
using chart_test::rows;

TEST(NoteTable, RecordsCarryTheirFieldsAndTime) {
    const chart::Chart c = load("<7><1><1.5><3><2><9><4>");
    ASSERT_EQ(c.notes.size(), 1u);
    EXPECT_TRUE(c.problems.empty());
    const chart::onpu& n = c.notes[0];
    EXPECT_EQ(n.id, 7);
    EXPECT_EQ(n.kind, 1);
    EXPECT_EQ(n.ichi, 1.5);
    EXPECT_EQ(n.ms, 3000);
    EXPECT_EQ(n.pos, 3);
    EXPECT_EQ(n.width, 2);
    EXPECT_EQ(n.up, 9);
    EXPECT_EQ(n.oya, 0);  // only hold nodes keep a parent
    EXPECT_EQ(n.snd, 1);
    EXPECT_EQ(n.light, 1);
    EXPECT_EQ(n.result, 0);
}

TEST(NoteTable, OrderedByTimeWithTiesInFileOrder) {
    const chart::Chart c = load(
        "<1><1><2><0><1><0><0>\n"
        "<2><1><1><0><1><0><0>\n"   // earlier than the line before it
        "<3><5><2><4><1><0><0>\n"   // same time as id 1, so after it
        "<4><1><0.5><0><1><0><0>\n"
        "<5><1><1><8><1><0><0>\n"
        "<6><1><2><9><1><0><0>");
    EXPECT_EQ(ids(c), (std::vector<double>{4, 2, 5, 1, 3, 6}));
}

TEST(NoteTable, ManyTiesKeepFileOrder) {
    // Enough records that an unstable ordering would show; five times, shuffled over the lines.
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "<" + std::to_string(i) + "><1><" + std::to_string((i * 7) % 5) + "><0><1><0><0>\n";
    std::vector<double> expected;
    for (int t = 0; t < 5; ++t)
        for (int i = 0; i < 100; ++i)
            if ((i * 7) % 5 == t) expected.push_back(i);
    EXPECT_EQ(ids(load(text)), expected);
}

TEST(NoteTable, HeaderAfterTheNotesTimesEveryNote) {
    const chart::Chart c = load("<1><1><1><0><1><0><0>\n<2><1><2><0><1><0><0>\n#BEAT=0.5;");
    ASSERT_EQ(c.notes.size(), 2u);
    EXPECT_EQ(c.notes[0].ms, 1000);
    EXPECT_EQ(c.notes[1].ms, 2000);
}

TEST(NoteTable, KindZeroLinesLeaveTheTableAsWithoutThem) {
    const char* without =
        "<1><1><1><0><1><0><0>\n"
        "<2><6><2><0><1><0><1>\n"
        "<3><7><3><0><1><0><2>\n"
        "<4><5><0.5><0><1><0><0>";
    // Kind-0 lines in front, between and after, one sharing the id a hold node names.
    const char* with =
        "<1><0><0.1><0><1><0><0>\n"
        "<1><1><1><0><1><0><0>\n"
        "<9><0><1><0><1><0><0>\n"
        "<2><6><2><0><1><0><1>\n"
        "<3><7><3><0><1><0><2>\n"
        "<2><0><2.5><0><1><0><1>\n"
        "<4><5><0.5><0><1><0><0>\n"
        "<5><0><9><0><1><0><0>";
    const chart::Chart a = load(without);
    const chart::Chart b = load(with);
    EXPECT_TRUE(b.problems.empty());
    EXPECT_EQ(rows(a), rows(b));
}

TEST(NoteTable, HoldNodesLinkToTheFirstRecordWithTheirParentId) {
    // Two records share id 1; the later line is earlier in time and so first in the table.
    const chart::Chart c = load(
        "<1><1><2><0><1><0><0>\n"
        "<1><5><1><0><1><0><0>\n"
        "<2><6><3><0><1><0><1>");
    ASSERT_EQ(c.notes.size(), 3u);
    EXPECT_EQ(c.notes[0].kind, 5);
    EXPECT_EQ(c.notes[2].oya, 0);
}

TEST(NoteTable, HoldChainsReachTheirRoot) {
    // A chain 1 <- 2 <- 3 <- 4, with a node timed before its parent, and a second head.
    const chart::Chart c = load(
        "<1><1><1><0><1><0><0>\n"
        "<2><6><2><0><1><0><1>\n"
        "<3><7><3><0><1><0><2>\n"
        "<4><6><0.5><0><1><0><3>\n"
        "<5><5><4><0><1><0><0>\n"
        "<6><7><5><0><1><0><5>");
    ASSERT_TRUE(c.problems.empty());
    EXPECT_EQ(ids(c), (std::vector<double>{4, 1, 2, 3, 5, 6}));
    EXPECT_EQ(c.notes[0].oya, 3);  // node 4 -> record of id 3
    EXPECT_EQ(c.notes[2].oya, 1);
    EXPECT_EQ(c.notes[3].oya, 2);
    for (int i : {0, 2, 3}) EXPECT_EQ(chart::oya(c.notes, i), 1);
    EXPECT_EQ(chart::oya(c.notes, 5), 4);
}

TEST(NoteTable, TextAroundAndAfterTheFieldsIsIgnored) {
    const chart::Chart plain = load("<1><6><1.5><3><2><0><8>\n<8><1><1><0><1><0><0>");
    const chart::Chart noisy = load(
        "note <1> , <6>x<1.5>  <3>--<2><0> parent<8> <99><junk> tail\n"
        "\t<8><1><1><0><1><0><0><2>");
    EXPECT_TRUE(noisy.problems.empty());
    EXPECT_EQ(rows(plain), rows(noisy));
}

// A note the game could never judge would stay pending for the whole play: it is not loaded.
TEST(NoteTable, OtherKindsAreSkippedAndReported) {
    const chart::Chart c = load(
        "<1><3><1><0><1><0><5>\n<2><9><2><0><1><0><0>\n<3><-2><3><0><1><0><0>\n"
        "<4><1><4><0><1><0><0>");
    EXPECT_EQ(problem_lines(c), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(c.notes.size(), 1u);
    EXPECT_EQ(c.notes[0].kind, 1);
}

TEST(NoteTable, NoNoteLinesGiveAnEmptyTable) {
    const chart::Chart c = load("#OFFSET=1;\n#BPM[0]=90;");
    EXPECT_TRUE(c.notes.empty());
    EXPECT_TRUE(c.problems.empty());
}

}  // namespace
