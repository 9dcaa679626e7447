// Fonts through FreeType: one face per font file, shared by every size made from it (a face
// maps its whole file, and a CJK font is 16 MB), glyphs rasterised on first use into the
// shared atlas and kept, missing ones included, so nothing is retried.
// Where the data folder's font.ttf is a subset of a fuller font (the browser build serves one
// that covers the game's own texts), a glyph it lacks asks for "font-full.ttf" beside it: until
// that has come the glyph draws as nothing and is not kept; then every font takes the glyphs
// its own face lacks from the fuller one, at its size.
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

class Fonts;

class Font {
public:
    // `face` is a reference of the font's own; `ft_size` its size object on that face, active.
    Font(Fonts& owner, FT_Face face, FT_Size ft_size, int size, bool bold);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of a code point, rasterised now if this is its first use.
    const Glyph& glyph(char32_t code, GlyphAtlas& atlas, Textures& textures);
    bool has(char32_t code) const;
    // Takes the glyphs its face lacks from `face` from now on (a reference of the font's own).
    void set_fallback(FT_Face face);
    float ascender() const { return ascender_; }
    float line_height() const { return line_height_; }

private:
    Glyph rasterise(char32_t code, GlyphAtlas& atlas, Textures& textures);

    // Makes this font's size the face's current one before the face is asked anything.
    void activate() const;

    Fonts& owner_;
    FT_Face face_;
    FT_Size ft_size_;
    FT_Face fallback_face_ = nullptr;
    FT_Size fallback_size_ = nullptr;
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

    // True while the fuller font may still come for a glyph that no face has: it is asked for
    // on the first call, and once it is here every font gets it.
    bool fuller_font_coming();

private:
    // Opens a face of `path`, saying in the log why it cannot be used.
    FT_Face open_face(const std::string& path);

    FT_Library lib_ = nullptr;
    std::string fuller_path_;   // beside the first font added
    bool fuller_done_ = false;  // here and given to every font, or never coming
    std::vector<std::unique_ptr<Font>> fonts_;
    std::unordered_map<std::string, FT_Face> faces_;  // by path, each holding a reference
    GlyphAtlas atlas_;
};

}  // namespace pf::render
