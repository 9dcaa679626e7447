// A font that is a subset of a fuller one: glyphs it lacks wait for "font-full.ttf" beside it
// while that is on its way, then come from it at every font's own size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "../support/session.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/text.h"
#include "render_fixture.h"

namespace {
namespace fs = std::filesystem;
using State = pf::Content::State;

// Armenian, which the game's font lacks and DejaVu Sans has.
constexpr const char* kArmenian = "Աբ";
constexpr const char* kFuller = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontFallbackTest : ::testing::Test {
    void SetUp() override {
        if (!fs::exists(kFuller)) GTEST_SKIP() << kFuller << " is not installed (Debian's fonts-dejavu-core)";
        dir_ = fs::temp_directory_path() / ("tessoria_fallback_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        fs::create_symlink(test_font_path(), dir_ / "font.ttf");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::unique_ptr<pf::headless::Session> start() {
        pf::headless::Options options;
        options.data_dir = dir_.string();
        auto s = test::start_session([](pf::World&) {}, options);
        small_ = pf::font_add(pf::data_path("font.ttf"), 20, false);
        large_ = pf::font_add(pf::data_path("font.ttf"), 40, true);
        return s;
    }
    double width(pf::FontId f, const char* text) {
        pf::set_font(f);
        return pf::text_width(text);
    }
    void fuller_font_arrives() { fs::create_symlink(kFuller, dir_ / "font-full.ttf"); }

    fs::path dir_;
    pf::FontId small_ = pf::kNone, large_ = pf::kNone;
};
}  // namespace

TEST_F(FontFallbackTest, AGlyphTheFontLacksWaitsForTheFullerFontThenComesFromItAtEachSize) {
    auto s = start();
    ASSERT_NE(small_, pf::kNone);
    s->set_content("font", {State::fetching, 0.1});
    EXPECT_EQ(width(small_, kArmenian), 0);
    EXPECT_EQ(s->content_wanted().back(), "font");
    const double kana = width(small_, "かな");
    EXPECT_GT(kana, 0);  // what the font has draws at once

    fuller_font_arrives();
    s->set_content("font", {});
    const double small = width(small_, kArmenian), large = width(large_, kArmenian);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small * 1.8);
    EXPECT_EQ(width(small_, "かな"), kana);  // the font's own glyphs stay its own
    // A font made afterwards has it as well.
    pf::set_font(pf::font_add(pf::data_path("font.ttf"), 20, false));
    EXPECT_EQ(pf::text_width(kArmenian), small);
}

TEST_F(FontFallbackTest, WithNoFullerFontComingAMissingGlyphIsBlankAndNothingIsAskedAgain) {
    for (const State end : {State::absent, State::failed}) {
        auto s = start();
        s->set_content("font", {end, 0});
        EXPECT_EQ(width(small_, kArmenian), 0);
        const auto asked = s->content_wanted().size();
        EXPECT_EQ(width(small_, kArmenian), 0);
        EXPECT_EQ(width(small_, "Ա"), 0);
        EXPECT_EQ(s->content_wanted().size(), asked);
    }
}
