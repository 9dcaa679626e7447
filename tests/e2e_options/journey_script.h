// The journey through the title and the options screens, as steps for the scripted player.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../support/nickname_script.h"

#include "prompt_watch.h"
#include "scripted_player.h"

// The frames (counted from 1) at which the run's screenshots are taken.
struct JourneyShots {
    // The title's own frame 200: the boot hands over after its 242nd frame.
    static constexpr std::uint64_t kTitle = 242 + 200;
    static constexpr std::uint64_t kPlayerData = 1100;
    static constexpr std::uint64_t kOptionsList = 1160;
};

struct JourneyWorld {
    // The names the options' change and the boot after the data reset take, and every answer
    // the prompts get in turn.
    static constexpr const char* kChangedName = "Vega";
    static constexpr const char* kBootName = "Nova";
    static std::vector<std::string> answers() {
        std::vector<std::string> all = nickname_script::answers(kChangedName);
        for (const std::string& a : nickname_script::answers(kBootName)) all.push_back(a);
        return all;
    }

    const PromptWatch* watch = nullptr;  // set by the first install
    std::string save_file;
    int installs = 0;  // 1 after the start, 2 after the data reset restarted the program
};

void script_journey(Journey& journey, const JourneyWorld& world);
