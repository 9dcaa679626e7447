// A data reset whose deletion fails says so and stays on the options screen: a restart would
// only bring the old save back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "options/option_texts.h"
#include "../support/session.h"
#include "options_fixture.h"
#include "platform/render/utf8.h"
#include "platform/text.h"
#include "platform/storage.h"
#include "state/save_data.h"

using namespace optionstest;

namespace {

namespace fs = std::filesystem;

// Matches a part of the drawn string, so the text may have other words around it. An empty text
// would match the first text call.
bool drew_text_containing(const pf::headless::Session& s, const std::string& text) {
    for (const auto& call : s.draws())
        if (call.kind == pf::render::DrawCall::Kind::Text && call.text.find(text) != std::string::npos) return true;
    return false;
}

// Opens item 9 and runs frames until its timeline has passed 300 before tapping. The tap is left
// pending: the caller must run the next frame for it to act, which lets a test start capturing
// stderr first.
void press_delete(pf::headless::Session& s) {
    open_item(s, 9);
    while (screen(s)->select_timeline <= 300) s.frame();
    s.tap(0, centre_x(), 700);
}

TEST(DataResetFailure, AFolderInTheSaveFilesPlaceIsReportedAndTheScreenStays) {
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        reset_game_state();
        gs().LANGUAGE = static_cast<Language>(language);
        auto s = start_options();
        // The folder is made only after the options screen has started, and the file put inside
        // keeps a plain, non-recursive removal from succeeding.
        fs::create_directory(savedata_path());
        std::ofstream(savedata_path() + "/inside") << "x";
        press_delete(*s);
        testing::internal::CaptureStderr();
        s->frame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(savedata_path()), std::string::npos) << log;
        ASSERT_NE(screen(*s), nullptr);  // no restart
        EXPECT_EQ(s->world().first<ScreenMark>(), nullptr);
        EXPECT_EQ(screen(*s)->select, 9);
        s->frame();
        EXPECT_TRUE(drew_text_containing(*s, text_reset_failed[language]));
        // The failed reset must not have emptied the folder either.
        EXPECT_TRUE(fs::exists(savedata_path() + "/inside"));
    }
}

TEST(DataResetFailure, AResetThatWorksShowsNoFailure) {
    reset_game_state();
    auto s = start_options();
    // Writes a save first, so that the reset has a file to delete and its absence afterwards means
    // something.
    save_data();
    press_delete(*s);
    s->frame();
    EXPECT_FALSE(pf::file_exists(savedata_path()));
    EXPECT_EQ(screen(*s), nullptr);
    EXPECT_EQ(s->world().first<ScreenMark>()->id, rInit);
}

TEST(DataResetFailure, TheFailureTextsAreInTheGameFont) {
    auto s = test::start_session([](pf::World&) {});
    const pf::FontId font = pf::font_add("font.ttf", 20, false);
    ASSERT_NE(font, pf::kNone);
    for (const char* text : text_reset_failed)
        for (std::size_t i = 0; i < std::string_view(text).size();) {
            // utf8_next moves i past the character it reads, which is why the loop header has no
            // increment. Checking by code point rather than by byte matters for texts beyond
            // ASCII, where one character takes several bytes.
            const char32_t code = pf::render::utf8_next(text, i);
            EXPECT_TRUE(pf::font_has_glyph(font, code)) << text << " U+" << std::hex << unsigned(code);
        }
}

}  // namespace
