// Fonts. Glyphs are rasterised on first use into shared atlas pages, for every code point the
// font has; drawing and measuring are in draw.h.
#pragma once
#include <string_view>

#include "platform/types.h"

namespace pf {

// Loads a TrueType/OpenType file (relative paths are in the data folder) at a pixel size;
// bold is made by emboldening the outlines. kNone (and a log line) when the file cannot be read.
FontId font_add(std::string_view file, int size, bool bold);
void font_delete(FontId f);
// Whether the font has a glyph for the code point.
bool font_has_glyph(FontId f, char32_t code);

// UTF-8 helpers: texts are counted and cut by characters, not bytes.
int utf8_length(std::string_view text);
// The first n characters of a text (all of it when n is larger; empty when n <= 0).
std::string_view utf8_prefix(std::string_view text, int n);

}  // namespace pf
