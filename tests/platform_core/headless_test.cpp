// The headless backend: its clock, scripted input and dialogs, and its save folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/render/frame.h"
#include "platform/screen_setup.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

namespace fs = std::filesystem;

// A session's options for a window of its own size.
pf::headless::Options window_of(int w, int h) {
    // Only the window size is set; the other options, such as the language and the save folder,
    // keep their defaults.
    pf::headless::Options o;
    o.window_w = w;
    o.window_h = h;
    return o;
}

// Notes the clock as each frame's update sees it.
struct ClockWatcher : pf::Object {
    // Runs inside the frame, so after n frames `seen` holds n times and seen[k - 1] is the clock
    // of frame k.
    void on_step() override { seen.push_back(pf::current_time_ms()); }
    std::vector<double> seen;
};

// The times are compared exactly, not within a tolerance. A clock that added a rounded 16.67 ms
// step each frame would gather error and fail here.
TEST(Headless, FrameKRunsAtExactlyKTimes1000Over60) {
    pf::headless::Session s{pf::GameSetup{}};
    auto* w = s.world().create<ClockWatcher>();
    EXPECT_EQ(s.now_ms(), 0);
    s.frame(600);
    // Must stop the test on a mismatch, since the loop below indexes `seen` up to 599.
    ASSERT_EQ(w->seen.size(), 600u);
    // Multiplying before dividing keeps whole results exact: frame 60 gives 60000 / 60 = 1000 and
    // frame 600 gives 10000.
    for (int k = 1; k <= 600; ++k) ASSERT_EQ(w->seen[k - 1], k * 1000.0 / 60) << k;
    EXPECT_EQ(s.now_ms(), 10000);
    EXPECT_EQ(pf::fps(), 60);
    EXPECT_DOUBLE_EQ(pf::fps_real(), 60);
}

// What one device should read after a step; `step` is only text for the failure message.
struct PointerCase {
    const char* step;
    bool held, pressed, released;
    double x, y;
};

// Reads the state left by the last sample, so a script call shows up here only after s.frame().
// The checks don't stop at the first failure, so one run reports each field that is wrong.
void expect_pointer(int device, const PointerCase& c) {
    const pf::PointerState& p = pf::pointer(device);
    EXPECT_EQ(p.held, c.held) << c.step;
    EXPECT_EQ(p.pressed, c.pressed) << c.step;
    EXPECT_EQ(p.released, c.released) << c.step;
    EXPECT_EQ(p.x, c.x) << c.step;
    EXPECT_EQ(p.y, c.y) << c.step;
}

// Follows one device through its life: `pressed` and `released` last a single frame, `held` lasts
// from down to up, and the position stays after the release.
TEST(Headless, ScriptedPointersAreReportedAtTheNextSample) {
    pf::headless::Session s{pf::GameSetup{}};
    s.pointer_down(3, 100, 200);
    expect_pointer(3, {"before any frame", false, false, false, 0, 0});
    s.frame();
    expect_pointer(3, {"down", true, true, false, 100, 200});
    s.pointer_move(3, 150, 250);
    s.frame();
    expect_pointer(3, {"moved while held", true, false, false, 150, 250});
    s.pointer_up(3, 160, 260);
    s.frame();
    expect_pointer(3, {"up", false, false, true, 160, 260});
    s.frame();
    expect_pointer(3, {"after release", false, false, false, 160, 260});
    s.pointer_move(3, 500, 600);
    s.frame();
    expect_pointer(3, {"moved while not held: a hover, not a touch", false, false, false, 160, 260});
    // Down and up fall in the same sample, so `held` is already false while `pressed` and
    // `released` are both true. Code that looks only at `held` would miss a tap.
    s.tap(3, 10, 20);
    s.frame();
    expect_pointer(3, {"tap", false, true, true, 10, 20});
    s.frame();
    expect_pointer(3, {"after tap", false, false, false, 10, 20});
    expect_pointer(0, {"untouched device 0", false, false, false, 0, 0});
}

TEST(Headless, TimedPointersArriveWithTheFirstFrameAtOrAfterTheirTimeInTimeOrder) {
    pf::headless::Session s{pf::GameSetup{}};
    const double frame_ms = 1000.0 / 60;
    // Scripted out of order and across frames: frame 1 runs at 16.67 ms, frame 2 at 33.33 ms.
    s.pointer_up_at(9.5, 2, 30, 40);
    // Scripted after the up at 9.5 but earlier in time, so it must come first in the list. Frame 1
    // then holds 3.25, 9.5 and the untimed down at 16.67.
    s.pointer_down_at(3.25, 2, 10, 20);
    // Later than frame 1 at 16.67 ms, so it waits for frame 2 at 33.33 ms.
    s.pointer_down_at(20.0, 5, 50, 60);
    s.pointer_down(4, 1, 1);  // untimed: at the next frame's time
    s.frame();
    const pf::PointerEvents& first = pf::pointer_events();
    // Stops the test if the count is wrong, because the entries are read by index below.
    ASSERT_EQ(first.count, 3);
    EXPECT_TRUE(first.list[0].down);
    EXPECT_EQ(first.list[0].device, 2);
    EXPECT_DOUBLE_EQ(first.list[0].ms, 3.25);
    EXPECT_FALSE(first.list[1].down);
    EXPECT_DOUBLE_EQ(first.list[1].ms, 9.5);
    EXPECT_EQ(first.list[2].device, 4);
    EXPECT_DOUBLE_EQ(first.list[2].ms, frame_ms);
    EXPECT_TRUE(pf::pointer(2).pressed && pf::pointer(2).released && !pf::pointer(2).held);
    EXPECT_DOUBLE_EQ(pf::pointer(2).press_ms, 3.25);
    EXPECT_DOUBLE_EQ(pf::pointer(2).release_ms, 9.5);
    EXPECT_FALSE(pf::pointer(5).held) << "its time has not come";
    s.frame();
    ASSERT_EQ(pf::pointer_events().count, 1);
    EXPECT_TRUE(pf::pointer(5).pressed);
    // The press keeps its scripted time, not the 33.33 ms of the frame that delivered it.
    EXPECT_DOUBLE_EQ(pf::pointer(5).press_ms, 20.0);
    s.frame();
    // The event list belongs to one frame and empties with the next; `held` stays true because no
    // up was scripted for device 5.
    EXPECT_EQ(pf::pointer_events().count, 0);
    EXPECT_FALSE(pf::pointer(5).pressed);
    EXPECT_TRUE(pf::pointer(5).held);
}

TEST(Headless, DevicesOutsideZeroToNineReadAsNeverTouched) {
    pf::headless::Session s{pf::GameSetup{}};
    // These presses must be dropped, not moved onto a valid device, which is why the last loop
    // looks at each valid one too.
    for (int d : {-1, 10, 12}) s.pointer_down(d, 5, 5);
    s.frame();
    for (int d : {-1, 10, 12, 1000}) expect_pointer(d, {"outside", false, false, false, 0, 0});
    for (int d = 0; d < pf::kPointerDevices; ++d) EXPECT_FALSE(pf::pointer(d).held) << d;
}

// The logical width is 1920 and the height is 1920 * h / w as a whole number, but at least 1080.
// 1600 x 1200 gives 1440, 1180 x 820 gives 1334.2 and so 1334, while 844 x 390 would give 887 and
// is raised to 1080.
TEST(LogicalScreen, HeightFollowsTheWindowDownTo16By9AndWiderWindowsGetBars) {
    struct Case {
        int w, h, logical_h;
    } const cases[] = {
        {1920, 1080, 1080}, {1600, 1200, 1440}, {1180, 820, 1334}, {1920, 1200, 1200},  // between
        {844, 390, 1080},   {2560, 1080, 1080}, {3440, 1440, 1080},                       // wider: bars at the sides
        {1280, 1024, 1536}, {390, 844, 4155},                                             // taller
        {0, 0, 1080},       {-5, 100, 1080},
    };
    // A width or height of zero or below must give 1080 as well, with no division by zero.
    for (const Case& c : cases) EXPECT_EQ(pf::logical_height_for(c.w, c.h), c.logical_h) << c.w << " x " << c.h;
}

TEST(LogicalScreen, APhoneHeldSidewaysGetsThe16By9ScreenBetweenBarsAndTouchesMapIntoIt) {
    pf::headless::Session s{pf::GameSetup{}, window_of(844, 390)};
    EXPECT_EQ(pf::screen_w(), 1920);
    EXPECT_EQ(pf::screen_h(), 1080);
    // 390 high at 16:9 is 693.3 wide: a bar of 75.3 at each side, the screen placed on whole
    // window pixels (one is 2.77 logical pixels).
    const double bar = (844 - 390 * 16.0 / 9.0) / 2, pixel = 1920 / (390 * 16.0 / 9.0);
    // The last point lies in the left bar: (0 - 75.3) * 2.77 = -208.6. A touch there maps outside
    // the logical screen and is not clamped to its edge.
    struct Point {
        double wx, wy, lx, ly;
    } const points[] = {{422, 195, 960, 540}, {bar, 0, 0, 0}, {844 - bar, 390, 1920, 1080}, {0, 195, -208.6, 540}};
    for (const Point& p : points) {
        double lx = 0, ly = 0;
        pf::render::window_to_logical(p.wx, p.wy, lx, ly);
        EXPECT_NEAR(lx, p.lx, pixel) << p.wx << ", " << p.wy;
        EXPECT_NEAR(ly, p.ly, pixel) << p.wx << ", " << p.wy;
    }
}

TEST(Headless, KeysTiltFocusAndResizeArriveWithTheNextFrame) {
    pf::headless::Session s{pf::GameSetup{}, window_of(1600, 1200)};
    EXPECT_EQ(pf::screen_w(), 1920);
    EXPECT_EQ(pf::screen_h(), 1440);
    s.key_press(pf::Key::Up);
    s.set_tilt({0.5, -0.25, 1});
    s.set_focus(false);
    s.resize_window(800, 500);
    // The four calls above are only queued, so the old values must still read here.
    EXPECT_FALSE(pf::key_pressed(pf::Key::Up));
    EXPECT_EQ(pf::device_tilt().x, 0);
    EXPECT_TRUE(pf::window_has_focus());
    EXPECT_EQ(pf::window_width(), 1600);
    s.frame();
    EXPECT_TRUE(pf::key_pressed(pf::Key::Up));
    EXPECT_FALSE(pf::key_pressed(pf::Key::Down));
    EXPECT_EQ(pf::device_tilt().y, -0.25);
    EXPECT_FALSE(pf::window_has_focus());
    EXPECT_EQ(pf::window_width(), 800);
    EXPECT_EQ(pf::window_height(), 500);
    // Asked for by the game rather than scripted, so the new width reads back at once, without a
    // frame.
    pf::window_set_size(960, 540);
    EXPECT_EQ(pf::window_width(), 960);
    s.frame();
    EXPECT_FALSE(pf::key_pressed(pf::Key::Up));
    EXPECT_EQ(pf::window_height(), 540);
    // 960 x 540 is 16:9 and would give 1080 if the height were worked out again; 1440 comes from
    // the 1600 x 1200 window at the start.
    EXPECT_EQ(pf::screen_h(), 1440) << "the logical screen is fixed at start";
}

TEST(Headless, TextDialogsTakeQueuedAnswersThenTheirInitialText) {
    pf::headless::Options japanese;
    japanese.language = "ja";
    pf::headless::Session s{pf::GameSetup{}, japanese};
    // Answers are used up in order, one for each prompt, so these two serve the first two prompts
    // and the third finds none.
    s.queue_text_answer("Ann");
    s.queue_text_answer("");
    // Nothing is answered before a frame has run the dialog.
    pf::ask_text("Name?", "guest");
    EXPECT_TRUE(pf::dialog_standing());
    EXPECT_FALSE(pf::text_answer());
    s.frame();
    EXPECT_FALSE(pf::dialog_standing());
    EXPECT_EQ(pf::text_answer(), "Ann");
    EXPECT_FALSE(pf::text_answer()) << "an answer is read once";
    // A message waits its turn before the next prompt, which opens in the frame the message goes.
    pf::show_dialog_message("Too long");
    pf::ask_text("Again?", "guest");
    EXPECT_TRUE(pf::dialog_standing());
    s.frame();
    EXPECT_FALSE(pf::dialog_standing());
    EXPECT_EQ(pf::text_answer(), "");
    // The queue is empty by now, so the prompt is answered with its own initial text.
    pf::ask_text("Third?", "guest");
    s.frame();
    EXPECT_EQ(pf::text_answer(), "guest");
    // No frame follows, yet the message is in the list below: show_message is recorded at once and
    // raises no prompt.
    pf::show_message("Elsewhere");
    EXPECT_EQ(s.prompts(), (std::vector<std::string>{"Name?", "Again?", "Third?"}));
    EXPECT_EQ(s.messages(), (std::vector<std::string>{"Too long", "Elsewhere"}));
    EXPECT_EQ(pf::os_language(), "ja");
    EXPECT_EQ(pf::local_time().year, 2026);
}

// While a dialog stands the world holds still: no hook runs and no input reaches it.
TEST(Headless, TheWorldHoldsStillWhileADialogStands) {
    struct Counter : pf::Object {
        int steps = 0, presses = 0;
        void on_step() override {
            ++steps;
            if (pf::pointer(0).pressed) ++presses;
        }
    };
    pf::GameSetup setup;
    // The Counter is made when screen 0 is built, so the session has to be started before
    // first<Counter>() can find it.
    setup.install = [](pf::World& w) { w.register_screen(0, [](pf::World& world) { world.create<Counter>(); }); };
    pf::headless::Session s{setup};
    s.start();
    s.frame();
    Counter* c = s.world().first<Counter>();
    ASSERT_EQ(c->steps, 1);
    s.queue_text_answer("x");
    pf::show_dialog_message("Wait");
    pf::ask_text("Name?", "");
    s.tap(0, 100, 100);
    s.frame();  // the message, then the prompt
    EXPECT_EQ(c->steps, 1);
    // Two session frames have run but the world counts one: a frame spent on dialogs is not a
    // world frame.
    EXPECT_EQ(s.world().frame_count(), 1u);
    s.frame();
    EXPECT_EQ(c->steps, 2);
    EXPECT_EQ(c->presses, 1) << "a tap scripted during the dialog is the world's once it runs";
}

TEST(Headless, AFreshSaveFolderIsMadeAndRemovedAGivenOneIsKept) {
    // Declared outside the block so that the path can still be checked after the session is
    // destroyed.
    std::string made;
    {
        pf::headless::Session s{pf::GameSetup{}};
        made = s.save_dir();
        ASSERT_TRUE(fs::is_directory(made));
        // A made folder's path already ends in a separator; the given one below has none, and the
        // backend adds it.
        EXPECT_EQ(pf::save_path("savedata"), made + "savedata");
        pf::IniFile ini(pf::save_path("savedata"));
        // Puts a file in the folder, so its removal has to cope with contents and not just an
        // empty directory.
        ini.write_real("player", "speed", 5);
        ASSERT_TRUE(ini.save());
    }
    EXPECT_FALSE(fs::exists(made));

    const fs::path given = fs::temp_directory_path() / "tessoria-given-save-folder";
    // Clears what an earlier broken-off run may have left. Otherwise an old file could satisfy the
    // check at the end.
    fs::remove_all(given);
    {
        pf::headless::Options o;
        o.save_dir = given.string();
        pf::headless::Session s{pf::GameSetup{}, o};
        EXPECT_EQ(pf::save_path("savedata"), given.string() + "/savedata");
        // Saving without any values must still create the file.
        ASSERT_TRUE(pf::IniFile(pf::save_path("savedata")).save());
    }
    EXPECT_TRUE(fs::exists(given / "savedata"));
    // The session leaves a given folder in place, so the test removes it itself.
    fs::remove_all(given);
}

TEST(Headless, EachSessionStartsWithAnEmptyWorld) {
    {
        // Leaves an object and a counted frame behind, and ends before the next session begins.
        // The pf:: functions take no session, so leftover state would show in the second one.
        pf::headless::Session s{pf::GameSetup{}};
        s.world().create<ClockWatcher>();
        s.frame();
    }
    pf::headless::Session s{pf::GameSetup{}};
    EXPECT_EQ(s.world().live_objects(), 0);
    EXPECT_EQ(s.world().frame_count(), 0u);
    EXPECT_FALSE(pf::pointer(0).held);
}

}  // namespace

// A window sent away reports the interruption in its first frame away and stays away until it
// is back; a page hidden between two frames jumps the clock by the time away and reports the
// interruption once, no longer away; the mixer does not move over that time.
TEST(Headless, AnAppSentAwayReportsItsInterruptionOnceAndHowLongItIsAway) {
    pf::headless::Session s{pf::GameSetup{}, {}};
    s.frame();
    EXPECT_FALSE(pf::app_interrupted());
    EXPECT_FALSE(pf::app_away());
    // Stays in force until set_away(false), so `app_away` holds across frames while
    // `app_interrupted` is true only in the first.
    s.set_away(true);
    EXPECT_FALSE(pf::app_away()) << "reported with the next frame";
    s.frame();
    EXPECT_TRUE(pf::app_interrupted());
    EXPECT_TRUE(pf::app_away());
    s.frame();
    EXPECT_FALSE(pf::app_interrupted());
    EXPECT_TRUE(pf::app_away());
    s.set_away(false);
    s.frame();
    EXPECT_FALSE(pf::app_interrupted());
    EXPECT_FALSE(pf::app_away());

    const pf::StreamId silence = pf::audio_create_silence(60);
    const pf::SoundHandle h = pf::audio_play(silence, 1, false);
    // Runs one second, so the sound is well under way before the jump.
    s.frame(60);
    const double before_ms = s.now_ms(), heard = pf::audio_position(h);
    s.away_for(10000);
    s.frame();
    EXPECT_NEAR(s.now_ms(), before_ms + 10000 + 1000.0 / 60, 1e-6);
    // The clock moves on by 10016.67 ms but the sound by one frame, 0.0167 s. Had the mixer
    // followed the clock, the position would be about ten seconds further on.
    EXPECT_NEAR(pf::audio_position(h), heard + 1.0 / 60, 1e-3);
    EXPECT_TRUE(pf::app_interrupted());
    EXPECT_FALSE(pf::app_away());
    s.frame();
    EXPECT_FALSE(pf::app_interrupted());
}
