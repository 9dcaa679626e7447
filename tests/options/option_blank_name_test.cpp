// The options screen's nickname change counts characters as the boot does: an answer of bytes
// that form no character is blank.
#include <gtest/gtest.h>

#include "options_fixture.h"
#include "state/name_text.h"

using namespace optionstest;

namespace {

TEST(OptionsBlankName, AnAnswerOfInvalidBytesIsBlank) {
    reset_game_state();
    gs().LANGUAGE = Language::zh;
    gs().PLAYERNAME = "Rin";
    auto s = start_options();
    s->queue_text_answer("\xff\xfe");
    s->queue_text_answer("Mika");
    open_item(*s, 1);
    s->frame(40);
    press_release(*s, centre_x(), 420);
    ASSERT_EQ(s->messages().size(), 1u);
    EXPECT_EQ(s->messages()[0], name_text[1][1]);
    EXPECT_EQ(gs().PLAYERNAME, "Mika");
}

}  // namespace
