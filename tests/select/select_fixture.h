// Shared pieces of the select screen tests: a data folder of one's own with a catalogue, and a
// headless session whose first screen is the select screen (title and play screens are marks).
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <cstdlib>

#include "platform/engine.h"
#include "platform/headless.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace selecttest {

// A temporary data folder holding only "songlist.tsf" (so every preview is silent).
class TempData {
public:
    explicit TempData(const std::vector<std::string>& lines) {
        char name[] = "/tmp/tessoria-select-XXXXXX";
        dir_ = ::mkdtemp(name);
        std::ofstream out(dir_ + "/songlist.tsf");
        for (const std::string& line : lines) out << line << "\n";
    }
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// A catalogue line with the given id, keyword and four levels.
inline std::string song_line(int id, const std::string& keyword,
                             const std::string& levels = "<E:1><N:2><H:3><U:4>") {
    const std::string n = std::to_string(id);
    return "<" + n + "><Song " + n + "><Artist><" + keyword + "><120><100><20>" + levels;
}

// n rows with ids from 20000.
inline std::vector<std::string> songs(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back(song_line(20000 + i, "song" + std::to_string(i)));
    return lines;
}

struct ScreenMark : pf::Object {
    explicit ScreenMark(pf::ScreenId id) : id(id) {}
    pf::ScreenId id;
};

// Starts the select screen on a 1920 x 1080 screen with the given data folder (empty: the
// build's own data, with its music and art).
inline std::unique_ptr<pf::headless::Session> start_select(const std::string& data_dir = "") {
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rSelect, [](pf::World& world) { world.create<select_screen>(); });
        w.register_screen(rGame, [](pf::World& world) { world.create<ScreenMark>(rGame); });
        w.register_screen(rTitle, [](pf::World& world) { world.create<ScreenMark>(rTitle); });
    };
    setup.first_screen = rSelect;
    pf::headless::Options options;
    options.data_dir = data_dir;
    options.load_fonts = false;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    return session;
}

inline select_screen* screen(pf::headless::Session& s) { return s.world().first<select_screen>(); }

// The screen y of a row's centre as the list stands now.
inline double row_centre(const select_screen& sc, int row) { return 120 - sc.list_y + 120 * row + 60; }

// A tap on a row of the list: pressed in one frame, released in the next, without moving.
inline void tap_row(pf::headless::Session& s, int row) {
    const double y = row_centre(*screen(s), row);
    s.pointer_down(0, 1200, y);
    s.frame();
    s.pointer_up(0, 1200, y);
    s.frame();
}

// A tap pressed and released in one frame (release-inside controls and buttons).
inline void tap(pf::headless::Session& s, double x, double y) {
    s.tap(0, x, y);
    s.frame();
}

}  // namespace selecttest
