#include "title/boot_logo.h"

#include "platform/window.h"
#include "title/lazer.h"

namespace {

// The grid: horizontal strokes on three rows, vertical and slanted ones on the two half rows.
constexpr double kTop = 636, kMiddle = 700, kBottom = 764;
constexpr double kUpper = 668, kLower = 732;

// A glyph: its centre (offset from W / 2), half its width and its strokes, each a letter:
// a top, g middle, d bottom (horizontal); f, e the left edge's upper and lower halves; b, c the
// right edge's; i, j the centre line's; r a falling leg in the lower half (the R's); p and q a
// falling and a rising stroke in the upper half, a quarter width either side of the centre (the
// M's valley).
struct glyph {
    double centre, half_width;
    const char* strokes;
};

// 64 px glyphs at a 100 px pitch, a blank cell after TESSORIA, and the M twice as wide: the text
// spans W/2 - 682 to W/2 + 746.
constexpr glyph kGlyphs[] = {
    {-650, 32, "aij"},     // T
    {-550, 32, "fegad"},   // E
    {-450, 32, "fcagd"},   // S
    {-350, 32, "fcagd"},   // S
    {-250, 32, "febcad"},  // O
    {-150, 32, "febagr"},  // R
    {-50, 32, "ij"},       // I
    {50, 32, "febcag"},    // A
    {282, 64, "febcijpq"}, // M
    {414, 32, "febcd"},    // U
    {514, 32, "fcagd"},    // S
    {614, 32, "ij"},       // I
    {714, 32, "fead"},     // C
};

// Lower-half verticals rise from below, upper-half ones fall from above.
logo_stroke vertical(double dx, double y) { return {stroke_kind::vertical, dx, y, y == kLower}; }

logo_stroke stroke_of(const glyph& g, char code) {
    const double c = g.centre, hw = g.half_width;
    switch (code) {
        case 'a': return {stroke_kind::horizontal, c, kTop, false};
        case 'g': return {stroke_kind::horizontal, c, kMiddle, false};
        case 'd': return {stroke_kind::horizontal, c, kBottom, false};
        case 'f': return vertical(c - hw, kUpper);
        case 'e': return vertical(c - hw, kLower);
        case 'b': return vertical(c + hw, kUpper);
        case 'c': return vertical(c + hw, kLower);
        case 'i': return vertical(c, kUpper);
        case 'j': return vertical(c, kLower);
        case 'r': return {stroke_kind::down, c, kLower, false};
        case 'p': return {stroke_kind::down, c - hw / 2, kUpper, false};
        case 'q': return {stroke_kind::up, c + hw / 2, kUpper, false};
    }
    return {};
}

std::array<logo_stroke, kLogoStrokes> build_strokes() {
    std::array<logo_stroke, kLogoStrokes> out{};
    std::size_t n = 0;
    for (const glyph& g : kGlyphs)
        for (const char* s = g.strokes; *s; ++s) out.at(n++) = stroke_of(g, *s);
    return out;
}

}  // namespace

const std::array<logo_stroke, kLogoStrokes>& boot_logo_strokes() {
    static const auto strokes = build_strokes();
    return strokes;
}

void launch_stroke(const logo_stroke& s) {
    const double x = pf::screen_w() / 2.0 + s.dx, rev = s.reverse ? 1 : 0;
    switch (s.kind) {
        case stroke_kind::horizontal: launch<lazer_w_creator64>(x, s.y, rev); break;
        case stroke_kind::vertical: launch<lazer_h_creator64>(x, s.y, rev); break;
        case stroke_kind::down: launch<lazer_d_creator64>(x, s.y, rev); break;
        case stroke_kind::up: launch<lazer_u_creator64>(x, s.y, rev); break;
    }
}

void boot_logo::on_step() {
    launch_stroke(boot_logo_strokes()[moment_]);
    if (++moment_ == kLogoStrokes) destroy();
}
