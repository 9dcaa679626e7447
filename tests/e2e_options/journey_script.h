// The journey through the title and the options screens, as steps for the scripted player.
#pragma once
#include <cstdint>
#include <string>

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
    const PromptWatch* watch = nullptr;  // set by the first install
    std::string save_file;
    int installs = 0;  // 1 after the start, 2 after the data reset restarted the program
};

void script_journey(Journey& journey, const JourneyWorld& world);
