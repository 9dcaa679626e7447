#include "title/title_wordmark.h"

#include "platform/window.h"
#include "title/lazer.h"

namespace {

constexpr lettering_grid kGrid{236};

// A double-width emblem, a blank cell, then TESSORIA in 64 px glyphs at a 100 px pitch: the text
// spans W/2 - 546 to W/2 + 482. Lower-half edge strokes rise from below, so that each glyph
// closes from its top and its bottom toward the middle; the centre line falls whole.
constexpr segment_glyph kGlyphs[] = {
    {-482, 64, "LikR"},    // emblem; its two slanted strokes come at frame 100
    {-250, 32, "aij"},     // T
    {-150, 32, "afegd"},   // E
    {-50, 32, "afgcd"},    // S
    {50, 32, "afgcd"},     // S
    {150, 32, "afebcd"},   // O
    {250, 32, "afebg"},    // R; its leg comes at frame 100
    {350, 32, "ij"},       // I
    {450, 32, "afebcg"},   // A
};

constexpr std::array<wordmark_point, kWordmarkDiagonals> kDiagonals{{
    {-514, kGrid.upper()},  // emblem: left edge top to the centre
    {-450, kGrid.upper()},  // emblem: centre top to the right edge
    {250, kGrid.lower()},   // R: the leg
}};

}  // namespace

const std::array<wordmark_stroke, kWordmarkStrokes>& title_wordmark_strokes() {
    static const auto strokes = spell<kWordmarkStrokes>(kGrid, kGlyphs);
    return strokes;
}

const std::array<wordmark_point, kWordmarkDiagonals>& title_wordmark_diagonals() { return kDiagonals; }

void place_wordmark_diagonals() {
    for (const wordmark_point& p : kDiagonals) pf::world().create<lazer_d64>(pf::screen_w() / 2.0 + p.dx, p.y);
}
