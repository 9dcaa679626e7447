/*
 * Makes sprites of blank, equal frames, and packs a drawn sprite into one sheet, filling rows from
 * the top left. The sheet and the manifest line both take their column count from grid_columns, so
 * frame k is found at column k % cols, row k / cols.
 */
#include "sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content::art {

Sprite make_sprite(std::string name, int n, int w, int h, float ox, float oy) {
    Sprite s{std::move(name), w, h, ox, oy, {}};
    s.frames.assign(std::size_t(n), Canvas(w, h));
    return s;
}

Sprite centered_sprite(std::string name, int n, int w, int h) {
    return make_sprite(std::move(name), n, w, h, float(w) / 2, float(h) / 2);
}

// Rounding the root up favours columns over rows: 11 frames of 256 × 102 give sqrt(4.38), so 3
// columns and 4 rows.
int grid_columns(const Sprite& s) {
    const int n = int(s.frames.size());
    const int by_width = std::max(1, 8192 / std::max(1, s.frame_width));
    const int square = int(std::ceil(std::sqrt(double(n) * s.frame_height / std::max(1, s.frame_width))));
    return std::clamp(square, 1, std::min(n, by_width));
}

std::vector<std::uint8_t> grid_rgba8(const Sprite& s, int& width, int& height) {
    const int cols = grid_columns(s), n = int(s.frames.size());
    width = cols * s.frame_width;
    height = ((n + cols - 1) / cols) * s.frame_height;
    // Starting from zeros leaves the unused cells of the last row fully transparent.
    std::vector<std::uint8_t> out(std::size_t(width) * height * 4, 0);
    const std::size_t row_bytes = std::size_t(s.frame_width) * 4;
    for (int k = 0; k < n; ++k) {
        const std::vector<std::uint8_t> frame = s.frames[k].to_rgba8();
        for (int y = 0; y < s.frame_height; ++y)
            std::copy_n(&frame[y * row_bytes], row_bytes,
                        &out[(std::size_t((k / cols) * s.frame_height + y) * width + (k % cols) * s.frame_width) * 4]);
    }
    return out;
}

std::string manifest_line(const Sprite& s) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s\t%d\t%d\t%d\t%d\t%g\t%g\n", s.name.c_str(), int(s.frames.size()), grid_columns(s),
                  s.frame_width, s.frame_height, double(s.x_origin), double(s.y_origin));
    return buf;
}

}  // namespace content::art
