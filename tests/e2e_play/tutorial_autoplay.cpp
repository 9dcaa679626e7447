// The tutorial played by autoplay in a real window on the real mixer: the play screen is the
// first screen, and when it switches to the result the program prints the play's final counts
// and quits. Its exit status is 0 only when the result was reached.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/engine.h"
#include "play/game_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {

bool g_result_reached = false;
double g_longest_step_ms = 0;  // the largest advance of the song clock in one update
double g_longest_step_frame = 0;
std::string g_pending;         // the notes still unjudged when the play ended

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
        g_pending.clear();
        for (int i = 0; i < st.onpu_cnt; ++i)
            if (st.onpu[i].result == play::kPending) g_pending += " " + std::to_string(i) + "@" + std::to_string(st.onpu[i].ms);
    }
    bool started_ = false;
    double last_ = 0;
};

struct ResultReport : pf::Object {
    void on_create() override {
        const GameState& g = gs();
        std::printf("result HIT %d ONPU_CNT %d SCORE %.2f MAXCOMBO %d\n", g.HIT, g.ONPU_CNT, g.SCORE,
                    g.MAXCOMBO);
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

int main() {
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
