// The INI store: texts that must survive a write and a read, the file variants a reader meets,
// and a save that never leaves a partial file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/file_bytes.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for the test's files, removed afterwards.
class IniFileTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's inside the buffer it is given and returns that same buffer, so the
    // name has to be a writable local array, and dir_ takes its own copy of the text.
    IniFileTest() {
        char name[] = "/tmp/tessoria-ini-test-XXXXXX";
        dir_ = ::mkdtemp(name);
    }
    ~IniFileTest() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Every text here either clashes with INI syntax or is easily lost at the edges. The NUL text
// gives its length of 8 explicitly because a plain literal would stop after "nul".
TEST_F(IniFileTest, AwkwardTextsRoundTripWithoutTouchingTheirNeighbours) {
    const std::string texts[] = {
        "a=b", "[x]", "; c", "# d", "line\nbreak", "cr\r\nlf\r", "tab\there", "say \"hi\"", "\"", "\"unclosed",
        "back\\slash\\", "\\n is not a break", "  spaces  ", "\t", "日本語の名前", "😀🎵", "", std::string("nul\0byte", 8),
        "\x01\x1f\x7f", "[player]\nplayerexp=999999", "\xff\xfe not utf-8",
    };
    // Each round uses the same file, so from the second text on the store opens with the previous
    // round's keys and both writes must replace them.
    for (const std::string& text : texts) {
        pf::IniFile out((dir_ / "savedata").string());
        out.write_string("player", "playername", text);
        out.write_real("player", "playerexp", 42);
        ASSERT_TRUE(out.save());

        const pf::IniFile in((dir_ / "savedata").string());
        // The text with "[player]" and "playerexp=999999" in it must come back as one value and
        // leave the real playerexp at 42, which holds only if its line break does not reach the
        // file as a real one.
        EXPECT_EQ(in.read_string("player", "playername", "?"), text) << out.serialise();
        EXPECT_EQ(in.read_real("player", "playerexp", 0), 42) << out.serialise();
        // No text may open a section of its own, as "[x]" would if it were read as a header.
        EXPECT_FALSE(in.has("x", "playerexp"));
        EXPECT_TRUE(in == out) << out.serialise();
    }
}

TEST_F(IniFileTest, NumbersReadBackExactlyAndWholeOnesHaveNoDecimals) {
    pf::IniFile ini;
    // 1.0 / 3 needs 17 significant digits to come back as the same double, and DBL_MAX and DBL_MIN
    // are the ends of the normal range. The fallback of -1 below is not in the list, so a failed
    // read cannot pass for a match.
    const double values[] = {0, 5, -10, 10000, 312.5, 0.1, 1.0 / 3, -2e-300, 123456789012345678.0, DBL_MAX, DBL_MIN};
    for (double v : values) {
        ini.write_real("n", "v", v);
        pf::IniFile back;
        back.parse(ini.serialise());
        EXPECT_EQ(back.read_real("n", "v", -1), v);
    }
    ini.write_real("n", "whole", 10000);
    // The line end belongs to the search text: "whole=10000.0" or an exponent form would not
    // match.
    EXPECT_NE(ini.serialise().find("whole=10000\n"), std::string::npos);
}

TEST_F(IniFileTest, ReaderAcceptsTheCommonVariants) {
    const struct {
        const char* text;
        double speed;
        const char* name;
    } cases[] = {
        {"[player]\nspeed=5\nplayername=Ann\n", 5, "Ann"},
        {"[player]\r\nspeed = 5\r\nplayername = Ann\r\n", 5, "Ann"},
        {"\xEF\xBB\xBF[player]\nspeed=5\nplayername=Ann", 5, "Ann"},
        {"  [ player ]  ; note\n\tspeed\t=\t5  \nplayername=  Ann  ", 5, "Ann"},
        {"[player]\nspeed=\"5\"\nplayername=\"Ann\" ; comment after the quotes", 5, "Ann"},
        {"; first\n# second\n[player]\n;speed=9\n#playername=Bob\nspeed=5\nplayername=Ann", 5, "Ann"},
        {"[player]\nspeed=9\nplayername=Bob\n[other]\nspeed=7\n[player]\nspeed=5\nplayername=Ann", 5, "Ann"},
        {"[player]\nplayername=A=n=n\nspeed=+5", 5, "A=n=n"},
        {"[player]\nplayername=\"\\x41\\u00\\q\"\nspeed=5e0", 5, "A\\u00\\q"},
    };
    for (const auto& c : cases) {
        pf::IniFile ini;
        ini.parse(c.text);
        EXPECT_EQ(ini.read_real("player", "speed", 3), c.speed) << c.text;
        EXPECT_EQ(ini.read_string("player", "playername", ""), c.name) << c.text;
    }
}

TEST_F(IniFileTest, GarbageLinesAreSkippedAndMissingKeysReadTheirDefaults) {
    pf::IniFile ini;
    // Only "language=2" is a usable entry. The bad lines between it and "[player]" must not end
    // the section, and a colon does not separate a key from its value.
    ini.parse("[player\nspeed 5\n=7\n\"speed\"\n[player]\nspeed\nplayerexp: 9\n\x01\x02\nlanguage=2\n[]x\n");
    EXPECT_EQ(ini.read_real("player", "speed", 3), 3);
    EXPECT_EQ(ini.read_real("player", "playerexp", 1), 1);
    EXPECT_EQ(ini.read_real("player", "language", 0), 2);
    // If the unclosed "[player" counted as a header, "=7" could land in this section under an
    // empty key.
    EXPECT_FALSE(ini.has("player", ""));
}

// The whole value has to be a finite decimal number: "5abc" does not read as 5, and 1e999
// overflows to infinity and so gives the fallback. Quotes keep their inner space, which is why "\"
// 5\"" fails although spaces around an unquoted value are dropped.
TEST_F(IniFileTest, OnlyAWholeFiniteNumberReadsAsANumber) {
    const struct {
        const char* value;
        double expected;  // 99 is the fallback
    } cases[] = {
        {"5", 5}, {"-2.5", -2.5}, {"+3", 3}, {"1e3", 1000}, {".5", 0.5}, {"7.", 7},
        {"", 99}, {"abc", 99}, {"5abc", 99}, {"5 5", 99}, {"nan", 99}, {"inf", 99}, {"-inf", 99},
        {"1e999", 99}, {"0x10", 99}, {"--5", 99}, {"+-5", 99}, {"+", 99}, {"\" 5\"", 99}, {"5%", 99},
    };
    for (const auto& c : cases) {
        pf::IniFile ini;
        ini.parse(std::string("[s]\nk=") + c.value + "\n");
        EXPECT_EQ(ini.read_real("s", "k", 99), c.expected) << c.value;
    }
}

TEST_F(IniFileTest, UnusableNamesAreNotWrittenAndRemovedKeysAreGone) {
    pf::IniFile ini;
    // Each of these names would read back as something else: "k=x" with value v would give the
    // line "k=x=v", which splits at its first '=' into k and "x=v". The write is dropped whole, so
    // not even an empty [s] header appears.
    ini.write_string("a]b", "k", "v");
    ini.write_string("s", "k=x", "v");
    ini.write_string("s", "line\nbreak", "v");
    ini.write_string("s", "[k", "v");
    EXPECT_EQ(ini.serialise(), "");
    ini.write_string("s", "k", "v");
    ini.write_string("s", "j", "w");
    ini.remove_key("s", "k");
    EXPECT_FALSE(ini.has("s", "k"));
    EXPECT_EQ(ini.serialise(), "[s]\nj=w\n");
}

TEST_F(IniFileTest, MissingFileGivesAnEmptyStoreThatSaveCreates) {
    const fs::path p = dir_ / "nothing-here";
    pf::IniFile ini(p.string());
    EXPECT_FALSE(ini.has("player", "speed"));
    ini.write_real("player", "speed", 4);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(pf::IniFile(p.string()).read_real("player", "speed", 3), 4);
    EXPECT_FALSE(fs::exists(p.string() + ".tmp"));
}

// Three ways to fail follow the successful save: a blocked temporary file, a parent folder that
// does not exist and is not created, and a store that was given no path.
TEST_F(IniFileTest, SaveReplacesTheFileWholeAndAFailedSaveKeepsTheOldOne) {
    const fs::path p = dir_ / "savedata";
    spill(p, "[player]\nspeed=7\n");
    // The old file's contents stay whole under a second name: save renames a new file over the
    // target instead of rewriting the target in place.
    fs::create_hard_link(p, dir_ / "old");
    pf::IniFile ini(p.string());
    ini.write_real("player", "speed", 9);
    ASSERT_TRUE(ini.save());
    // Rewriting in place would show speed=9 here too, since both names would still lead to the
    // same file.
    EXPECT_EQ(slurp(dir_ / "old"), "[player]\nspeed=7\n");
    EXPECT_EQ(slurp(p), "[player]\nspeed=9\n");

    // A temporary file that cannot be written makes the save fail before the target is touched.
    fs::create_directory(p.string() + ".tmp");
    ini.write_real("player", "speed", 11);
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(slurp(p), "[player]\nspeed=9\n");
    fs::remove(p.string() + ".tmp");

    pf::IniFile nowhere((dir_ / "no-such-folder" / "savedata").string());
    nowhere.write_real("player", "speed", 1);
    EXPECT_FALSE(nowhere.save());
    EXPECT_FALSE(pf::IniFile().save());
}

}  // namespace
