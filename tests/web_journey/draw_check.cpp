// The draw check's side in the journey's engine (?part=draw): the game as it ships, started
// straight into an autoplayed play of the tutorial once the screens' files are here (no boot, no
// nickname), for the page's driver (tests/web_draw/draw_check.py) to count what a play frame
// asks of WebGL. Each frame tells the page how the play stands (Module.tessoriaDraw).
#include "draw_check.h"

#include <emscripten.h>

#include "app/game_install.h"
#include "platform/content.h"
#include "platform/draw.h"
#include "play/game_screen.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace journey {
namespace {

constexpr pf::ScreenId kWaitScreen = 100;

EM_JS(void, page_draw_frame, (int playing, double song_ms, int frame, int batches, int vertices, double shaded), {
    Module.tessoriaDraw = {playing: !!playing, song_ms: song_ms, frame: frame, batches: batches, vertices: vertices,
                           shaded: shaded};
});

// Holds the game until the tutorial's files are here, then plays it on autoplay.
struct WaitForFiles : pf::Object {
    void on_step() override {
        if (!pf::want_screens().ready()) return;
        GameState& g = gs();
        if (!load_resources()) return pf::world().quit();
        g.chosen_song() = tutorial_chosen_song();
        g.AUTOPLAY = true;
        pf::world().goto_screen(rGame);
    }
};

// Tells the page, once a frame, whether a play's song runs, where, and the last frame's batches,
// vertices and pixels shaded.
struct Publisher : pf::Object {
    Publisher() { persistent = true; }
    void on_step() override {
        pf::measure_shaded_pixels(true);
        const game_screen* play = pf::world().first<game_screen>();
        const bool playing = play && play->st.start_flag != 0 && play->st.pause == 0 && play->st.fade_flag == 0;
        page_draw_frame(playing ? 1 : 0, play ? play->st.SHINDO : 0, frame_++, pf::last_frame_batches(),
                        pf::last_frame_vertices(), pf::last_frame_shaded_pixels());
    }
    int frame_ = 0;
};

}  // namespace

void install_draw_check(pf::World& world) {
    install_game(world);
    world.register_screen(kWaitScreen, [](pf::World& w) { w.create<WaitForFiles>(); });
    world.create<Publisher>();
}

pf::ScreenId draw_check_first_screen() { return kWaitScreen; }

}  // namespace journey
