// PNG reading and writing with libpng: art is RGBA 8-bit, screenshots are written the same way.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pf::render {

// The widest and tallest image that png_read accepts.
inline constexpr int kMaxImageSide = 16384;

// Reads any PNG up to kMaxImageSide a side as RGBA 8-bit, top row first. On failure returns false
// and says why in `error`.
bool png_read(const std::string& path, std::vector<std::uint8_t>& rgba, int& w, int& h, std::string& error);
// Writes RGBA 8-bit pixels (top row first) as a PNG.
bool png_write(const std::string& path, const std::uint8_t* rgba, int w, int h);

}  // namespace pf::render
