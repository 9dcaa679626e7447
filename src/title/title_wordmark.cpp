#include "title/title_wordmark.h"

#include "platform/window.h"
#include "title/lazer.h"

namespace {

// The grid: horizontal strokes on three rows, 64 px verticals and the diagonals on the two half
// rows, 128 px verticals through the middle row.
constexpr double kTop = 236, kMiddle = 300, kBottom = 364;
constexpr double kUpper = 268, kLower = 332;

// A glyph: its centre (offset from W / 2), half its width and its strokes, each a letter:
// a top, g middle, d bottom (horizontal); f, e the left edge's upper and lower halves; b, c the
// right edge's; i, j the centre line's falling halves and k a rising lower half; L and R the
// whole left and right edges.
struct glyph {
    double centre, half_width;
    const char* strokes;
};

// A double-width emblem, a blank cell, then TESSORIA in 64 px glyphs at a 100 px pitch: the text
// spans W/2 - 546 to W/2 + 482. Lower-half edge strokes rise from below, so that each glyph
// closes from its top and its bottom toward the middle.
constexpr glyph kGlyphs[] = {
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
    {-514, kUpper},  // emblem: left edge top to the centre
    {-450, kUpper},  // emblem: centre top to the right edge
    {250, kLower},   // R: the leg
}};

wordmark_stroke stroke_of(const glyph& g, char code) {
    const double c = g.centre, hw = g.half_width;
    switch (code) {
        case 'a': return {wordmark_kind::horizontal, c, kTop, false};
        case 'g': return {wordmark_kind::horizontal, c, kMiddle, false};
        case 'd': return {wordmark_kind::horizontal, c, kBottom, false};
        case 'f': return {wordmark_kind::vertical, c - hw, kUpper, false};
        case 'e': return {wordmark_kind::vertical, c - hw, kLower, true};
        case 'b': return {wordmark_kind::vertical, c + hw, kUpper, false};
        case 'c': return {wordmark_kind::vertical, c + hw, kLower, true};
        case 'i': return {wordmark_kind::vertical, c, kUpper, false};
        case 'j': return {wordmark_kind::vertical, c, kLower, false};
        case 'k': return {wordmark_kind::vertical, c, kLower, true};
        case 'L': return {wordmark_kind::tall, c - hw, kMiddle, true};
        case 'R': return {wordmark_kind::tall, c + hw, kMiddle, true};
    }
    return {};
}

std::array<wordmark_stroke, kWordmarkStrokes> build_strokes() {
    std::array<wordmark_stroke, kWordmarkStrokes> out{};
    std::size_t n = 0;
    for (const glyph& g : kGlyphs)
        for (const char* s = g.strokes; *s; ++s) out.at(n++) = stroke_of(g, *s);
    return out;
}

}  // namespace

const std::array<wordmark_stroke, kWordmarkStrokes>& title_wordmark_strokes() {
    static const auto strokes = build_strokes();
    return strokes;
}

const std::array<wordmark_point, kWordmarkDiagonals>& title_wordmark_diagonals() { return kDiagonals; }

void launch_wordmark_stroke(const wordmark_stroke& s) {
    const double x = pf::screen_w() / 2.0 + s.dx, rev = s.reverse ? 1 : 0;
    switch (s.kind) {
        case wordmark_kind::horizontal: launch<lazer_w_creator64>(x, s.y, rev); break;
        case wordmark_kind::vertical: launch<lazer_h_creator64>(x, s.y, rev); break;
        case wordmark_kind::tall: launch<lazer_h_creator128>(x, s.y, rev); break;
    }
}

void place_wordmark_diagonals() {
    for (const wordmark_point& p : kDiagonals) pf::world().create<lazer_d64>(pf::screen_w() / 2.0 + p.dx, p.y);
}

void title_wordmark::on_step() {
    launch_wordmark_stroke(title_wordmark_strokes()[moment_]);
    if (++moment_ == kWordmarkStrokes) destroy();
}
