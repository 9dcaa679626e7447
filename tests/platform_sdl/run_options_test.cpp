#include "platform/sdl/run_options.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_system.h"

using pf::sdl::parse_run_options;

TEST(RunOptions, ScreenshotAndQuitAfterRead) {
    struct Case {
        const char* screenshot;
        const char* quit_after;
        const char* path;
        std::uint64_t frame, quit;
    };
    const Case cases[] = {
        {"shot.png:120", "300", "shot.png", 120, 300},
        {"/tmp/a:b/c.png:5", nullptr, "/tmp/a:b/c.png", 5, 0},  // the frame follows the last colon
        {"shot.png", "0", "", 0, 0},
        {"shot.png:0", "-1", "", 0, 0},
        {"shot.png:12a", "abc", "", 0, 0},
        {":12", "", "", 0, 0},
        {nullptr, "7", "", 0, 7},
    };
    for (const Case& c : cases) {
        const auto o = parse_run_options(nullptr, c.screenshot, c.quit_after);
        EXPECT_EQ(o.screenshot_path, c.path) << (c.screenshot ? c.screenshot : "null");
        EXPECT_EQ(o.screenshot_frame, c.frame) << (c.screenshot ? c.screenshot : "null");
        EXPECT_EQ(o.quit_after, c.quit) << (c.quit_after ? c.quit_after : "null");
    }
    EXPECT_TRUE(parse_run_options("1", nullptr, nullptr).startup_log);
    EXPECT_FALSE(parse_run_options("0", nullptr, nullptr).startup_log);
}

TEST(SystemLanguage, TwoLetterCodesOnly) {
    struct Case {
        const char* language;
        const char* code;
    };
    const Case cases[] = {{"ja", "ja"}, {"ZH", "zh"}, {"zh_TW", "zh"}, {"pt-BR", "pt"}, {"haw", "en"},
                          {"e", "en"},  {"", "en"},   {nullptr, "en"}};
    for (const Case& c : cases)
        EXPECT_EQ(pf::sdl::two_letter_language(c.language), c.code) << (c.language ? c.language : "null");
}
