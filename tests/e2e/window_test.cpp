// The sdl backend in a real window under Xvfb: events from SDL's queue and from the X server
// (xdotool) become the game's input, and the text dialog answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/screen_setup.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window.h"

using pf::InputFrame;
using pf::Key;
using pf::sdl::SdlBackend;

namespace {

SdlBackend* sdl = nullptr;
bool window_open = false;

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void push_finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

void push_key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

void push_text(Uint32 type, const char* utf8) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT)
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    else
        std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
    push(e);
}

// The dialog run a frame at a time, as the frame driver runs it, until it answers (at most ten
// seconds); nothing once the window is asked to close.
std::optional<std::string> dialog(const char* text, const char* initial) {
    sdl->dialog_open({pf::DialogRequest::Kind::text, text, initial});
    for (int i = 0; i < 600; ++i) {
        if (std::optional<std::string> answer = sdl->dialog_frame()) return answer;
        if (sdl->quit_requested()) return std::nullopt;
        sdl->present();
        SDL_Delay(16);
    }
    ADD_FAILURE() << "the dialog \"" << text << "\" was not answered";
    return std::nullopt;
}

InputFrame sample() {
    InputFrame f;
    sdl->sample_input(f);
    return f;
}

// The X server's screen position of a point in the window.
void screen_point(int wx, int wy, int& sx, int& sy) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(sdl->window().handle(), &x, &y);
    sx = x + wx;
    sy = y + wy;
}

int run(const std::string& command) { return std::system(command.c_str()); }

class SdlWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sdl = new SdlBackend;
        window_open = sdl->open("Tessoria window test");
        pf::set_backend(sdl);
    }
    static void TearDownTestSuite() {
        pf::set_backend(nullptr);
        delete sdl;
        sdl = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(window_open) << "no window (is DISPLAY an X server?)";
        // Whatever is left from the previous test is sampled away.
        sample();
        sample();
    }
};

}  // namespace

TEST_F(SdlWindow, OpensAt16By9WithTheLogicalScreenFollowingIt) {
    const int w = sdl->window_width(), h = sdl->window_height();
    EXPECT_GE(w, 960);
    EXPECT_GE(h, 540);
    EXPECT_NEAR(w * 9.0 / 16.0, h, 1.0);
    // 80 % of the 1920 x 1080 screen that xvfb_run.sh sets up.
    EXPECT_EQ(w, 1536);
    EXPECT_EQ(pf::screen_w(), 1920);
    EXPECT_EQ(pf::screen_h(), pf::logical_height_for(w, h));
    EXPECT_EQ(pf::screen_h(), 1080);
}

TEST_F(SdlWindow, FingersBecomeDevicesInLogicalCoordinatesAndTouchMiceAreIgnored) {
    push_finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    push_finger(SDL_FINGERDOWN, 12, 0.75f, 0.75f);
    SDL_Event copy{};  // the mouse event SDL makes from a touch
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    copy.button.x = 10;
    copy.button.y = 10;
    push(copy);
    push_finger(SDL_FINGERDOWN, 13, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);  // a touch SDL makes from the mouse
    InputFrame f = sample();
    EXPECT_TRUE(f.pointers[0].held && f.pointers[0].pressed);
    EXPECT_NEAR(f.pointers[0].x, 480, 1);
    EXPECT_NEAR(f.pointers[0].y, 540, 1);
    EXPECT_TRUE(f.pointers[1].held);
    EXPECT_NEAR(f.pointers[1].x, 1440, 1);
    EXPECT_NEAR(f.pointers[1].y, 810, 1);
    EXPECT_FALSE(f.pointers[2].held);

    push_finger(SDL_FINGERUP, 11, 0.5f, 0.5f);
    push_finger(SDL_FINGERUP, 12, 0.75f, 0.75f);
    f = sample();
    EXPECT_TRUE(f.pointers[0].released && !f.pointers[0].held);
    EXPECT_NEAR(f.pointers[0].x, 960, 1);
    EXPECT_TRUE(f.pointers[1].released);
}

TEST_F(SdlWindow, AResizedWindowLetterboxesTheLogicalScreen) {
    const int w0 = sdl->window_width(), h0 = sdl->window_height();
    sdl->window_set_size(1200, 900);
    // The new size arrives with the X server's answer: sample until it is there (bounded).
    for (int i = 0; i < 200 && sdl->window_height() != 900; ++i) {
        sample();
        SDL_Delay(10);
    }
    ASSERT_EQ(sdl->window_width(), 1200);
    ASSERT_EQ(sdl->window_height(), 900);
    sample();
    // 1920 x 1080 scaled by 0.625 into 1200 x 900: bars of 112.5 pixels above and below.
    push_finger(SDL_FINGERDOWN, 21, 0.0f, 0.0f);
    push_finger(SDL_FINGERDOWN, 22, 0.5f, 0.5f);
    const InputFrame f = sample();
    EXPECT_NEAR(f.pointers[0].x, 0, 1);
    EXPECT_NEAR(f.pointers[0].y, -180, 1);
    EXPECT_NEAR(f.pointers[1].x, 960, 1);
    EXPECT_NEAR(f.pointers[1].y, 540, 1);
    EXPECT_EQ(pf::screen_h(), 1080);  // the logical screen keeps the aspect it started with
    push_finger(SDL_FINGERUP, 21, 0.0f, 0.0f);
    push_finger(SDL_FINGERUP, 22, 0.5f, 0.5f);

    sdl->window_set_size(w0, h0);
    for (int i = 0; i < 200 && sdl->window_height() != h0; ++i) {
        sample();
        SDL_Delay(10);
    }
    EXPECT_EQ(sdl->window_width(), w0);
}

TEST_F(SdlWindow, AMouseClickThroughTheXServerIsAPressAndReleaseOfDeviceZero) {
    int sx = 0, sy = 0;
    screen_point(sdl->window_width() / 2, sdl->window_height() / 4, sx, sy);
    ASSERT_EQ(run("xdotool mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1"), 0);
    bool pressed = false, released = false;
    pf::PointerState last;
    // The X events arrive in their own time: sample until both have come (bounded).
    for (int i = 0; i < 500 && !released; ++i) {
        const InputFrame f = sample();
        pressed = pressed || f.pointers[0].pressed;
        released = released || f.pointers[0].released;
        last = f.pointers[0];
        SDL_Delay(10);
    }
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(released);
    EXPECT_NEAR(last.x, 960, 2);
    EXPECT_NEAR(last.y, 270, 2);
}

TEST_F(SdlWindow, KeysArePressedOnceAndHeldWhileDown) {
    push_key(SDL_KEYDOWN, SDLK_UP);
    push_key(SDL_KEYUP, SDLK_UP);
    push_key(SDL_KEYDOWN, SDLK_DOWN);
    push_key(SDL_KEYDOWN, SDLK_a);  // not a game key
    InputFrame f = sample();
    const auto up = static_cast<int>(Key::Up), down = static_cast<int>(Key::Down);
    EXPECT_TRUE(f.key_pressed[up] && !f.key_held[up]);
    EXPECT_TRUE(f.key_pressed[down] && f.key_held[down]);

    push_key(SDL_KEYDOWN, SDLK_DOWN, KMOD_NONE, 1);  // key repeat
    f = sample();
    EXPECT_FALSE(f.key_pressed[down]);
    EXPECT_TRUE(f.key_held[down]);
    push_key(SDL_KEYUP, SDLK_DOWN);
    f = sample();
    EXPECT_FALSE(f.key_held[down]);
}

TEST_F(SdlWindow, F11AndAltEnterToggleFullscreenWithoutReachingTheGame) {
    ASSERT_FALSE(sdl->window_fullscreen());
    push_key(SDL_KEYDOWN, SDLK_F11);
    sample();
    EXPECT_TRUE(sdl->window_fullscreen());
    push_key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    const InputFrame f = sample();
    EXPECT_FALSE(sdl->window_fullscreen());
    EXPECT_FALSE(f.key_pressed[static_cast<int>(Key::Enter)]);
}

TEST_F(SdlWindow, TheTextDialogTakesTextTypedThroughTheXServer) {
    int sx = 0, sy = 0;
    screen_point(sdl->window_width() / 2, sdl->window_height() / 2, sx, sy);
    // The keys wait in the X connection until the dialog reads its events; they go to the window
    // under the pointer.
    ASSERT_EQ(run("xdotool mousemove " + std::to_string(sx) + " " + std::to_string(sy) +
                  " type --delay 10 'Nova 7'"),
              0);
    ASSERT_EQ(run("xdotool key BackSpace key Return"), 0);
    EXPECT_EQ(dialog("Please enter your nickname !", ""), "Nova ");
}

TEST_F(SdlWindow, TheTextDialogEditsWholeCharactersAndWaitsForTheComposition) {
    push_text(SDL_TEXTINPUT, "\xE6\x97\xA5\xE6\x9C\xAC");  // 日本
    push_key(SDL_KEYDOWN, SDLK_BACKSPACE);
    push_text(SDL_TEXTEDITING, "\xE3\x81\x94");  // ご, being composed
    push_key(SDL_KEYDOWN, SDLK_RETURN);            // the input method's own Enter
    SDL_Event long_composition{};                  // twelve kana: more than a plain event holds
    long_composition.type = SDL_TEXTEDITING_EXT;
    std::string kana;
    for (int i = 0; i < 12; ++i) kana += "\xE3\x81\x94";
    long_composition.editExt.text = SDL_strdup(kana.c_str());  // the dialog frees it, as SDL's own
    push(long_composition);
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    push_key(SDL_KEYDOWN, SDLK_BACKSPACE);         // and its own Backspace
    push_text(SDL_TEXTINPUT, "\xE8\xAA\x9E");      // 語, committed
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(dialog("prompt", ""), "\xE6\x97\xA5\xE8\xAA\x9E");  // 日語

    push_text(SDL_TEXTINPUT, "abc");
    push_key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(dialog("prompt", "start"), "start");

    // Accepting keeps the initial text as the start of the answer.
    push_text(SDL_TEXTINPUT, "!");
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    EXPECT_EQ(dialog("prompt", "start"), "start!");

    // The dialog's keys are not the game's.
    InputFrame f = sample();
    EXPECT_FALSE(f.key_pressed[static_cast<int>(Key::Enter)]);
    EXPECT_FALSE(f.key_pressed[static_cast<int>(Key::Escape)]);

    // A key held into the dialog and let go there is let go for the game too.
    push_key(SDL_KEYDOWN, SDLK_UP);
    f = sample();
    ASSERT_TRUE(f.key_held[static_cast<int>(Key::Up)]);
    push_key(SDL_KEYUP, SDLK_UP);
    push_key(SDL_KEYDOWN, SDLK_RETURN);
    dialog("prompt", "");
    f = sample();
    EXPECT_FALSE(f.key_held[static_cast<int>(Key::Up)]);
}

TEST_F(SdlWindow, SystemServicesFollowTheEnvironment) {
    EXPECT_EQ(sdl->os_language(), "en");  // LANG=C.UTF-8 gives no preferred locale
    setenv("LANGUAGE", "ja_JP:en", 1);
    EXPECT_EQ(sdl->os_language(), "ja");
    unsetenv("LANGUAGE");
    const std::string home = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(sdl->save_dir(), home + "/tessoria/");
    EXPECT_EQ(sdl->display_orientation(), 0);
    const pf::Tilt t = sdl->device_tilt();  // no accelerometer here
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
}

// Last: it asks the whole program to quit.
TEST_F(SdlWindow, QuittingDuringTheDialogAsksToQuitAndGivesNoAnswer) {
    push_text(SDL_TEXTINPUT, "half");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_EQ(dialog("prompt", "keep"), std::nullopt);
    EXPECT_TRUE(sdl->quit_requested());
}
