// One image of the game as the engine reads it: equal frames laid out in a grid, an origin, and
// the line of sprites/manifest.tsv that describes it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace content::art {

class Typesetter;

struct Sprite {
    std::string name;
    int frame_width = 0, frame_height = 0;
    float x_origin = 0, y_origin = 0;
    std::vector<Canvas> frames;
};

// A sprite of n frames of w × h, with its origin.
Sprite make_sprite(std::string name, int n, int w, int h, float ox, float oy);
// The same with the origin at the frame's centre.
Sprite centered_sprite(std::string name, int n, int w, int h);

// Frames per grid row: as many as keep the sheet within 8192 px and close to square.
int grid_columns(const Sprite& s);
// The grid of all frames as 8-bit straight-alpha RGBA (the PNG's pixels), `width` × `height`.
std::vector<std::uint8_t> grid_rgba8(const Sprite& s, int& width, int& height);
// "name frames columns frame_width frame_height x_origin y_origin", tab-separated.
std::string manifest_line(const Sprite& s);

// What an art module contributes: functions that each draw one sprite. A drawing gets its own
// typesetter, so drawings can run on several threads.
using SpriteMaker = std::function<Sprite(Typesetter&)>;

}  // namespace content::art
