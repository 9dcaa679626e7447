/*
 * Pins the texts of the options screen in its three languages, indexed 0 Japanese, 1 Chinese and 2
 * English. Fixed tables are compared word for word with copies kept here, and texts built from
 * numbers (speed help, dates, play times) are checked on chosen values. texts_of gathers both
 * kinds for one language, so that the same collection serves the check for empty texts and the
 * check that the game font has a glyph for each character. A new table has to be added there to be
 * covered by those two.
 */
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
    // The single texts come first, then the tables row by row. The order does not matter to the
    // callers, which look at each text on its own.
    std::vector<std::string> out = {text_title[l], text_change[l], text_offset[l], text_offset_reset[l],
                                    text_reset_button[l], text_times[l], text_language[l], text_reset[l]};
    for (const char* t : text_list[l]) out.emplace_back(t);
    for (const char* t : text_dif[l]) out.emplace_back(t);
    for (const char* t : text_railnum[l]) out.emplace_back(t);
    for (const char* t : text_switch[l]) out.emplace_back(t);
    for (const char* t : text_archieve[l]) out.emplace_back(t);
    for (const char* t : name_text[l]) out.emplace_back(t);
    OptionTexts built;
    // 359999 seconds is 99 hours, 59 minutes and 59 seconds, and the date has two digits in both
    // month and day, so both texts come out long.
    built.build(20261231, 359999);
    // Speed 3 gives help with fractions, 2666.67 and 1666.67, which brings the decimal point into
    // the glyph check.
    built.rebuild_speed_help(3);
    if (with_help)
        for (const std::string& t : built.read[l]) out.push_back(t);
    out.push_back(built.date[l]);
    out.push_back(built.playtime[l]);
    return out;
}

// The code point of a text's k-th character.
char32_t code_point(std::string_view text, int k) {
    // k counts from 0 and must be below the text's length in characters. The prefix of k + 1
    // characters less the prefix of k leaves just the bytes of the one wanted; past the end it
    // would leave none, and the switch would then read bytes that are not there.
    const std::string_view before = pf::utf8_prefix(text, k);
    const std::string_view ch = pf::utf8_prefix(text, k + 1).substr(before.size());
    // char may be signed, so a byte of 0x80 or more has to pass through unsigned char or its sign
    // would spread into the upper bits.
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
        case 1: return b(0);
        case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        // The lead byte gives its low 4 bits and each following byte its low 6. For あ, the bytes
        // E3 81 82 give 0x3000 | 0x40 | 0x02, which is U+3042.
        case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        default: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }
}

// Compares every row of a table, in every language, with the texts it must hold word for word.
template <int Rows>
void expect_rows(const char* name, const char* const (&actual)[kOptionLanguages][Rows],
                 const char* const (&expected)[kOptionLanguages][Rows]) {
    // Rows is deduced from both arrays, so an expected table with a different row count does not
    // compile. A text left out of an initialiser becomes a null pointer, which EXPECT_STREQ
    // reports as different from any text.
    for (int l = 0; l < kOptionLanguages; ++l)
        for (int r = 0; r < Rows; ++r)
            EXPECT_STREQ(actual[l][r], expected[l][r]) << name << " language " << l << " row " << r;
}

void expect_single(const char* name, const char* const (&actual)[kOptionLanguages],
                   const char* const (&expected)[kOptionLanguages]) {
    // Unlike in expect_rows, each language holds one text, so the index is the language itself.
    for (int l = 0; l < kOptionLanguages; ++l) EXPECT_STREQ(actual[l], expected[l]) << name << " language " << l;
}
}  // namespace

TEST(OptionTexts, EveryTableTextIsPresentInAllThreeLanguagesAndOnlyTheEnglishHelpIsEmpty) {
    // The help is left out because the English help is meant to be empty and would fail this
    // check.
    for (int l = 0; l < kOptionLanguages; ++l)
        for (const std::string& t : texts_of(l, false)) EXPECT_FALSE(t.empty()) << "language " << l;
    OptionTexts built;
    // The date and play time do not matter here, since only the help lines are read afterwards.
    built.build(0, 0);
    built.rebuild_speed_help(3);
    for (int i = 0; i < kOptionItems; ++i) {
        EXPECT_NE(built.read[0][i], "") << i;
        EXPECT_NE(built.read[1][i], "") << i;
        // Catches a Japanese help line left standing in the Chinese table, which the checks for
        // empty texts would let through.
        EXPECT_NE(built.read[0][i], built.read[1][i]) << i;
        EXPECT_EQ(built.read[2][i], "") << i;
    }
    // The item names differ between the languages, row by row.
    for (int i = 0; i < kOptionItems; ++i) {
        // One side is made a std::string so that the contents are compared; two bare pointers
        // would be compared by address and would differ even for equal texts.
        EXPECT_NE(std::string(text_list[0][i]), text_list[1][i]);
        EXPECT_NE(std::string(text_list[1][i]), text_list[2][i]);
    }
}

// The texts are the game's wording, slips included ("DIFFICUTY"): a row "corrected" or two rows
// swapped would change what players have always seen.
TEST(OptionTexts, EveryRowOfEveryTableReadsWordForWordInEachLanguage) {
    // A column here is an item number, not a place on the screen: HIGH RESOLUTION is entry 10,
    // counted from 0, although the list shows it last. Moving an entry to match the screen would
    // give items each other's names.
    const char* const list[kOptionLanguages][kOptionItems] = {
        {"ゲーム難易度変更", "ニックネーム変更", "譜面の流れスピード", "音符のオフセット", "画面分割線の数",
         "音楽再生位置自動補正", "自動プレイモード", "ゲーム言語変更", "プレイヤーデータ", "データリセット",
         "高解像度で描画", "音楽の音量", "音符の音", "音符の音の音量", "画面の音の音量",
         "ヒット時の振動"},
        {"更改遊戯難度", "更改用戸名", "譜面流動速度", "音符位置手動調整", "打歌面板分割線数量", "音楽自動対準",
         "自動遊戯模式", "更改遊戯語言", "玩家信息", "存檔重置", "高解析度繪圖", "音樂音量", "音符音效",
         "音符音效音量", "畫面音效音量", "擊中時震動"},
        {"GLOBAL GAME DIFFICUTY", "CHANGE NICK-NAME", "CHANGE SPEED", "CHANGE OFFSET", "CHANGE DIVIDING LINE",
         "AUTOMATIC CORRECTION MODE", "AUTOPLAY MODE", "CHANGE LANGUAGE", "PLAYER DATA", "DATA RESET",
         "HIGH RESOLUTION", "MUSIC VOLUME", "NOTE SOUNDS", "NOTE SOUND VOLUME", "SCREEN SOUND VOLUME",
         "VIBRATION"},
    };
    expect_rows("text_list", text_list, list);
    // The order follows the difficulty values 0, 1 and 2, from easy to hard.
    const char* const dif[kOptionLanguages][3] = {
        {"やさしい", "ふつう", "じょうたつ"},
        {"開心快樂", "平常心態", "兇惡狡猾"},
        {"VERY EASY", "VERY NORMAL", "VERY HARD"},
    };
    expect_rows("text_dif", text_dif, dif);
    // Five entries match the range 0 to 4 that the dividing line control keeps to.
    const char* const railnum[kOptionLanguages][5] = {
        {"表示しない", "2分割", "4分割", "8分割", "16分割"},
        {"無表示", "2等分", "4等分", "8等分", "16等分"},
        {"no div", "2 div", "4 div", "8 div", "16 div"},
    };
    expect_rows("text_railnum", text_railnum, railnum);
    // Off comes first, so that a switch's value of 0 or 1 can serve as the index.
    const char* const onoff[kOptionLanguages][2] = {
        {"オフ", "オン"},
        {"關", "開"},
        {"OFF", "ON"},
    };
    expect_rows("text_switch", text_switch, onoff);
    const char* const archieve[kOptionLanguages][6] = {
        {"ゲームスタート日付け", "総プレー回数", "クリア回数", "オールコンボ回数", "ミス回数", "総プレー時間"},
        {"開始遊戲日期", "總遊玩次數", "合格次數", "100%次數", "失誤次數", "總遊戲時間"},
        {"START DATE", "PLAY TIMES", "CLEAR TIMES", "ALL COMBO TIMES", "MISS TIMES", "ALL PLAY TIME"},
    };
    expect_rows("text_archieve", text_archieve, archieve);

    const char* const title[kOptionLanguages] = {"ゲーム設定", "遊戯設定", "GAME SETTING"};
    expect_single("text_title", text_title, title);
    const char* const change[kOptionLanguages] = {"変更", "修改", "CHANGE"};
    expect_single("text_change", text_change, change);
    const char* const offset[kOptionLanguages] = {"単位：ミリ秒", "單位：毫秒", "Unit : ms"};
    expect_single("text_offset", text_offset, offset);
    const char* const offset_reset[kOptionLanguages] = {"リセット", "恢復默認", "RESET"};
    expect_single("text_offset_reset", text_offset_reset, offset_reset);
    const char* const reset_button[kOptionLanguages] = {"消す", "消除", "DELETE"};
    expect_single("text_reset_button", text_reset_button, reset_button);
    const char* const times[kOptionLanguages] = {"回", "回", "TIMES"};
    expect_single("text_times", text_times, times);
    const char* const language[kOptionLanguages] = {"日本語", "中文", "ENGLISH"};
    expect_single("text_language", text_language, language);

    // The adjacent literals join into one string, in which # marks a line break. This long text is
    // compared in English only.
    EXPECT_STREQ(text_reset[2],
                 "It will return all saved data before starting the game.#This operation can not be canceled.#"
                 "Please press the button if you really mind.");
    // The English entries must be empty strings and not null pointers, which EXPECT_STREQ tells
    // apart.
    for (int i = 0; i < kOptionItems; ++i) EXPECT_STREQ(text_read_fixed[2][i], "") << "item " << i;
}

TEST(OptionTexts, TheGameFontCoversEveryCharacterOfEveryText) {
    // No screens are registered, as the test asks the font directly and draws nothing.
    auto session = test::start_session([](pf::World&) {});
    const pf::FontId font = pf::font_add(TESSORIA_DATA_DIR "/font.ttf", 20, true);
    // Stops here if the font did not load, because the glyph checks would then say nothing about
    // its coverage.
    ASSERT_NE(font, pf::kNone);
    for (int l = 0; l < kOptionLanguages; ++l)
        for (const std::string& t : texts_of(l, true))
            for (int k = 0; k < pf::utf8_length(t); ++k) {
                const char32_t c = code_point(t, k);
                if (c == U'#') continue;  // a line break, never drawn
                // A failed check does not end the loop, so one run names all the missing
                // characters, by code point because they may not be displayable.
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
    // The expected figures are 8000 and 5000 divided by the speed: 16 gives 500 and 312.50, 3
    // gives 2666.67 and 1666.67. Whole results carry no decimals and others carry two. The spaces
    // around each figure keep " 500 " from matching inside 5000.
    for (const Case c : {Case{16, " 500 ", " 312.50 "}, Case{3, " 2666.67 ", " 1666.67 "}, Case{1, " 8000 ", " 5000 "}})
        for (int l : {0, 1}) {
            const std::string help = speed_help(c.speed, l);
            EXPECT_NE(help.find(c.visible), std::string::npos) << help;
            EXPECT_NE(help.find(c.clear), std::string::npos) << help;
            EXPECT_LT(help.find(c.visible), help.find(c.clear)) << help;
        }
    // English has no speed help either, in line with its empty fixed help.
    EXPECT_EQ(speed_help(16, 2), "");
}

TEST(OptionTexts, DatesAndPlayTimesHaveNoLeadingZeros) {
    // The stored date is one number, year * 10000 + month * 100 + day, so 20260305 splits into
    // 2026, 3 and 5. English puts the month first, as in 12 / 31 / 2026.
    EXPECT_EQ(text_date(20260305, 0), "2026 年 3 月 5 日");
    EXPECT_EQ(text_date(20260305, 1), "2026 年 3 月 5 日");
    EXPECT_EQ(text_date(20261231, 2), "12 / 31 / 2026");
    // 3723 is 1 * 3600 + 2 * 60 + 3.
    EXPECT_EQ(text_playtime(3723, 0), "1 時間 2 分 3 秒");
    EXPECT_EQ(text_playtime(3723, 1), "1 小時 2 分鐘 3 秒");
    EXPECT_EQ(text_playtime(3723, 2), "1 H 2 M 3 S");
    EXPECT_EQ(text_playtime(0, 2), "0 H 0 M 0 S");
    // Hours are neither carried into days nor cut to two digits.
    EXPECT_EQ(text_playtime(360000 + 59 * 60 + 59, 2), "100 H 59 M 59 S");
}

TEST(OptionTexts, StoredValuesOutOfRangeIndexTheNearestRow) {
    // Limiting the index to 0 up to the row count less one keeps a damaged stored value from
    // reading outside a table: with 3 rows, -1 gives 0 and 7 gives 2.
    EXPECT_EQ(table_row(-1, 3), 0);
    EXPECT_EQ(table_row(2, 3), 2);
    EXPECT_EQ(table_row(7, 3), 2);
    // A fraction is dropped and not rounded, as rounding would make 1.5 into 2.
    EXPECT_EQ(table_row(1.5, 5), 1);
}
