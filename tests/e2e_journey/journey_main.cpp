// The game as it ships, with one scripted player added: the screens are installed as the game's
// main does, the player is a persistent object of its own, and input reaches the game only as
// SDL events. Usage: test_e2e_journey <part>|again <picture folder> <nickname>
// A part of a new player's first session (new_player_journey.h): "first" expects an empty save
// folder; a later part writes the save file the parts before it leave into one and starts from
// it. At its end the save file must hold exactly what the part implies. "again" expects the save
// folder "first" left and checks that the boot goes on to the title without a prompt.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/game_install.h"
#include "journey_player.h"
#include "journey_steps.h"
#include "name_dialog_driver.h"
#include "new_player_journey.h"
#include "platform/engine.h"
#include "sdl_events.h"
#include "state/game_state.h"
#include "state/screens.h"
#include "title/init_screen.h"
#include "x_capture.h"

namespace {

using journey::JourneyPlayer;

bool g_first_start = true;
std::string g_part, g_folder, g_nickname;
journey::Report g_report;
JourneyPlayer* g_player = nullptr;
journey::NameDialogDriver* g_names = nullptr;
std::thread g_prompt_watch;
std::string g_prompt_error;  // written by the watch before it asks the game to quit

// Watches a boot that must not ask for a nickname: a prompt that shows is reported and closed.
void watch_for_prompt(unsigned long window) {
    journey::Picture p;
    for (int i = 0; i < 1200 && !JourneyPlayer::frames_running; ++i) {
        if (journey::prompt_showing(window, p)) {
            journey::save_picture(p, g_folder + "/unexpected_prompt.png");
            g_prompt_error = "the second start asked for a nickname";
            journey::push_quit();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// The game's own install (src/main.cpp), with the scripted player and its helpers added.
void install(pf::World& world) {
    install_game(world);

    if (g_player) return;  // the journeys have no restart; a restart keeps the first player
    g_player = world.create<JourneyPlayer>(g_folder, g_nickname, g_report);
    // The boot's prompt opens as the first screen starts, before any frame: it is answered from
    // another thread.
    if (g_first_start) {
        journey::new_player_part(*g_player, g_part);
        g_names->start(journey::game_x_window());
    } else {
        if (g_part == "again") journey::second_start(*g_player);
        else journey::new_player_part(*g_player, g_part);
        g_prompt_watch = std::thread(watch_for_prompt, journey::game_x_window());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (!journey::known_part(argv[1]) && std::strcmp(argv[1], "again") != 0)) {
        std::fprintf(stderr, "usage: %s first|hard|autoplay|lenient|again <picture folder> <nickname>\n", argv[0]);
        return 2;
    }
    g_part = argv[1];
    g_first_start = g_part == "first";
    g_folder = argv[2];
    g_nickname = argv[3];
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const std::string save = std::string(data_home ? data_home : "") + "/tessoria/savedata";
    const bool checks_save = g_part != "again";
    if (!g_first_start && checks_save) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(save).parent_path(), ec);
        journey::prepare_save(g_part, g_nickname, g_report.expected);
        if (std::filesystem::exists(save) || !g_report.expected.write(save)) {
            std::fprintf(stderr, "journey failed: cannot prepare the save file %s in an empty save folder\n", save.c_str());
            return 1;
        }
    }
    journey::NameDialogDriver names(g_folder, g_nickname);
    g_names = &names;

    pf::GameSetup setup;
    setup.install = install;
    setup.first_screen = rInit;
    const int status = pf::run_sdl(setup);
    names.join();
    if (g_prompt_watch.joinable()) g_prompt_watch.join();

    std::string error = !names.error().empty() ? names.error() : !g_prompt_error.empty() ? g_prompt_error : g_report.error;
    if (error.empty() && (status != 0 || boot_failed())) error = "the game exited with status " + std::to_string(status);
    for (const std::string& line : g_report.summaries) std::printf("%s\n", line.c_str());
    std::vector<journey::Report::StepTime> slowest = g_report.steps;
    std::sort(slowest.begin(), slowest.end(), [](const auto& a, const auto& b) { return a.ms > b.ms; });
    slowest.resize(std::min<size_t>(slowest.size(), 6));
    std::string line;
    for (const auto& t : slowest)
        line += (line.empty() ? "" : "; ") + t.what + " " + journey::fixed(t.ms / 1000, 1) + " s (" +
                std::to_string(t.frames) + " frames)";
    if (!line.empty()) std::printf("slowest steps: %s\n", line.c_str());
    if (error.empty() && checks_save) {
        for (const std::string& problem : g_report.expected.compare(save)) {
            std::fprintf(stderr, "save file: %s\n", problem.c_str());
            error = "the save file does not hold what the journey implies";
        }
        if (error.empty())
            std::printf("save file: every key as the journey implies (experience %.0f)\n",
                        g_report.expected.experience());
    }
    if (!error.empty()) {
        std::fprintf(stderr, "journey failed: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
