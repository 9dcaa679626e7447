/*
 * Drives the options panel's controls through real pointer input in a headless session and checks
 * the setting each one changes, its limits and whether the panel stays open. A table of single
 * taps covers the choice buttons and steppers, while separate tests cover repeated presses, a
 * stored speed of zero, the nickname dialog and the back button. Settings live in the shared state
 * behind gs(), so a test writes its starting values there before start_options builds the screen.
 * An item is then opened and given time to fade in before its controls are tapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "options/option_button_back.h"
#include "options_fixture.h"
#include "state/name_text.h"
#include "state/state_number.h"
#include "title/lazer.h"

using namespace optionstest;

namespace {
struct OptionControls : ::testing::Test {
    // gs() outlives a single test, so without this a setting changed by one test would become the
    // starting value of the next.
    void SetUp() override { reset_game_state(); }
};

// A setting as the number a control moves it to.
struct Field {
    // Plain function pointers are enough because the lambdas in FIELD capture nothing; they call
    // gs() when run, so they see the state as it is after a reset.
    double (*get)();
    void (*set)(double);
};
// Going through as_number and from_number lets switches, the language and numeric settings share
// one table of doubles. For LANGUAGE, 0 is Japanese, 1 Chinese and 2 English.
#define FIELD(name) \
    Field { [] { return as_number(gs().name); }, [](double v) { from_number(v, gs().name); } }

// The before and after values hold the rules of the controls. Volumes and the offset move by 10,
// speed and lines by 1. A volume step is cut at its limit and not refused, so 95 goes to 100 and 5
// to 0, and it is not snapped to tens, so 55 goes to 65. The offset has no limit near 5000. Choice
// buttons close the panel, steppers leave it open, and a tap in the gap between two buttons does
// neither.
struct ControlCase {
    const char* name;
    int item;
    double dx;  // the tap's x from the screen's centre; every control row is centred on y 420
    Field field;
    double before, after;
    bool closes;
};

// One tap per case, pressed and released in the same frame, so that a closing control also shows
// that its release does not fall through to the list behind it.
const ControlCase kCases[] = {
    {"difficulty easy", 0, -480, FIELD(GAME_DIF), 1, 0, true},
    {"difficulty normal", 0, 0, FIELD(GAME_DIF), 2, 1, true},
    {"difficulty hard", 0, 480, FIELD(GAME_DIF), 0, 2, true},
    {"between two buttons", 0, -240, FIELD(GAME_DIF), 1, 1, false},
    {"speed down", 2, -540, FIELD(SPEED), 5, 4, false},
    {"speed down at 1", 2, -540, FIELD(SPEED), 1, 1, false},
    {"speed up", 2, 540, FIELD(SPEED), 15, 16, false},
    {"speed up at 16", 2, 540, FIELD(SPEED), 16, 16, false},
    {"offset down", 3, -540, FIELD(OFFSET_GB), -10, -20, false},
    {"offset down far", 3, -540, FIELD(OFFSET_GB), -5000, -5010, false},
    {"offset up far", 3, 540, FIELD(OFFSET_GB), 5000, 5010, false},
    {"offset reset", 3, 810, FIELD(OFFSET_GB), -730, 0, false},
    {"lines down", 4, -540, FIELD(RAIL_NUMBER), 2, 1, false},
    {"lines down at 0", 4, -540, FIELD(RAIL_NUMBER), 0, 0, false},
    {"lines up", 4, 540, FIELD(RAIL_NUMBER), 3, 4, false},
    {"lines up at 4", 4, 540, FIELD(RAIL_NUMBER), 4, 4, false},
    {"correction off", 5, -240, FIELD(AUTO_RESET), 1, 0, true},
    {"correction on", 5, 240, FIELD(AUTO_RESET), 0, 1, true},
    {"autoplay on", 6, 240, FIELD(AUTOPLAY), 0, 1, true},
    {"autoplay off", 6, -240, FIELD(AUTOPLAY), 1, 0, true},
    {"language Japanese", 7, -480, FIELD(LANGUAGE), 2, 0, true},
    {"language Chinese", 7, 0, FIELD(LANGUAGE), 0, 1, true},
    {"language English", 7, 480, FIELD(LANGUAGE), 1, 2, true},
    {"music down", kMusicVolumeItem, -540, FIELD(VOLUME_MUSIC), 70, 60, false},
    {"music down at 0", kMusicVolumeItem, -540, FIELD(VOLUME_MUSIC), 0, 0, false},
    {"music up at 100", kMusicVolumeItem, 540, FIELD(VOLUME_MUSIC), 100, 100, false},
    {"notes up", kNoteVolumeItem, 540, FIELD(VOLUME_NOTES), 90, 100, false},
    {"notes up from a stored 95", kNoteVolumeItem, 540, FIELD(VOLUME_NOTES), 95, 100, false},
    {"notes down from a stored 5", kNoteVolumeItem, -540, FIELD(VOLUME_NOTES), 5, 0, false},
    {"screens down", kScreenVolumeItem, -540, FIELD(VOLUME_SCREENS), 10, 0, false},
    {"screens up from a stored 55", kScreenVolumeItem, 540, FIELD(VOLUME_SCREENS), 55, 65, false},
    {"note sounds off", kNoteSoundsItem, -240, FIELD(NOTE_SOUNDS), 1, 0, true},
    {"note sounds on", kNoteSoundsItem, 240, FIELD(NOTE_SOUNDS), 0, 1, true},
};

// Opens an item and waits until its controls have faded in.
option_screen& open_and_settle(pf::headless::Session& s, int item) {
    // The returned reference points at an object the session's world owns, so it may be used only
    // while that session lives and the options screen is still up.
    open_item(s, item);
    option_screen& sc = *screen(s);
    EXPECT_EQ(sc.select, item);
    s.frame(60);
    return sc;
}
}  // namespace

TEST_F(OptionControls, EachControlChangesItsSettingWithinItsBoundsAndClosesOrKeepsThePanel) {
    for (const ControlCase& c : kCases) {
        // SetUp runs once for the whole test, so each case has to reset the state itself or it
        // would start from the previous case's result.
        reset_game_state();
        // Set before the screen exists, so that the screen opens on this value as it would on a
        // stored one.
        c.field.set(c.before);
        auto s = start_options();
        option_screen& sc = open_and_settle(*s, c.item);
        s->tap(0, centre_x() + c.dx, 420);
        s->frame();
        EXPECT_EQ(c.field.get(), c.after) << c.name;
        EXPECT_EQ(sc.select, c.closes ? -1 : c.item) << c.name;
        // The state is checked again a frame later, since a row behind the panel that took the
        // same release could open an item after the first check.
        s->frame();
        EXPECT_EQ(sc.select, c.closes ? -1 : c.item) << c.name;
    }
}

TEST_F(OptionControls, RepeatedPressesKeepTheSteppersWithinTheirRanges) {
    auto s = start_options();
    open_and_settle(*s, 2);
    // From the default speed of 3, thirteen presses reach 16 and the other seven must change
    // nothing. On the way down fifteen presses reach 1 and five are left over.
    for (int k = 0; k < 20; ++k) press_release(*s, centre_x() + 540, 420);
    EXPECT_EQ(gs().SPEED, 16);
    for (int k = 0; k < 20; ++k) press_release(*s, centre_x() - 540, 420);
    EXPECT_EQ(gs().SPEED, 1);
}

TEST_F(OptionControls, AStoredSpeedOfZeroIsRaisedToOneWhenTheScreenOpens) {
    gs().SPEED = 0;
    auto s = start_options();
    // start_options has already run the screen's first frame, so the raised value must be in the
    // state itself by now and not just in the text drawn from it.
    EXPECT_EQ(gs().SPEED, 1);
    s->frame();
    EXPECT_EQ(screen(*s)->testing[2], "SPEED 1x");
}

TEST_F(OptionControls, TheNicknameChangeAsksInTheCurrentLanguageUntilANameOfOneTo16CharactersComes) {
    struct Case {
        std::vector<std::string> answers;
        std::string name;
        std::vector<std::string> messages;  // for language 1
    };
    // The limit counts characters and not bytes: these 48 bytes are accepted, while one more
    // character is refused with a message that carries the count, 17.
    const std::string sixteen = "ああああああああああああああああ";  // 16 characters, 48 bytes
    const Case cases[] = {
        {{"Corvanne"}, "Corvanne", {}},
        {{sixteen}, sixteen, {}},
        {{"", "Pell"}, "Pell", {name_text[1][1]}},
        {{sixteen + "あ", "", "Pell"},
         "Pell",
         {std::string(name_text[1][2]) + "17" + name_text[1][3], name_text[1][1]}},
    };
    for (const Case& c : cases) {
        reset_game_state();
        gs().LANGUAGE = Language::zh;
        gs().PLAYERNAME = "Before";
        auto s = start_options();
        option_screen& sc = open_and_settle(*s, 1);
        // The answers are queued before the press because the dialog takes them in order once it
        // opens; a refused one uses up its place and brings the next question.
        for (const std::string& a : c.answers) s->queue_text_answer(a);
        const double timeline = sc.timeline;
        press_release(*s, centre_x(), 420);
        settle_name(*s);
        // settle_name gives up after 100 frames, so this tells a finished change from one that ran
        // out of frames.
        EXPECT_FALSE(sc.nickname.asking());
        // The two counted frames are the press and the release. The total is the same for one, two
        // or three answers, so frames spent on refusals must not advance the screen.
        EXPECT_EQ(sc.timeline, timeline + 2) << "the screen holds still while the dialog stands";
        EXPECT_EQ(gs().PLAYERNAME, c.name);
        EXPECT_EQ(s->messages(), c.messages);
        // One prompt for each answer also shows that nothing more is asked once a name has been
        // accepted.
        ASSERT_EQ(s->prompts().size(), c.answers.size());
        for (const std::string& p : s->prompts()) EXPECT_EQ(p, name_text[1][0]);
        EXPECT_EQ(sc.select, 1);  // the panel stays open
    }
}

TEST_F(OptionControls, TheBackButtonClosesAnOpenItemFirstAndOnlyThenLeavesWithItsBurst) {
    auto s = start_options();
    s->frame(150);  // the button comes at frame 100 and slides to x 160
    auto* button = s->world().first<option_button_back>();
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->x, 160, 1);
    open_and_settle(*s, 4);
    option_screen& sc = *screen(*s);
    const double h = pf::screen_h();
    s->tap(0, 160, h - 60);
    s->frame();
    EXPECT_EQ(sc.select, -1);
    EXPECT_EQ(sc.backflag, 0);
    EXPECT_EQ(button->flag(), 0);
    // The button must still be the same object, both because closing an item must not use it up
    // and because the pointer was fetched before the tap.
    ASSERT_EQ(s->world().first<option_button_back>(), button);
    s->frame();
    // A press inside, a slide out and a lift outside disarm it.
    s->pointer_down(0, 160, h - 60);
    s->frame();
    // The slide goes sideways along the button's own height, so leaving its width alone has to
    // disarm it.
    s->pointer_move(0, 700, h - 60);
    s->frame();
    s->pointer_up(0, 700, h - 60);
    s->frame();
    EXPECT_EQ(sc.backflag, 0);
    s->tap(0, 160, h - 60);
    s->frame();
    EXPECT_EQ(sc.backflag, 1);
    // The button is gone once the leave starts, so the old pointer must not be read from here on.
    EXPECT_EQ(s->world().first<option_button_back>(), nullptr);
    EXPECT_EQ(s->world().count<lazer_point>(), 300);
}
