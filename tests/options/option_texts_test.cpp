#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/session.h"
#include "options/option_screen.h"
#include "options/option_texts.h"
#include "platform/text.h"
#include "state/name_text.h"

namespace {
// Every table text of the options screen for one language, with the texts it builds from numbers
// and, when asked, the help lines (empty in English).
std::vector<std::string> texts_of(int l, bool with_help) {
    std::vector<std::string> out = {text_title[l], text_change[l], text_offset[l], text_offset_reset[l],
                                    text_reset_button[l], text_times[l], text_language[l], text_reset[l]};
    for (const char* t : text_list[l]) out.emplace_back(t);
    for (const char* t : text_dif[l]) out.emplace_back(t);
    for (const char* t : text_railnum[l]) out.emplace_back(t);
    for (const char* t : text_switch[l]) out.emplace_back(t);
    for (const char* t : text_archieve[l]) out.emplace_back(t);
    for (const char* t : name_text[l]) out.emplace_back(t);
    OptionTexts built;
    built.build(20261231, 359999);
    built.rebuild_speed_help(3);
    if (with_help)
        for (const std::string& t : built.read[l]) out.push_back(t);
    out.push_back(built.date[l]);
    out.push_back(built.playtime[l]);
    return out;
}

// The code point of a text's k-th character.
char32_t code_point(std::string_view text, int k) {
    const std::string_view before = pf::utf8_prefix(text, k);
    const std::string_view ch = pf::utf8_prefix(text, k + 1).substr(before.size());
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 1: return b(0);
        case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        default: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }
}
}  // namespace

TEST(OptionTexts, EveryTableTextIsPresentInAllThreeLanguagesAndOnlyTheEnglishHelpIsEmpty) {
    for (int l = 0; l < kOptionLanguages; ++l)
        for (const std::string& t : texts_of(l, false)) EXPECT_FALSE(t.empty()) << "language " << l;
    OptionTexts built;
    built.build(0, 0);
    built.rebuild_speed_help(3);
    for (int i = 0; i < kOptionItems; ++i) {
        EXPECT_NE(built.read[0][i], "") << i;
        EXPECT_NE(built.read[1][i], "") << i;
        EXPECT_NE(built.read[0][i], built.read[1][i]) << i;
        EXPECT_EQ(built.read[2][i], "") << i;
    }
    // The item names differ between the languages, row by row.
    for (int i = 0; i < kOptionItems; ++i) {
        EXPECT_NE(std::string(text_list[0][i]), text_list[1][i]);
        EXPECT_NE(std::string(text_list[1][i]), text_list[2][i]);
    }
}

TEST(OptionTexts, TheGameFontCoversEveryCharacterOfEveryText) {
    auto session = test::start_session([](pf::World&) {});
    const pf::FontId font = pf::font_add(TESSORIA_DATA_DIR "/font.ttf", 20, true);
    ASSERT_NE(font, pf::kNone);
    for (int l = 0; l < kOptionLanguages; ++l)
        for (const std::string& t : texts_of(l, true))
            for (int k = 0; k < pf::utf8_length(t); ++k) {
                const char32_t c = code_point(t, k);
                if (c == U'#') continue;  // a line break, never drawn
                EXPECT_TRUE(pf::font_has_glyph(font, c)) << "U+" << std::hex << static_cast<unsigned>(c) << " in " << t;
            }
    pf::font_delete(font);
}

TEST(OptionTexts, TheSpeedHelpShowsBothRangesByTheNumberRule) {
    struct Case {
        double speed;
        const char* visible;
        const char* clear;
    };
    for (const Case c : {Case{16, " 500 ", " 312.50 "}, Case{3, " 2666.67 ", " 1666.67 "}, Case{1, " 8000 ", " 5000 "}})
        for (int l : {0, 1}) {
            const std::string help = speed_help(c.speed, l);
            EXPECT_NE(help.find(c.visible), std::string::npos) << help;
            EXPECT_NE(help.find(c.clear), std::string::npos) << help;
            EXPECT_LT(help.find(c.visible), help.find(c.clear)) << help;
        }
    EXPECT_EQ(speed_help(16, 2), "");
}

TEST(OptionTexts, DatesAndPlayTimesHaveNoLeadingZeros) {
    EXPECT_EQ(text_date(20260305, 0), "2026 年 3 月 5 日");
    EXPECT_EQ(text_date(20260305, 1), "2026 年 3 月 5 日");
    EXPECT_EQ(text_date(20261231, 2), "12 / 31 / 2026");
    EXPECT_EQ(text_playtime(3723, 0), "1 時間 2 分 3 秒");
    EXPECT_EQ(text_playtime(3723, 1), "1 小時 2 分鐘 3 秒");
    EXPECT_EQ(text_playtime(3723, 2), "1 H 2 M 3 S");
    EXPECT_EQ(text_playtime(0, 2), "0 H 0 M 0 S");
    EXPECT_EQ(text_playtime(360000 + 59 * 60 + 59, 2), "100 H 59 M 59 S");
}

TEST(OptionTexts, StoredValuesOutOfRangeIndexTheNearestRow) {
    EXPECT_EQ(table_row(-1, 3), 0);
    EXPECT_EQ(table_row(2, 3), 2);
    EXPECT_EQ(table_row(7, 3), 2);
    EXPECT_EQ(table_row(1.5, 5), 1);
}
