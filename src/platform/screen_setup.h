// Start-up settings that only the backends make.
#pragma once
#include <string>

namespace pf {

// The logical screen the game draws into (W x H); the backends set it once at start-up.
void set_logical_screen(int w, int h);
// The logical height for a window: W is 1920, H follows the window's aspect (1080 for 16:9,
// 1440 for 4:3) and is never lower than 1080; a wider window shows it between side bars.
inline constexpr int kLeastLogicalHeight = 1080;
int logical_height_for(int window_w, int window_h);
// A data folder that takes precedence over every other (a headless session's); "" clears it.
void set_data_folder(std::string dir);

}  // namespace pf
