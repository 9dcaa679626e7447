// The game end to end in a real window, driven by a scripted player through real mouse events:
// boot with a stored name, title, options (language, speed, offset, player data), back to the
// title, the song select screen showing the new speed, the nickname changed in the options, and
// a data reset that restarts the program into the nickname prompt. Both nickname entries are
// given a blank answer and one too long before the name. Prints one summary line; exits 0 only
// when every step held.
// Usage: e2e_options_journey <folder for the screenshots>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_install.h"
#include "journey_script.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/render/draw_log.h"
#include "state/game_state.h"
#include "state/screens.h"

namespace {

Journey g_journey;
JourneyWorld g_world;
std::unique_ptr<PromptWatch> g_watch;

void install(pf::World& world) {
    install_game(world);

    // The journey's own: the prompt watch once, and a player after every start and restart,
    // made before the first screen so that it looks at each frame before the screen does.
    if (++g_world.installs == 1) {
        g_watch = std::make_unique<PromptWatch>(pf::backend(), g_world.save_file, JourneyWorld::answers());
        g_world.watch = g_watch.get();
        pf::set_backend(g_watch.get());
        // The smallest window the game allows: the software renderer under Xvfb then fills a
        // third of the pixels, which keeps the run well inside its time limit on a busy machine.
        // The taps follow the window's size, so nothing else depends on it.
        pf::backend().window_set_size(960, 540);
    }
    world.create<ScriptedPlayer>(g_journey);
}

// The screenshots get the names of what they show.
bool name_shots(const std::filesystem::path& folder) {
    const std::pair<std::uint64_t, const char*> shots[] = {{JourneyShots::kTitle, "title.png"},
                                                           {JourneyShots::kPlayerData, "player_data.png"},
                                                           {JourneyShots::kOptionsList, "options_list.png"}};
    bool all = true;
    for (const auto& [frame, name] : shots) {
        const auto from = folder / ("shot" + std::to_string(frame) + ".png");
        std::error_code error;
        std::filesystem::rename(from, folder / name, error);
        if (error) {
            std::fprintf(stderr, "options journey: no screenshot %s\n", from.c_str());
            all = false;
        }
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    const char* home = std::getenv("XDG_DATA_HOME");
    if (argc != 2 || !home) {
        std::fputs("usage: XDG_DATA_HOME=<folder> e2e_options_journey <folder for the screenshots>\n", stderr);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    g_world.save_file = std::string(home) + "/tessoria/savedata";
    const std::string shots = (folder / "shot%d.png").string() + ":" + std::to_string(JourneyShots::kTitle) + "," +
                              std::to_string(JourneyShots::kPlayerData) + "," +
                              std::to_string(JourneyShots::kOptionsList);
    setenv("TESSORIA_SCREENSHOT", shots.c_str(), 1);
    // The settings line of the select screen is read from the recorded draw calls.
    pf::render::set_recording(true);
    script_journey(g_journey, g_world);

    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rInit;
    const int status = pf::run_sdl(setup);
    g_watch.reset();

    const bool named = name_shots(folder);
    if (g_journey.failed() || !g_journey.finished() || status != 0 || !named) {
        std::fprintf(stderr, "options journey: FAILED: %s\n",
                     g_journey.failed() ? g_journey.failure().c_str()
                     : status != 0      ? "the game could not run"
                     : named            ? "the run ended before the journey did"
                                        : "screenshots missing");
        return 1;
    }
    std::string summary;
    for (const std::string& s : g_journey.passed()) summary += (summary.empty() ? "" : "; ") + s;
    std::printf("options journey: ok: %s\n", summary.c_str());
    return 0;
}
