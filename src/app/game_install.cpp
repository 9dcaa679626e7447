/*
 * Puts the game into a world: fresh global state first, then the objects that exist from the
 * start, then a factory for each screen id. Which screen opens first is not decided here; the
 * caller names it in its GameSetup.
 */
#include "app/game_install.h"

#include "display/screen_shader.h"
#include "options/calibration_screen.h"
#include "options/option_screen.h"
#include "play/game_screen.h"
#include "result/result_screen.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/screens.h"
#include "title/init_screen.h"
#include "title/title_screen.h"

void install_game(pf::World& world) {
    // A restart (after a data reset) builds the record anew; the resources stay loaded.
    reset_game_state();
    world.create<screen_shader>();
    world.create<playtime_timer>();
    // The factories capture nothing and build in the world they are handed, so they keep no
    // reference to this call's argument.
    world.register_screen(rInit, [](pf::World& w) { w.create<init_screen>(); });
    world.register_screen(rTitle, [](pf::World& w) { w.create<title_screen>(); });
    world.register_screen(rSelect, [](pf::World& w) { w.create<select_screen>(); });
    world.register_screen(rGame, [](pf::World& w) { w.create<game_screen>(); });
    world.register_screen(rResult, [](pf::World& w) { w.create<result_screen>(); });
    world.register_screen(rOption, [](pf::World& w) { w.create<option_screen>(); });
    world.register_screen(rCalibrate, [](pf::World& w) { w.create<calibration_screen>(); });
}
