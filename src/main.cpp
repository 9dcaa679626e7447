// Tessoria: a touch rhythm game.
#include "app/game_install.h"
#include "platform/engine.h"
#include "state/screens.h"
#include "title/init_screen.h"

int main() {
    pf::GameSetup setup;
    setup.install = install_game;
    setup.first_screen = rInit;
    const int status = pf::run_sdl(setup);
    // A failed boot gives 1 whatever the run returned; otherwise the run's own status passes
    // through.
    return boot_failed() ? 1 : status;
}
