#include "platform/sdl/text_edit.h"

#include <gtest/gtest.h>

using pf::sdl::TextEdit;

TEST(TextEdit, BackspaceRemovesOneWholeCharacter) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"ab", "a"},
        {"a\xC3\xA9", "a"},                     // é, two bytes
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5"},  // 日本 -> 日
        {"x\xF0\x9F\x98\x80", "x"},             // an emoji, four bytes
        {"", ""},
    };
    for (const Case& c : cases) {
        TextEdit e(c.before);
        e.backspace();
        EXPECT_EQ(e.text(), c.after) << c.before;
    }
}

TEST(TextEdit, InsertLeavesOutControlCharactersAndKeepsTheComposition) {
    TextEdit e("Ki");
    // Newline, tab and delete (0x7f) are dropped, while "ra" and "ra" around them still join "Ki".
    e.insert("ra\n\tra\x7f");
    EXPECT_EQ(e.text(), "Kirara");
    e.set_composition("\xE3\x81\xAB");  // に
    EXPECT_TRUE(e.composing());
    // The composition is held beside the text, so it must not show up here.
    EXPECT_EQ(e.text(), "Kirara");
    e.set_composition("");
    EXPECT_FALSE(e.composing());
}

// The browser's field answers by the same rule: a NUL within the text goes, and what follows it stays.
TEST(TextEdit, ControlCharactersGoWhereverTheyStand) {
    using namespace std::string_literals;
    EXPECT_EQ(pf::sdl::without_control_characters("AB\0CD\x07"s), "ABCD");
    EXPECT_EQ(pf::sdl::without_control_characters("\0\xE3\x83\x8E\r\n\xE3\x83\xB4\x7f"s), "\xE3\x83\x8E\xE3\x83\xB4");  // ノヴ
    EXPECT_EQ(TextEdit("x\0y"s).text(), "xy");
}
