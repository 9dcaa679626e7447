/*
 * Checks how catalogue text becomes song rows, and which lines are dropped with a note. Most tests
 * pass lines through the local parse helper, which calls parse_catalogue with a fresh note list
 * and hands back the rows plus, on request, the notes. Others call split_fields, read_level and
 * keyword_is_safe directly to pin down one step alone. Size assertions come before indexing, so a
 * wrong count ends the test instead of reading past the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "select/catalogue.h"

using catalogue::parse_catalogue;
using catalogue::SongRow;

namespace {
// Notes are collected even when the caller passes no list. A list that is passed is overwritten,
// not appended to, so its count belongs to this call alone.
std::vector<SongRow> parse(const std::vector<std::string>& lines, std::vector<std::string>* notes_out = nullptr) {
    std::vector<std::string> notes;
    std::vector<SongRow> rows = parse_catalogue(lines, notes);
    if (notes_out) *notes_out = notes;
    return rows;
}

// Field order is id, name, artist, keyword, bpm, length, preview, then the E, N, H and U levels,
// which land in song_hard[0] to song_hard[3].
const std::string kExample = "<10000><Song title><Artist name><song1><140-180><125><60><E:3><N:6><H:9.5><U:0>";
}  // namespace

TEST(Catalogue, TheExampleLineGivesEveryField) {
    const std::vector<SongRow> rows = parse({kExample});
    ASSERT_EQ(rows.size(), 1u);
    const SongRow& r = rows[0];
    EXPECT_EQ(r.song_id, 10000);
    EXPECT_EQ(r.song_name, "Song title");
    EXPECT_EQ(r.song_artist, "Artist name");
    EXPECT_EQ(r.song_keyword, "song1");
    // The bpm stays text because it may be a range.
    EXPECT_EQ(r.song_bpm, "140-180");
    EXPECT_EQ(r.song_length, 125);
    EXPECT_EQ(r.song_preview, 60);
    EXPECT_EQ(r.song_hard[0], 3);
    EXPECT_EQ(r.song_hard[1], 6);
    // 9.5 is rounded up to 10 while parsing.
    EXPECT_EQ(r.song_hard[2], 10);
    EXPECT_EQ(r.song_hard[3], 0);
    EXPECT_EQ(r.song_hiscore[2], 0);
}

TEST(Catalogue, LevelsRoundHalvesUp) {
    struct Case {
        const char* field;
        double level;
    } cases[] = {{"E:2.5", 3}, {"E:2.4", 2}, {"E:0", 0}, {"E:0.49", 0}, {"E:12", 12}, {"3.5", 4}, {" E:7 ", 7}};
    for (const Case& c : cases) {
        const auto level = catalogue::read_level(c.field, "E:");
        ASSERT_TRUE(level) << c.field;
        EXPECT_EQ(*level, c.level) << c.field;
    }
    // Text that is no number gives an empty result, which keeps it distinct from a real level 0.
    EXPECT_FALSE(catalogue::read_level("E:hard", "E:"));
}

TEST(Catalogue, TextBetweenAndAfterFieldsIsIgnoredAndSpacesInsideBelongToTheField) {
    const std::vector<SongRow> rows =
        parse({"  <1> <  Spaced  >x<A><k><120>\t<90><30><E:1><N:2><H:3><U:4>  a remark"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].song_name, "  Spaced  ");
    EXPECT_EQ(rows[0].song_artist, "A");
    EXPECT_EQ(rows[0].song_hard[3], 4);
}

TEST(Catalogue, SplittingPairsBracketsByOrder) {
    // The empty pair still counts as a field, so later fields keep their positions.
    const auto fields = catalogue::split_fields("<a>  <>< b >");
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 3u);
    EXPECT_EQ((*fields)[0], "a");
    EXPECT_EQ((*fields)[1], "");
    EXPECT_EQ((*fields)[2], " b ");
    // Nested, stray and unclosed brackets each reject the whole line rather than returning the
    // fields read so far.
    for (const char* broken : {"<a<b>>", "<a>>", "a>", "<a", "<a><b"})
        EXPECT_FALSE(catalogue::split_fields(broken)) << broken;
}

TEST(Catalogue, BlankShortAndBrokenLinesAreSkippedWithANote) {
    std::vector<std::string> notes;
    // The last line repeats the example under id 10001, since a second 10000 would be dropped as a
    // duplicate.
    const std::vector<SongRow> rows = parse({"", kExample, "<1><a><b><c><d><1><2><E:1><N:1><H:1>", "   ",
                                             "<2><a><b><c><d><1><2><E:1><N:1><H:1><U:1",
                                             "<10001><Song title><Artist name><song1><140-180><125><60><E:3><N:6><H:9.5><U:0>"},
                                            &notes);
    EXPECT_EQ(rows.size(), 2u);
    ASSERT_EQ(notes.size(), 4u);
    // rfind with position 0 matches only at the start, so this is a prefix test. Line numbers
    // count from 1 and include blank lines.
    EXPECT_EQ(notes[0].rfind("line 1:", 0), 0u);
    EXPECT_EQ(notes[1].rfind("line 3:", 0), 0u);
    EXPECT_EQ(notes[3].rfind("line 5:", 0), 0u);
}

TEST(Catalogue, KeywordsThatLeaveTheDataFolderAreSkipped) {
    for (const char* keyword : {"../save", "a/b", "a\\b", "C:", "c:song", "x..y", "", "a\tb"}) {
        // A fresh list per keyword makes the expected count exactly one.
        std::vector<std::string> notes;
        const std::string line =
            "<1><Name><Artist><" + std::string(keyword) + "><120><90><30><E:1><N:2><H:3><U:4>";
        EXPECT_TRUE(parse({line}, &notes).empty()) << keyword;
        EXPECT_EQ(notes.size(), 1u) << keyword;
    }
    for (const char* keyword : {"song1", "neon_drive", "a.b", "ピクセル"})
        EXPECT_TRUE(catalogue::keyword_is_safe(keyword)) << keyword;
}

TEST(Catalogue, NumbersThatDoNotReadFallBackOrSkip) {
    std::vector<std::string> notes;
    // A row without a readable id has no best scores to look up: skipped. Other numbers read 0.
    const std::vector<SongRow> rows = parse(
        {"<id><a><b><k><1><90><30><E:1><N:2><H:3><U:4>", "<7><a><b><k><1><long><30><E:x><N:2><H:3><U:4>"}, &notes);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].song_id, 7);
    EXPECT_EQ(rows[0].song_length, 0);
    EXPECT_EQ(rows[0].song_hard[0], 0);
    EXPECT_EQ(rows[0].song_hard[1], 2);
    // One note for the skipped row and one for each of the two numbers that fell back to 0, the
    // length and the E level.
    EXPECT_EQ(notes.size(), 3u);
}

TEST(Catalogue, AnEmptyFileGivesNoRows) {
    std::vector<std::string> notes;
    EXPECT_TRUE(parse({}, &notes).empty());
    EXPECT_TRUE(notes.empty());
}

TEST(Catalogue, ALaterLineWithAnIdAlreadyUsedIsSkippedWithANote) {
    std::vector<std::string> notes;
    // The same number written another way is the same id; a line skipped for another reason
    // does not claim its id.
    const std::vector<SongRow> rows = parse({"<10001><First><a><one><1><90><30><E:1><N:2><H:3><U:4>",
                                             "<10002><Other><a><two><1><90><30><E:1><N:2><H:3><U:4>",
                                             "<10001><Again><a><three><1><90><30><E:1><N:2><H:3><U:4>",
                                             "<10002><Bad><a><../x><1><90><30><E:1><N:2><H:3><U:4>",
                                             "<10003><Bad><a><../x><1><90><30><E:1><N:2><H:3><U:4>",
                                             "<10003><Kept><a><four><1><90><30><E:1><N:2><H:3><U:4>",
                                             "< 10001.0 ><Thrice><a><five><1><90><30><E:1><N:2><H:3><U:4>"},
                                            &notes);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].song_name, "First");
    EXPECT_EQ(rows[1].song_name, "Other");
    EXPECT_EQ(rows[2].song_name, "Kept");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].rfind("line 3: the song id 10001 is already used on line 1, skipped", 0), 0u) << notes[0];
    EXPECT_EQ(notes[1].rfind("line 4:", 0), 0u) << notes[1];  // the keyword
    EXPECT_EQ(notes[2].rfind("line 5:", 0), 0u) << notes[2];
    EXPECT_EQ(notes[3].rfind("line 7: the song id 10001 is already used on line 1", 0), 0u) << notes[3];
}
