/*
 * Gathers the texts the game draws, splits them into code points and asks the loaded font for a
 * glyph for each one. The texts come from the line builders, the name tables, printable ASCII and
 * the song catalogue of the data folder. A session must be running before the font is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/session.h"
#include "platform/storage.h"
#include "platform/text.h"
#include "state/level.h"
#include "state/name_text.h"

namespace {
// The code points of a UTF-8 text.
std::vector<char32_t> code_points(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte. For ♪ (E2 99 AA) n is 3, so 0x7F >> 3
        // = 0x0F leaves 2; the two following bytes add six bits each and give 0x266A.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        // The bound on i + k stops a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}
}  // namespace

// Every text the game draws in its own font (the options texts have a test of their own).
TEST(FontCoverage, TheGameFontHasEveryCharacterOfTheGamesTexts) {
    auto s = test::start_session([](pf::World&) {});
    const pf::FontId font = pf::font_add("font.ttf", 20, false);
    ASSERT_NE(font, pf::kNone);
    ASSERT_FALSE(pf::font_has_glyph(font, 0xE000)) << "a private-use code point must read as missing";
    std::vector<std::string> texts = {player_header_line("Player1", 12), "♪ st007 -Pellwick", "■ ♪ ：",
                                      "0123456789 .%/+-:()"};
    for (int d = 0; d < 4; ++d) texts.push_back(difficulty_line(d, 12));
    for (const auto& lang : name_text)
        for (const char* t : lang) texts.emplace_back(t);
    for (char c = 32; c < 127; ++c) texts.emplace_back(1, c);
    std::vector<std::string> catalogue;
    ASSERT_TRUE(pf::read_text_lines(pf::data_path("songlist.tsf"), catalogue));
    ASSERT_FALSE(catalogue.empty());
    texts.insert(texts.end(), catalogue.begin(), catalogue.end());
    for (const std::string& t : texts)
        for (char32_t cp : code_points(t))
            EXPECT_TRUE(pf::font_has_glyph(font, cp)) << "U+" << std::hex << static_cast<unsigned>(cp) << " in " << t;
}
