// Looks at the X server through a connection of its own, so that any thread can take a picture
// of the game window or find its message boxes, also while a modal dialog owns the game's loop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace journey {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    // The colour at (x, y) as 0xRRGGBB.
    std::uint32_t rgb(int x, int y) const;
};

// False when the display or the window cannot be read.
bool capture_window(unsigned long window, Picture& out);
// The viewable top-level windows titled `name`, in stacking order.
std::vector<unsigned long> viewable_windows_named(const std::string& name);

bool save_picture(const Picture& p, const std::string& path);

}  // namespace journey
