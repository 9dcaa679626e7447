// Shared pieces of the play tests: note records, screen positions over the field, charts written
// into a temporary data folder, and a headless session that runs the play screen.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/session.h"
#include "chart/chart.h"
#include "play/game_screen.h"
#include "platform/headless.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace playtest {

inline chart::onpu note(double ms, int kind, double pos, double width, double oya = 0) {
    chart::onpu n;
    n.ms = ms;
    n.kind = static_cast<chart::NoteKind>(kind);
    n.pos = pos;
    n.width = width;
    n.oya = oya;
    return n;
}

// Screen x over field x (the inverse of screen_to_field_x on a 1920-wide screen).
inline double screen_x(double field_x) { return 960 + field_x * 928 / 800; }
inline constexpr double kLowerY = 900;  // in the field half of a 1080-high screen
inline constexpr double kUpperY = 300;

// Settings every play test starts from: no offset, clock correction on, normal rules.
inline void reset_settings() {
    reset_game_state();
    GameState& g = gs();
    g.OFFSET_GB = 0;
    g.AUTO_RESET = 1;
    g.AUTOPLAY = 0;
    g.GAME_DIF = 0;
    g.SONG_ID = 1;
    g.SONG_HARD = 0;
    g.SPEED = 3;
}

// One chart line; with 240 BPM and BEAT 1 a measure lasts one second, so ichi is in seconds.
struct ChartNote {
    double seconds;
    int kind;
    double pos, width;
    int id = 0, oya = 0;
};

// A data folder of its own that holds charts only (so the music reads as missing).
class TempData {
public:
    TempData() {
        char name[] = "/tmp/tessoria-play-XXXXXX";
        dir_ = ::mkdtemp(name);
        std::filesystem::create_directories(dir_ + "/bitmap");
    }
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write_chart(const std::string& keyword, int hard, const std::vector<ChartNote>& notes) const {
        std::ofstream out(dir_ + "/bitmap/" + keyword + "." + std::to_string(hard) + ".tsb");
        out << "#OFFSET=0;\n#BPM_NUMBER=1;\n#BEAT=1;\n#BPM[0]=240;\n#BPMS[0]=0;\n";
        for (const ChartNote& n : notes)
            out << "<" << n.id << "><" << n.kind << "><" << n.seconds << "><" << n.pos << "><" << n.width
                << "><0><" << n.oya << ">\n";
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

// Stands in for the screen that the play screen switched to.
struct ScreenMark : pf::Object {
    explicit ScreenMark(pf::ScreenId id) : id(id) {}
    pf::ScreenId id;
};

// A session whose first screen is the play screen; result and select screens are marks.
inline std::unique_ptr<pf::headless::Session> start_play(const std::string& data_dir) {
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rGame, [](pf::World& world) { world.create<game_screen>(); });
        w.register_screen(rResult, [](pf::World& world) { world.create<ScreenMark>(rResult); });
        w.register_screen(rSelect, [](pf::World& world) { world.create<ScreenMark>(rSelect); });
    };
    setup.first_screen = rGame;
    pf::headless::Options options;
    options.data_dir = data_dir;
    options.load_fonts = false;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    return session;
}

inline game_screen* screen(pf::headless::Session& s) { return s.world().first<game_screen>(); }

}  // namespace playtest
