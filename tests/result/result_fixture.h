// Shared pieces of the result tests: the last play put into the global state, and a headless
// session whose first screen is the result screen (the retry and back screens are marks).
#pragma once
#include <memory>
#include <string>

#include "../support/session.h"
#include "platform/headless.h"
#include "platform/storage.h"
#include "play/progress.h"
#include "result/result_screen.h"
#include "state/game_state.h"
#include "state/save_data.h"
#include "state/score_percent.h"
#include "state/screens.h"

namespace resulttest {

// The global state of a player with 10 experience and no plays. The fonts and streams go too:
// an earlier session's are gone with it, and the next session loads its own.
inline void new_player() {
    reset_game_state();
    gs().resources() = Resources{};
    gs().PLAYERNAME = "Player1";
    gs().PLAYEREXP = 10;
}

// A finished play as the play screen leaves it: `hit` of `notes` and the score they make.
inline void set_play(double hit, double notes, double game_dif = 1, double rank = 7) {
    GameState& g = gs();
    g.SONG_ID = 3;
    g.SONG_HARD = 2;
    g.SONG_RANK = rank;
    g.SONG_NAME = "Night Drive";
    g.SONG_ARTIST = "Corvanne";
    g.GAME_DIF = game_dif;
    g.HIT = hit;
    g.ONPU_CNT = notes;
    g.MAXCOMBO = hit;
    g.SCORE = score_percent(hit, notes);
}

// The same play scored by the play screen's own rule: a table of `notes` notes, `hit` of them hit.
inline void set_scored_play(int hit, int notes, double game_dif = 1) {
    set_play(hit, notes, game_dif);
    play::PlayState st;
    st.onpu.resize(notes);
    for (int i = 0; i < notes; ++i) st.onpu[i].result = i < hit ? play::kHit : play::kMissed;
    st.onpu_cnt = notes;
    play::update_score(st);
}

// The save file as it is on disk now.
inline pf::IniFile saved() { return pf::IniFile(savedata_path()); }

// Stands in for the screen that the result screen switched to.
struct ScreenMark : pf::Object {
    explicit ScreenMark(pf::ScreenId id) : id(id) {}
    pf::ScreenId id;
};

// A session around no screen at all, for the evaluation on its own (a fresh, empty save folder).
inline std::unique_ptr<pf::headless::Session> empty_session() {
    pf::headless::Options options;
    options.load_fonts = false;
    return test::start_session([](pf::World&) {}, options);
}

// A session whose first screen is the result screen, made from the play in the global state.
inline std::unique_ptr<pf::headless::Session> start_result(pf::headless::Options options = {}) {
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rResult, [](pf::World& world) {
            load_resources();
            world.create<result_screen>();
        });
        w.register_screen(rGame, [](pf::World& world) { world.create<ScreenMark>(rGame); });
        w.register_screen(rSelect, [](pf::World& world) { world.create<ScreenMark>(rSelect); });
    };
    setup.first_screen = rResult;
    auto session = std::make_unique<pf::headless::Session>(setup, options);
    session->start();
    return session;
}

inline result_screen* screen(pf::headless::Session& s) { return s.world().first<result_screen>(); }

inline pf::ScreenId mark(pf::headless::Session& s) {
    const auto* m = s.world().first<ScreenMark>();
    return m ? m->id : -1;
}

}  // namespace resulttest
