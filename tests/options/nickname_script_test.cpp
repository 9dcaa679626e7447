// The nickname sequence at boot and in the options, headless: each refused answer brings its
// message, and the name that fits is taken; the same script drives the real window's journey.
#include <gtest/gtest.h>

#include "../support/nickname_script.h"
#include "../title/boot_fixture.h"
#include "platform/audio.h"
#include "options_fixture.h"

namespace {

TEST(NicknameScript, TheBootAndTheOptionsChangeRefuseABlankAndALongAnswerThenTakeTheName) {
    {
        pf::headless::Options japanese;
        japanese.language = "ja";
        auto s = boottest::boot({}, nickname_script::answers("ノヴァ"), japanese);
        EXPECT_EQ(s->prompts(), nickname_script::prompts(0));
        EXPECT_EQ(s->messages(), nickname_script::messages(0));
        EXPECT_EQ(gs().PLAYERNAME, "ノヴァ");
        EXPECT_EQ(boottest::saved(*s).read_string("player", "playername", ""), "ノヴァ");
        // The frame that took the name was the boot's frame 0, as the first frame of a boot with
        // a stored name is: its drawing saw 0 and raised it.
        ASSERT_NE(boottest::controller(*s), nullptr);
        EXPECT_EQ(boottest::controller(*s)->timeline, 1);
        EXPECT_TRUE(pf::audio_is_playing(boottest::controller(*s)->jingle));
    }
    using namespace optionstest;
    reset_game_state();
    gs().LANGUAGE = Language::en;
    gs().PLAYERNAME = "Nova";
    auto s = start_options();
    open_item(*s, 1);
    s->frame(60);  // its controls fade in
    for (const std::string& a : nickname_script::answers("Vega")) s->queue_text_answer(a);
    press_release(*s, centre_x(), 420);
    EXPECT_EQ(gs().PLAYERNAME, "Nova") << "the old name stands while the dialog does";
    settle_name(*s);
    EXPECT_EQ(s->prompts(), nickname_script::prompts(2));
    EXPECT_EQ(s->messages(), nickname_script::messages(2));
    EXPECT_EQ(gs().PLAYERNAME, "Vega");
    EXPECT_EQ(screen(*s)->select, 1);
}

}  // namespace
