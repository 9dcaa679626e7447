// Tessoria: a touch rhythm game.
#include "display/screen_shader.h"
#include "display/showcase_screen.h"
#include "platform/engine.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {
bool g_resources_missing = false;

void install(pf::World& world) {
    world.register_screen(rInit, [](pf::World& w) {
        if (!load_resources()) {
            g_resources_missing = true;
            w.quit();
            return;
        }
        w.create<screen_shader>();
        w.create<playtime_timer>();
        w.create<showcase_screen>();
    });
}
}  // namespace

int main() {
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rInit;
    const int status = pf::run_sdl(setup);
    return g_resources_missing ? 1 : status;
}
