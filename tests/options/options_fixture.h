// Shared pieces of the options screen tests: a headless session that boots into a mark of the
// first screen and then opens the options screen, and taps on its list and controls.
#pragma once
#include <memory>
#include <string>

#include "options/option_screen.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "platform/window.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace optionstest {

struct ScreenMark : pf::Object {
    explicit ScreenMark(pf::ScreenId id) : id(id) {}
    pf::ScreenId id;
};

// The first screen is a mark of rInit (what a restart comes back to); the session goes on to the
// options screen at once, so that its first update is the session's second frame.
// With `dense_choice` the window can draw finer, as a page on a dense screen can; with
// `vibration` the device can vibrate, as a phone's page.
inline std::unique_ptr<pf::headless::Session> start_options(int window_h = 1080, bool dense_choice = false,
                                                           bool vibration = false) {
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rInit, [](pf::World& world) { world.create<ScreenMark>(rInit); });
        w.register_screen(rOption, [](pf::World& world) { world.create<option_screen>(); });
        w.register_screen(rTitle, [](pf::World& world) { world.create<ScreenMark>(rTitle); });
    };
    setup.first_screen = rInit;
    pf::headless::Options options;
    options.window_h = window_h;
    options.load_fonts = false;
    options.dense_drawing_choice = dense_choice;
    options.vibration = vibration;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    session->world().goto_screen(rOption);
    session->frame();
    return session;
}

// Whether the last frame drew this text.
inline bool drew(const pf::headless::Session& s, const std::string& text) {
    for (const auto& call : s.draws())
        if (call.kind == pf::render::DrawCall::Kind::Text && call.text == text) return true;
    return false;
}

inline option_screen* screen(pf::headless::Session& s) { return s.world().first<option_screen>(); }

inline double centre_x() { return 960; }

// A press and a release one frame apart, without moving.
inline void press_release(pf::headless::Session& s, double x, double y) {
    s.pointer_down(0, x, y);
    s.frame();
    s.pointer_up(0, x, y);
    s.frame();
}

// Runs the frames the nickname change takes to read its answers (each answer takes a frame, a
// refusing message goes with the next; the world holds still meanwhile), until it has taken a
// name; at most `most` frames.
inline void settle_name(pf::headless::Session& s, int most = 100) {
    for (int i = 0; i < most && screen(s) && screen(s)->nickname.asking(); ++i) s.frame();
}

// Scrolls the list to its end with slow drags (no fling), each let settle, until it moves no more.
inline void scroll_to_end(pf::headless::Session& s) {
    for (int k = 0; k < 10; ++k) {
        const double before = s.world().first<option_screen>()->list_ym;
        s.pointer_down(0, 960, 900);
        s.frame();
        s.pointer_move(0, 960, 300);
        s.frame();
        s.frame();
        s.pointer_up(0, 960, 300);
        s.frame(20);
        if (s.world().first<option_screen>()->list_ym == before) return;
    }
}

// The screen y of a row's centre, and of an item's row's, as the list stands now.
inline double row_y(const option_screen& sc, int row) { return 120 - sc.list_y + 120 * row + 60; }
inline double row_centre(const option_screen& sc, int item) { return row_y(sc, sc.rows.row_of(item)); }

// Opens an item by a tap on its row, scrolling first to the rows below the bottom bar.
inline void open_item(pf::headless::Session& s, int item) {
    if (row_centre(*screen(s), item) >= pf::screen_h() - 120) scroll_to_end(s);
    press_release(s, 700, row_centre(*screen(s), item));
}

}  // namespace optionstest
