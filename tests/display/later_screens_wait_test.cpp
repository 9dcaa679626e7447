/*
 * Drives a headless session through the states of the "later" content and checks which object the
 * world holds and what was drawn at each step. One template carries the scenario for the three
 * screens: it starts on the screen under test and moves the content from fetching to failed to its
 * default state. Two helpers search the session's draw calls, one for a text and one for an image.
 * The order of the steps matters, because the request count is compared with one taken just before
 * the failed frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "options/option_screen.h"
#include "result/result_screen.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/render/draw_log.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "display/later_screens_wait.h"
#include "state/screens.h"

using pf::render::DrawCall;
using State = pf::Content::State;

namespace {

// The whole string has to match, so "Downloading 25%" is not found inside a longer text.
bool drawn(const pf::headless::Session& s, const std::string& text) {
    for (const DrawCall& c : s.draws())
        if (c.kind == DrawCall::Kind::Text && c.text == text) return true;
    return false;
}

// Searching backwards from position 0 can match only at the start of the name, which makes this a
// prefix test. An empty prefix would match every image drawn.
bool any_image(const pf::headless::Session& s, const std::string& prefix) {
    for (const DrawCall& c : s.draws())
        if (c.kind == DrawCall::Kind::Image && c.image.rfind(prefix, 0) == 0) return true;
    return false;
}

// The song select, options and result screens, opened while their files are on their way (a
// first start in the browser): each holds on black with how far the files have come, asks again
// by itself after a failure, and opens once they are here; nothing of its images is drawn before.
template <class Screen>
void waits_then_opens(pf::ScreenId id, const std::string& images) {
    reset_game_state();
    // The texts expected below are the English ones.
    gs().LANGUAGE = Language::en;
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rSelect, [](pf::World& world) { world.create<select_screen>(); });
        w.register_screen(rOption, [](pf::World& world) { world.create<option_screen>(); });
        w.register_screen(rResult, [](pf::World& world) { world.create<result_screen>(); });
    };
    setup.first_screen = id;
    pf::headless::Options options;
    auto s = std::make_unique<pf::headless::Session>(setup, options);
    s->set_content("later", {State::fetching, 0.25});
    s->start();
    s->frame(3);
    EXPECT_EQ(s->world().first<Screen>(), nullptr);
    EXPECT_NE(s->world().first<later_screens_wait>(), nullptr);
    EXPECT_TRUE(drawn(*s, "Downloading 25%"));
    s->set_content("later", {State::failed, 0});
    // Taken before any frame runs in the failed state, so requests made while fetching don't count
    // towards the retry.
    const auto asked = s->content_wanted().size();
    s->frame(300);
    EXPECT_TRUE(drawn(*s, "Cannot download — check your connection"));
    EXPECT_EQ(s->content_wanted().size(), asked + 1) << "asked again once in five seconds";
    EXPECT_FALSE(any_image(*s, images));
    s->set_content("later", {});
    s->frame(2);
    EXPECT_NE(s->world().first<Screen>(), nullptr);
    EXPECT_EQ(s->world().first<later_screens_wait>(), nullptr);
    s->frame(120);
    EXPECT_TRUE(any_image(*s, images));
}

}  // namespace

TEST(LaterScreensWait, TheSongSelectWaitsForItsFiles) { waits_then_opens<select_screen>(rSelect, "select_"); }

TEST(LaterScreensWait, TheOptionsWaitForTheirFiles) { waits_then_opens<option_screen>(rOption, "option_"); }

TEST(LaterScreensWait, TheResultWaitsForItsFilesAndThenCountsThePlayOnce) {
    waits_then_opens<result_screen>(rResult, "result_");
    // gs() outlives the session that the template has already destroyed, so this reads the total
    // over the waiting frames and the 120 after opening.
    EXPECT_EQ(gs().PLAY_TIMES, 1) << "the play was counted when the screen opened, not while it waited";
}
