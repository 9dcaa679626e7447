#include "title/boot_logo.h"

namespace {

constexpr lettering_grid kGrid{636};

// 64 px glyphs at a 100 px pitch, a blank cell after TESSORIA, and the M twice as wide: the text
// spans W/2 - 682 to W/2 + 746. Every lower-half vertical rises from below.
constexpr segment_glyph kGlyphs[] = {
    {-650, 32, "aik"},     // T
    {-550, 32, "fegad"},   // E
    {-450, 32, "fcagd"},   // S
    {-350, 32, "fcagd"},   // S
    {-250, 32, "febcad"},  // O
    {-150, 32, "febagr"},  // R
    {-50, 32, "ik"},       // I
    {50, 32, "febcag"},    // A
    {282, 64, "febcikpq"}, // M
    {414, 32, "febcd"},    // U
    {514, 32, "fcagd"},    // S
    {614, 32, "ik"},       // I
    {714, 32, "fead"},     // C
};

}  // namespace

const std::array<logo_stroke, kLogoStrokes>& boot_logo_strokes() {
    static const auto strokes = spell<kLogoStrokes>(kGrid, kGlyphs);
    return strokes;
}
