#include "platform/render/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include "platform/storage.h"
#include "platform/system.h"

namespace pf::render {

Font::Font(FT_Face face, FT_Size ft_size, int size, bool bold)
    : face_(face), ft_size_(ft_size), size_(size), bold_(bold) {
    activate();
    ascender_ = float(face_->size->metrics.ascender) / 64.0f;
    line_height_ = float(face_->size->metrics.height) / 64.0f;
    if (line_height_ <= 0) line_height_ = float(size);
}

Font::~Font() {
    FT_Done_Size(ft_size_);
    FT_Done_Face(face_);
}

void Font::activate() const {
    if (face_->size != ft_size_) FT_Activate_Size(ft_size_);
}

bool Font::has(char32_t code) const { return FT_Get_Char_Index(face_, FT_ULong(code)) != 0; }

const Glyph& Font::glyph(char32_t code, GlyphAtlas& atlas, Textures& textures) {
    if (code < 128) {
        if (!ascii_ready_[code]) {
            ascii_[code] = rasterise(code, atlas, textures);
            ascii_ready_[code] = true;
        }
        return ascii_[code];
    }
    if (auto it = glyphs_.find(code); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(code, rasterise(code, atlas, textures)).first->second;
}

Glyph Font::rasterise(char32_t code, GlyphAtlas& atlas, Textures& textures) {
    Glyph g;
    activate();
    const FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(code));
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    g.advance = float(slot->advance.x) / 64.0f;
    if (bold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // About size / 24 pixels of extra stroke, as a bold cut of the face would have.
        const FT_Pos strength = FT_Pos(size_) * 64 / 24;
        FT_Outline_Embolden(&slot->outline, strength);
        g.advance += float(strength) / 64.0f;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0) return g;
    const std::uint8_t* top_row = bm.pitch >= 0 ? bm.buffer : bm.buffer - std::ptrdiff_t(bm.rows - 1) * bm.pitch;
    if (!atlas.place(int(bm.width), int(bm.rows), top_row, bm.pitch, textures, g.texture, g.ax, g.ay)) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.w = int(bm.width);
    g.h = int(bm.rows);
    return g;
}

Fonts::Fonts() {
    if (FT_Init_FreeType(&lib_) != 0) {
        lib_ = nullptr;
        log("FreeType cannot start: no text can be drawn");
    }
}

Fonts::~Fonts() {
    fonts_.clear();
    for (auto& [path, face] : faces_) FT_Done_Face(face);
    if (lib_) FT_Done_FreeType(lib_);
}

FontId Fonts::add(const std::string& path, int size, bool bold) {
    if (!lib_ || size <= 0) return kNone;
    auto known = faces_.find(path);
    if (known == faces_.end()) {
        // FreeType maps the file itself; the probe first tells why a file cannot be used.
        std::string why;
        if (const ReadResult r = probe_file(path, &why); r != ReadResult::ok) {
            log("font " + path + (r == ReadResult::missing ? " is missing" : " cannot be read (" + why + ")"));
            return kNone;
        }
        FT_Face face = nullptr;
        if (const FT_Error e = FT_New_Face(lib_, path.c_str(), 0, &face); e != 0) {
            const char* what = FT_Error_String(e);
            log("font " + path + " cannot be read (" + (what ? what : "not a font FreeType reads") + ")");
            return kNone;
        }
        known = faces_.emplace(path, face).first;
    }
    FT_Face face = known->second;
    FT_Size ft_size = nullptr;
    if (FT_New_Size(face, &ft_size) != 0 || FT_Activate_Size(ft_size) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
        log("font " + path + " has no size " + std::to_string(size));
        if (ft_size) FT_Done_Size(ft_size);
        return kNone;
    }
    FT_Reference_Face(face);
    fonts_.push_back(std::make_unique<Font>(face, ft_size, size, bold));
    return FontId(fonts_.size()) - 1;
}

void Fonts::remove(FontId f) {
    // The slot stays so that other ids keep their meaning; its glyphs stay in the atlas.
    if (f >= 0 && f < int(fonts_.size())) fonts_[f].reset();
}

}  // namespace pf::render
