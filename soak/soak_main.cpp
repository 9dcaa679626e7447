// The endurance run: the game installed as its main installs it, with the soak driver added as
// one persistent object, playing many songs in a row with autoplay. It prints a line per play
// and a summary, and fails on a play that does not reach its result with a full score or on
// resident memory that grows more than 5 % after the first round of charts.
// Usage: tessoria_soak --headless N | --window N   (XDG_DATA_HOME: a private, empty folder)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/game_install.h"
#include "finger.h"
#include "platform/engine.h"
#include "platform/headless.h"
#include "private_save.h"
#include "soak_driver.h"
#include "soak_report.h"
#include "state/screens.h"
#include "title/init_screen.h"

namespace {

soak::Finger* g_finger = nullptr;
soak::Report g_report;
int g_plays = 0;
bool g_window = false;
bool g_driver_made = false;

void install(pf::World& world) {
    install_game(world);
    // A restart would end the driver with the world; the run then fails at its phase.
    if (g_driver_made) return;
    g_driver_made = true;
    // Real time makes a play cost its length: the window run takes the shortest songs first.
    world.create<soak::Driver>(*g_finger, g_plays, g_window, g_report);
}

int run_headless(const std::string& save_dir) {
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rInit;
    pf::headless::Options options;
    options.save_dir = save_dir;
    pf::headless::Session session(setup, options);
    soak::HeadlessFinger finger(session);
    g_finger = &finger;
    session.start();
    while (!session.world().quitting()) session.frame();
    return boot_failed() ? 1 : 0;
}

int run_window() {
    soak::SdlFinger finger;
    g_finger = &finger;
    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rInit;
    const int status = pf::run_sdl(setup);
    return boot_failed() ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    const bool headless = argc == 3 && std::strcmp(argv[1], "--headless") == 0;
    g_window = argc == 3 && std::strcmp(argv[1], "--window") == 0;
    g_plays = argc == 3 ? std::atoi(argv[2]) : 0;
    if ((!headless && !g_window) || g_plays < 1) {
        std::fprintf(stderr, "usage: %s --headless N | --window N\n", argv[0]);
        return 2;
    }
    std::string error;
    const std::string save_dir = soak::prepare_private_save(error);
    if (save_dir.empty()) {
        std::fprintf(stderr, "tessoria_soak: %s\n", error.c_str());
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const int status = headless ? run_headless(save_dir) : run_window();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const char* mode = headless ? "headless" : "window";
    std::printf("soak %s: ran %.0f s\n", mode, seconds);
    return soak::summarise(g_report, g_plays, status, mode) ? 0 : 1;
}
