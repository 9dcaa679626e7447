// Light-segment lettering: words spelled on a seven-segment style grid of 64 px strokes, each
// stroke a creator that flies in and leaves its segment (title/lazer.h), one stroke a frame,
// glyph by glyph from left to right. The boot logo and the title wordmark are written with it;
// each keeps its own word, place and timing.
#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "platform/engine.h"

// 64 px across, 64 px high, a falling and a rising 64 px diagonal, 128 px high.
enum class segment_kind { horizontal, vertical, down, up, tall };

// One stroke: its kind, its centre as an offset dx from W / 2 and an absolute y, and whether its
// creator travels against the kind's usual direction.
struct segment_stroke {
    segment_kind kind;
    double dx, y;
    bool reverse;
};

// The grid below a top row: horizontal strokes on three rows 64 px apart, 64 px verticals and
// diagonals on the two half rows between them, 128 px verticals through the middle row.
struct lettering_grid {
    double top;
    constexpr double middle() const { return top + 64; }
    constexpr double bottom() const { return top + 128; }
    constexpr double upper() const { return top + 32; }
    constexpr double lower() const { return top + 96; }
};

// A glyph: its centre (offset from W / 2), half its width and its strokes in launch order, each
// a letter:
//   a top, g middle, d bottom (horizontal);
//   f, b the left and right edges' upper halves, falling; e, c their lower halves, rising;
//   i the centre line's upper half, falling; j its lower half falling, k rising;
//   r a falling leg in the lower half (an R's);
//   p and q a falling and a rising stroke in the upper half, a quarter width either side of the
//   centre (an M's valley);
//   L and R the whole left and right edges, 128 px, rising.
struct segment_glyph {
    double centre, half_width;
    const char* strokes;
};

// The stroke that a glyph's letter code stands for on a grid.
segment_stroke glyph_stroke(const lettering_grid& grid, const segment_glyph& g, char code);

// All the glyphs' strokes in launch order; N is their total count.
template <std::size_t N>
std::array<segment_stroke, N> spell(const lettering_grid& grid, std::span<const segment_glyph> glyphs) {
    std::array<segment_stroke, N> out{};
    std::size_t n = 0;
    for (const segment_glyph& g : glyphs)
        for (const char* s = g.strokes; *s; ++s) out.at(n++) = glyph_stroke(grid, g, *s);
    return out;
}

// Launches one stroke's creator, centred at (W / 2 + dx, y).
void launch_segment_stroke(const segment_stroke& s);

// Writes a word: in its k-th frame (from 0) it launches stroke k, then it ends.
class segment_writer : public pf::Object {
public:
    explicit segment_writer(std::span<const segment_stroke> strokes) : strokes_(strokes) {}
    void on_step() override;

private:
    std::span<const segment_stroke> strokes_;
    std::size_t moment_ = 0;
};
