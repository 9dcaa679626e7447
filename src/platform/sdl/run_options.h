// What the environment asks of a run of the game, for measurements, tests and screenshots:
//   TESSORIA_STARTUP_LOG=1                   print the time to the first frame and the resident memory
//   TESSORIA_SCREENSHOT=<path>:<n>[,<n>...]  save the window as a PNG at each frame n (counted
//                                            from 1); a "%d" in the path becomes the frame number
//   TESSORIA_QUIT_AFTER=<n>                  quit after n frames
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pf::sdl {

struct RunOptions {
    bool startup_log = false;
    std::string screenshot_path;
    std::vector<std::uint64_t> screenshot_frames;  // empty: none
    std::uint64_t quit_after = 0;                  // 0: run until the game quits
};

// Reads the three variables' values (null when unset); a value that does not read is logged and
// left out.
RunOptions parse_run_options(const char* startup_log, const char* screenshot, const char* quit_after);
RunOptions run_options_from_env();

// The file the screenshot of this frame goes to; empty when the frame takes none.
std::string screenshot_file(const RunOptions& o, std::uint64_t frame);

}  // namespace pf::sdl
