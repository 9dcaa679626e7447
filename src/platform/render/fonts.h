// Fonts through FreeType: one face per font file, shared by every size made from it (a face
// maps its whole file, and a CJK font is 16 MB), glyphs rasterised on first use into the
// shared atlas and kept, missing ones included, so nothing is retried.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/glyph_atlas.h"
#include "platform/types.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_SizeRec_* FT_Size;

namespace pf::render {

struct Glyph {
    float advance = 0;
    int left = 0, top = 0;  // bitmap offset from the pen: right, and up from the baseline
    int w = 0, h = 0;       // bitmap size; 0 for blank glyphs (spaces) and missing ones
    int texture = -1, ax = 0, ay = 0;  // where the bitmap lies in the atlas
};

class Font {
public:
    // `face` is a reference of the font's own; `ft_size` its size object on that face, active.
    Font(FT_Face face, FT_Size ft_size, int size, bool bold);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a code point, rasterised now if this is its first use.
    const Glyph& glyph(char32_t code, GlyphAtlas& atlas, Textures& textures);
    bool has(char32_t code) const;
    float ascender() const { return ascender_; }
    float line_height() const { return line_height_; }

private:
    Glyph rasterise(char32_t code, GlyphAtlas& atlas, Textures& textures);

    // Makes this font's size the face's current one before the face is asked anything.
    void activate() const;

    FT_Face face_;
    FT_Size ft_size_;
    int size_;
    bool bold_;
    float ascender_ = 0, line_height_ = 0;
    // Latin text is most of what is drawn: its glyphs sit in a flat table.
    Glyph ascii_[128];
    bool ascii_ready_[128] = {};
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class Fonts {
public:
    Fonts();
    ~Fonts();
    FontId add(const std::string& path, int size, bool bold);
    void remove(FontId f);
    Font* get(FontId f) { return f >= 0 && f < int(fonts_.size()) ? fonts_[f].get() : nullptr; }
    GlyphAtlas& atlas() { return atlas_; }

private:
    FT_Library lib_ = nullptr;
    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<std::string, FT_Face> faces_;  // by path, each holding a reference
    GlyphAtlas atlas_;
};

}  // namespace pf::render
