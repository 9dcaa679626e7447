/*
 * Checks how three optional strings become the run options, and how those options then pick the
 * file name for a frame's screenshot. The tables pass raw text through parse_run_options, while
 * the second test hands its result on to screenshot_file. A separate test reduces language tags to
 * two lower-case letters. Malformed or null input must give plain defaults, which the tables check
 * next to the good input.
 */
#include "platform/sdl/run_options.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sdl_system.h"

using pf::sdl::parse_run_options;

TEST(RunOptions, ScreenshotAndQuitAfterRead) {
    using Frames = std::vector<std::uint64_t>;
    struct Case {
        const char* screenshot;
        const char* quit_after;
        const char* path;
        Frames frames;
        std::uint64_t quit;
    };
    // A screenshot text counts whole or not at all: "shot.png:180,0" drops the path and the good
    // frame 180 along with the bad 0. The quit value is read apart from it, and "0", "-1", "abc"
    // and "" all end as 0, the same as null.
    const Case cases[] = {
        {"shot.png:120", "300", "shot.png", {120}, 300},
        {"/tmp/a:b/c.png:5", nullptr, "/tmp/a:b/c.png", {5}, 0},  // the frames follow the last colon
        {"shot%d.png:180,600,1800", nullptr, "shot%d.png", {180, 600, 1800}, 0},
        {"shot.png:180,,600", nullptr, "", {}, 0},
        {"shot.png:180,0", nullptr, "", {}, 0},
        {"shot.png:180,", nullptr, "", {}, 0},
        {"shot.png", "0", "", {}, 0},
        {"shot.png:0", "-1", "", {}, 0},
        {"shot.png:12a", "abc", "", {}, 0},
        {":12", "", "", {}, 0},
        {nullptr, "7", "", {}, 7},
    };
    for (const Case& c : cases) {
        const auto o = parse_run_options(nullptr, c.screenshot, c.quit_after);
        EXPECT_EQ(o.screenshot_path, c.path) << (c.screenshot ? c.screenshot : "null");
        EXPECT_EQ(o.screenshot_frames, c.frames) << (c.screenshot ? c.screenshot : "null");
        EXPECT_EQ(o.quit_after, c.quit) << (c.quit_after ? c.quit_after : "null");
    }
    // The value decides, not its mere presence: "0" leaves the log off.
    EXPECT_TRUE(parse_run_options("1", nullptr, nullptr).startup_log);
    EXPECT_FALSE(parse_run_options("0", nullptr, nullptr).startup_log);
}

TEST(RunOptions, ScreenshotFileNamesTheListedFrames) {
    const auto several = parse_run_options(nullptr, "/tmp/shot%d.png:180,600", nullptr);
    EXPECT_EQ(pf::sdl::screenshot_file(several, 180), "/tmp/shot180.png");
    EXPECT_EQ(pf::sdl::screenshot_file(several, 600), "/tmp/shot600.png");
    // Frame 181 is not in the list, so the empty name means there is nothing to write.
    EXPECT_EQ(pf::sdl::screenshot_file(several, 181), "");
    const auto one = parse_run_options(nullptr, "shot.png:5", nullptr);
    EXPECT_EQ(pf::sdl::screenshot_file(one, 5), "shot.png");
    EXPECT_EQ(pf::sdl::screenshot_file(parse_run_options(nullptr, nullptr, nullptr), 1), "");
}

TEST(SystemLanguage, TwoLetterCodesOnly) {
    struct Case {
        const char* language;
        const char* code;
    };
    // Two letters must be the whole tag or end at a separator, so "haw" becomes "en" and is not
    // cut to "ha".
    const Case cases[] = {{"ja", "ja"}, {"ZH", "zh"}, {"zh_TW", "zh"}, {"pt-BR", "pt"}, {"haw", "en"},
                          {"e", "en"},  {"", "en"},   {nullptr, "en"}};
    for (const Case& c : cases)
        EXPECT_EQ(pf::sdl::two_letter_language(c.language), c.code) << (c.language ? c.language : "null");
}
