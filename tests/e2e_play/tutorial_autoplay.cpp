// The tutorial played by autoplay in a real window on the real mixer: the play screen is the
// first screen, and when it switches to the result the program prints the play's final counts
// and quits. Its exit status is 0 only when the result was reached. Pictures of the window are
// taken as the song clock passes given moments, whatever the frame rate.
// Usage: e2e_tutorial_autoplay <picture folder> <song clock ms>...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../e2e_journey/sdl_events.h"
#include "../e2e_journey/x_capture.h"
#include "platform/engine.h"
#include "play/game_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {

bool g_result_reached = false;
double g_longest_step_ms = 0;  // the largest advance of the song clock in one update
double g_longest_step_frame = 0;
std::string g_pending;         // the notes still unjudged when the play ended
// Of those, the ones no update met in their judgement window: a frame stalled across the whole
// window, and no player could have hit them either (autoplay hits in the first update inside).
int g_unmet = 0;
std::string g_folder;
std::vector<double> g_shots_ms;  // song clock moments still to take a picture at

void take_picture(double at_ms) {
    journey::sync_game_display();
    journey::Picture p;
    const std::string path = g_folder + "/shot" + std::to_string(static_cast<long>(at_ms)) + ".png";
    if (!journey::capture_window(journey::game_x_window(), p) || !journey::save_picture(p, path))
        std::fprintf(stderr, "tutorial_autoplay: cannot save the picture %s\n", path.c_str());
}

// Created after the play screen, so it runs right after the play's update: what the log shows
// when a note was not hit (a stalled frame can jump over a whole judgement window).
struct PlayWatch : pf::Object {
    void on_step() override {
        const game_screen* play = pf::world().first<game_screen>();
        if (!play) return;
        const play::PlayState& st = play->st;
        if (st.start_flag == 1 && started_ && st.SHINDO - last_ > g_longest_step_ms) {
            g_longest_step_ms = st.SHINDO - last_;
            g_longest_step_frame = st.timeline;
        }
        started_ = st.start_flag == 1;
        last_ = st.SHINDO;
        // The window shows the frame presented last, drawn from the clock of the update before.
        if (started_ && !g_shots_ms.empty() && st.SHINDO > g_shots_ms.front()) {
            take_picture(g_shots_ms.front());
            g_shots_ms.erase(g_shots_ms.begin());
        }
        met_.resize(static_cast<std::size_t>(st.onpu_cnt), false);
        passed_.resize(met_.size(), false);
        g_pending.clear();
        g_unmet = 0;
        for (int i = 0; i < st.onpu_cnt; ++i) {
            if (started_ && std::abs(st.onpu[i].ms - st.SHINDO) < st.HANTEIms) met_[i] = true;
            if (started_ && st.SHINDO - st.onpu[i].ms >= st.HANTEIms) passed_[i] = true;
            if (st.onpu[i].result != play::kPending) continue;
            g_pending += " " + std::to_string(i) + "@" + std::to_string(st.onpu[i].ms) + (met_[i] ? "" : "(unmet)");
            if (!met_[i] && passed_[i]) ++g_unmet;
        }
    }
    bool started_ = false;
    double last_ = 0;
    std::vector<bool> met_;     // per note: an update's clock fell in its window
    std::vector<bool> passed_;  // per note: an update's clock was past its window (the clock
                                // may be set back as the play ends)
};

struct ResultReport : pf::Object {
    void on_create() override {
        const GameState& g = gs();
        std::printf("result HIT %d ONPU_CNT %d SCORE %.2f MAXCOMBO %d UNMET %d\n", g.HIT, g.ONPU_CNT, g.SCORE,
                    g.MAXCOMBO, g_unmet);
        std::printf("longest song clock step %.1f ms (frame %.0f); notes left pending:%s\n", g_longest_step_ms,
                    g_longest_step_frame, g_pending.empty() ? " none" : g_pending.c_str());
        std::fflush(stdout);
        g_result_reached = true;
        pf::world().quit();
    }
};

// What the boot screen sets on a first run, with autoplay on.
void install(pf::World& w) {
    reset_game_state();
    load_resources();
    GameState& g = gs();
    g.SONG_ID = 10000;
    g.SONG_NAME = "Tutorial";
    g.SONG_ARTIST = "Corvanne";
    g.SONG_RANK = 1;
    g.SONG_HARD = 0;
    g.SONG_KEYWORD = "tutorial";
    g.SONG_LENGTH = 45;
    g.AUTOPLAY = 1;
    w.register_screen(rGame, [](pf::World& world) {
        world.create<game_screen>();
        world.create<PlayWatch>();
    });
    w.register_screen(rResult, [](pf::World& world) { world.create<ResultReport>(); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: e2e_tutorial_autoplay <picture folder> <song clock ms>...\n", stderr);
        return 2;
    }
    g_folder = argv[1];
    for (int i = 2; i < argc; ++i) g_shots_ms.push_back(std::atof(argv[i]));
    std::sort(g_shots_ms.begin(), g_shots_ms.end());
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rGame;
    const int status = pf::run_sdl(setup);
    if (status != 0) return status;
    if (!g_result_reached) {
        std::fputs("tutorial_autoplay: the play ended without reaching the result\n", stderr);
        return 1;
    }
    return 0;
}
