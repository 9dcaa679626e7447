// A nickname of no valid character is blank, at boot as on the options screen.
#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "state/name_text.h"

using namespace boottest;

namespace {

TEST(BootBlankName, AStoredNameOfInvalidBytesStartsTheDialog) {
    for (const char* stored : {"\xff\xfe", "\xc3", "\x80\x80\x80"}) {
        SCOPED_TRACE(stored);
        auto s = boot({{"player", "playername", stored}}, {"\xe3\x81", "Mika"});
        ASSERT_EQ(s->prompts().size(), 2u);
        // An answer of invalid bytes alone is blank too.
        ASSERT_EQ(s->messages().size(), 1u);
        EXPECT_EQ(s->messages()[0], name_text[2][1]);
        EXPECT_EQ(gs().PLAYERNAME, "Mika");
        EXPECT_EQ(saved(*s).read_string("player", "playername", ""), "Mika");
    }
}

TEST(NameLength, CountsCharactersAndNoInvalidByte) {
    EXPECT_EQ(name_length(""), 0);
    EXPECT_EQ(name_length("\xff\xfe"), 0);
    EXPECT_EQ(name_length("a\xffあ"), 2);
    EXPECT_FALSE(name_fits("\xff"));
    EXPECT_TRUE(name_fits("あいうえおかきくけこさしすせそた"));  // 16
    EXPECT_FALSE(name_fits("あいうえおかきくけこさしすせそたち"));  // 17
}

}  // namespace
