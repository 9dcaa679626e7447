// Numbers shown as text, colours from HSV, text lines and the file helpers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/storage.h"
#include "platform/types.h"

namespace {

namespace fs = std::filesystem;

// Negative zero loses its sign, and a million is written without an exponent. Whether decimals
// appear depends on the value before rounding: 99.999 is not whole, so it shows as "100.00" and
// not "100".
TEST(NumberText, WholeNumbersWithoutDecimalsOthersWithTwo) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"}, {-0.0, "0"}, {5, "5"}, {-3, "-3"}, {90, "90"}, {1e6, "1000000"}, {10000, "10000"},
        {312.5, "312.50"}, {100.0 / 3, "33.33"}, {200.0 / 3, "66.67"}, {0.1, "0.10"}, {-0.25, "-0.25"}, {99.999, "100.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(pf::number_text(c.v), c.text) << c.v;
}

// A hue of 85 is a third of the circle, which is pure green. Hues outside the range wrap: -85
// lands on 170 (blue) and 340 on 85 (green). Saturation and value are clamped instead, so 300 acts
// as 255. Half saturation leaves the other channels at 127.5, which rounds to 128.
TEST(MakeColorHsv, HueRunsRoundTheCircleIn255Steps) {
    const struct {
        double h, s, v;
        pf::Rgb rgb;
    } cases[] = {
        {0, 255, 255, {255, 0, 0}},     {255, 255, 255, {255, 0, 0}},   {42.5, 255, 255, {255, 255, 0}},
        {85, 255, 255, {0, 255, 0}},    {127.5, 255, 255, {0, 255, 255}}, {170, 255, 255, {0, 0, 255}},
        {212.5, 255, 255, {255, 0, 255}}, {0, 0, 255, {255, 255, 255}},   {100, 200, 0, {0, 0, 0}},
        {0, 0, 128, {128, 128, 128}},   {0, 127.5, 255, {255, 128, 128}}, {-85, 255, 255, {0, 0, 255}},
        {340, 255, 255, {0, 255, 0}},   {0, 300, 300, {255, 0, 0}},
    };
    for (const auto& c : cases) {
        const pf::Rgb got = pf::make_color_hsv(c.h, c.s, c.v);
        EXPECT_EQ(got, c.rgb) << c.h << "," << c.s << "," << c.v << " gave " << got.r << "," << got.g << "," << got.b;
    }
}

class FilesTest : public ::testing::Test {
protected:
    FilesTest() {
        char name[] = "/tmp/tessoria-files-test-XXXXXX";
        dir_ = ::mkdtemp(name);
    }
    ~FilesTest() override { fs::remove_all(dir_); }
    // Returns the full path so that a call can stand directly inside the check that reads the
    // file. Binary mode keeps "\r\n" as given, and the temporary stream closes at the end of its
    // statement, so the file is complete before it is read.
    std::string write(const std::string& name, const std::string& text) {
        const std::string p = (dir_ / name).string();
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    fs::path dir_;
};

TEST_F(FilesTest, TextLinesDropTheirLineEndsAndNoEmptyLastLineIsAdded) {
    using Lines = std::vector<std::string>;
    // A line feed ends a line and does not start another: "\n" is one empty line, while an empty
    // file has none. A carriage return is dropped only right before a line feed, so "a\rb" stays
    // one line. A leading UTF-8 byte order mark is not part of the text.
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"a\nb", {"a", "b"}},       {"a\nb\n", {"a", "b"}},         {"a\r\nb\r\n", {"a", "b"}},
        {"", {}},                   {"\n", {""}},                   {"a\n\n\nb", {"a", "", "", "b"}},
        {"\xEF\xBB\xBFx=1\n", {"x=1"}}, {"日本\r\n語", {"日本", "語"}}, {"a\rb\n", {"a\rb"}},
    };
    for (const auto& c : cases) {
        // The old entry shows that the reader replaces the list instead of adding to it; further
        // down, a failed read must empty it as well.
        Lines lines{"stale"};
        ASSERT_TRUE(pf::read_text_lines(write("t.txt", c.text), lines));
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    Lines lines{"stale"};
    EXPECT_FALSE(pf::read_text_lines((dir_ / "missing").string(), lines));
    EXPECT_TRUE(lines.empty());
}

// Missing means that nothing exists at the path, which includes a path leading through a regular
// file. Unreadable means that something is there but gives no bytes. Callers can thus tell a first
// start from a file they should not take for empty.
TEST_F(FilesTest, ReadFileTellsAMissingFileFromOneThatCannotBeRead) {
    const std::string file = write("f", std::string("a\0b", 3));
    fs::create_directory(dir_ / "folder");
    const std::string folder = (dir_ / "folder").string();
    const struct {
        std::string path;
        pf::ReadResult result;
        std::string bytes;
    } cases[] = {
        {file, pf::ReadResult::ok, std::string("a\0b", 3)},
        {(dir_ / "none").string(), pf::ReadResult::missing, ""},
        {file + "/under-a-file", pf::ReadResult::missing, ""},
        {folder, pf::ReadResult::unreadable, ""},
        {"/proc/self/mem", pf::ReadResult::unreadable, ""},  // opens, but reading offset 0 fails
    };
    for (const auto& c : cases) {
        // Starts with old content because a failed read must leave the bytes empty, not untouched.
        std::string bytes = "stale";
        std::string why;
        EXPECT_EQ(pf::read_file(c.path, bytes, &why), c.result) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        if (c.result != pf::ReadResult::ok) EXPECT_FALSE(why.empty()) << c.path;
    }
    // The readers built on it turn a folder into "cannot be read" instead of an exception.
    std::vector<std::string> lines{"stale"};
    EXPECT_FALSE(pf::read_text_lines(folder, lines));
    EXPECT_TRUE(lines.empty());
    const pf::IniFile ini(folder);
    // The constructor does not report failure itself; load_result tells afterwards how the read
    // went.
    EXPECT_EQ(ini.load_result(), pf::ReadResult::unreadable);
    // Bytes that are no text at all (a NUL byte) cannot be read as an INI file either.
    EXPECT_EQ(pf::IniFile(file).load_result(), pf::ReadResult::unreadable);
    EXPECT_EQ(pf::IniFile(write("t", "[a]\nb=c\n")).load_result(), pf::ReadResult::ok);
    EXPECT_EQ(pf::IniFile((dir_ / "none").string()).load_result(), pf::ReadResult::missing);
}

// Deleting reports whether the file is gone afterwards, not whether this call removed it, so a
// second delete succeeds too.
TEST_F(FilesTest, ExistsAndDelete) {
    const std::string p = write("f", "x");
    EXPECT_TRUE(pf::file_exists(p));
    EXPECT_FALSE(pf::file_exists(dir_.string()));  // a folder is not a file
    EXPECT_TRUE(pf::file_delete(p));
    EXPECT_FALSE(pf::file_exists(p));
    EXPECT_TRUE(pf::file_delete(p));  // already gone counts as gone
}

TEST_F(FilesTest, DataPathFollowsTheEnvironmentFirst) {
    ::setenv("TESSORIA_DATA", dir_.c_str(), 1);
    // A non-fatal check, so that a mismatch still reaches the unsetenv and the variable does not
    // leak into later tests.
    EXPECT_EQ(pf::data_path("font.ttf"), dir_.string() + "/font.ttf");
    ::unsetenv("TESSORIA_DATA");
    EXPECT_NE(pf::data_path("font.ttf"), dir_.string() + "/font.ttf");
    // Without the variable the base folder depends on the machine, so only the end of the path is
    // compared.
    EXPECT_TRUE(pf::data_path("bitmap/x.0.tsb").ends_with("/bitmap/x.0.tsb"));
}

}  // namespace
