/*
 * Checks chart::read_lines against real files: how bytes are split into lines, and what the caller
 * gets when reading fails. In both cases the output vector starts with old content, which must not
 * survive the call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "chart/chart.h"

namespace {

// Writes the bytes in binary mode, so line ends reach the file unchanged, and reads them back.
// Each call overwrites the same scratch file.
std::vector<std::string> lines_of_file(const std::string& bytes) {
    const std::string path = std::string(TEST_SCRATCH_DIR) + "/read_lines.tsb";
    std::ofstream(path, std::ios::binary) << bytes;
    std::vector<std::string> lines{"stale"};
    EXPECT_TRUE(chart::read_lines(path, lines));
    return lines;
}

using Lines = std::vector<std::string>;

TEST(ReadLines, SplitsAtLineEnds) {
    EXPECT_EQ(lines_of_file(""), Lines{});
    EXPECT_EQ(lines_of_file("a"), Lines{"a"});
    EXPECT_EQ(lines_of_file("a\nb\n"), (Lines{"a", "b"}));
    EXPECT_EQ(lines_of_file("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(lines_of_file("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    // A line end closes a line and does not open another, so this gives one empty line while an
    // empty file gives none.
    EXPECT_EQ(lines_of_file("\n"), Lines{""});
    // A carriage return is dropped only right before a newline.
    EXPECT_EQ(lines_of_file("a\rb\n"), Lines{"a\rb"});
    // A byte order mark is dropped; other UTF-8 text passes through.
    EXPECT_EQ(lines_of_file("\xEF\xBB\xBF#OFFSET=1;\n\xE9\x9F\xB3"),
              (Lines{"#OFFSET=1;", "\xE9\x9F\xB3"}));
}

TEST(ReadLines, FailsWithTheReasonForWhatIsNotAReadableFile) {
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {std::string(TEST_SCRATCH_DIR) + "/no/such.tsb", "No such file or directory"},
        {TEST_SCRATCH_DIR, "Is a directory"},
        {"/proc/self/mem", "Input/output error"},  // opens, but reading offset 0 fails
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines{"stale"};
        std::string why;
        EXPECT_FALSE(chart::read_lines(c.path, lines, &why)) << c.path;
        EXPECT_TRUE(lines.empty()) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}

}  // namespace
