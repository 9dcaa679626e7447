// What the environment asks of a run of the game, for measurements, tests and screenshots:
//   TESSORIA_STARTUP_LOG=1          print the time to the first frame and the resident memory
//   TESSORIA_SCREENSHOT=<path>:<n>  save the window as a PNG at frame n (counted from 1)
//   TESSORIA_QUIT_AFTER=<n>         quit after n frames
#pragma once
#include <cstdint>
#include <string>

namespace pf::sdl {

struct RunOptions {
    bool startup_log = false;
    std::string screenshot_path;
    std::uint64_t screenshot_frame = 0;  // 0: none
    std::uint64_t quit_after = 0;        // 0: run until the game quits
};

// Reads the three variables' values (null when unset); a value that does not read is logged and
// left out.
RunOptions parse_run_options(const char* startup_log, const char* screenshot, const char* quit_after);
RunOptions run_options_from_env();

}  // namespace pf::sdl
