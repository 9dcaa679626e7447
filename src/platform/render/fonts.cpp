/*
 * Turns code points into glyph bitmaps in the shared atlas and manages the FreeType faces and
 * sizes behind them. Fonts keeps the faces by path and gives each Font its own reference and its
 * own size object; since a face has one current size, a font makes its own current before loading
 * a glyph. A request goes from the font's caches to rasterise, which tries the font's face, then
 * the fallback, and places the bitmap in the atlas. When neither has the code point, the font
 * first asks its owner whether the fuller font is still on its way.
 */
#include "platform/render/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include "platform/backend.h"
#include "platform/storage.h"
#include "platform/system.h"

namespace pf::render {

namespace {
// Returned by reference, so it has to outlive the call. It has no advance and no bitmap, and as it
// is never put in a cache the code point is looked up afresh next time.
const Glyph kNotYet{};
}  // namespace

Font::Font(Fonts& owner, FT_Face face, FT_Size ft_size, int size, bool bold)
    : owner_(owner), face_(face), ft_size_(ft_size), size_(size), bold_(bold) {
    activate();
    // The metrics belong to the face's current size, hence the activation first. FreeType gives
    // them in 64ths of a pixel: 1216 is 19 pixels.
    ascender_ = float(face_->size->metrics.ascender) / 64.0f;
    line_height_ = float(face_->size->metrics.height) / 64.0f;
    // A face that reports no usable height falls back to the pixel size, so that lines of text
    // still advance.
    if (line_height_ <= 0) line_height_ = float(size);
}

Font::~Font() {
    // The size goes before the face, because the last release of a face frees the sizes on it.
    // FT_Done_Face only drops this font's reference; the face lives on while others hold it.
    FT_Done_Size(ft_size_);
    FT_Done_Face(face_);
    if (fallback_face_) {
        FT_Done_Size(fallback_size_);
        FT_Done_Face(fallback_face_);
    }
}

void Font::activate() const {
    if (face_->size != ft_size_) FT_Activate_Size(ft_size_);
}

bool Font::has(char32_t code) const {
    // Index 0 is FreeType's answer for a character the face does not have.
    return FT_Get_Char_Index(face_, FT_ULong(code)) != 0 ||
           (fallback_face_ && FT_Get_Char_Index(fallback_face_, FT_ULong(code)) != 0);
}

void Font::set_fallback(FT_Face face) {
    FT_Size size = nullptr;
    // The order counts: the pixel size is set on whichever size is active. The reference passed in
    // is used up either way, kept on success and released on failure or when a fallback is already
    // there.
    if (fallback_face_ || FT_New_Size(face, &size) != 0 || FT_Activate_Size(size) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size_)) != 0) {
        if (size) FT_Done_Size(size);
        FT_Done_Face(face);
        return;
    }
    fallback_face_ = face;
    fallback_size_ = size;
}

const Glyph& Font::glyph(char32_t code, GlyphAtlas& atlas, Textures& textures) {
    if (code < 128) {
        if (!ascii_ready_[code]) {
            ascii_[code] = rasterise(code, atlas, textures);
            ascii_ready_[code] = true;
        }
        return ascii_[code];
    }
    // References into an unordered_map survive later insertions, so glyphs handed out earlier stay
    // valid.
    if (auto it = glyphs_.find(code); it != glyphs_.end()) return it->second;
    // fuller_font_coming may install the fallback during this very call and return false, in which
    // case the line below already draws from the new face.
    if (!has(code) && owner_.fuller_font_coming()) return kNotYet;
    return glyphs_.emplace(code, rasterise(code, atlas, textures)).first->second;
}

// Each early return hands back what is known so far: a space has an advance and no bitmap, a
// missing glyph has neither.
Glyph Font::rasterise(char32_t code, GlyphAtlas& atlas, Textures& textures) {
    Glyph g;
    activate();
    FT_Face face = face_;
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(code));
    if (index == 0 && fallback_face_) {
        face = fallback_face_;
        index = FT_Get_Char_Index(face, FT_ULong(code));
        if (face->size != fallback_size_) FT_Activate_Size(fallback_size_);
    }
    // Embedded bitmaps are refused so that a scalable face yields outlines, which the bold step
    // needs.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    g.advance = float(slot->advance.x) / 64.0f;
    if (bold_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // About size / 24 pixels of extra stroke, as a bold cut of the face would have.
        const FT_Pos strength = FT_Pos(size_) * 64 / 24;
        // The strength is in 64ths of a pixel: size 24 gives 64, one whole pixel. The advance
        // grows by the same amount because emboldening the outline does not change it.
        FT_Outline_Embolden(&slot->outline, strength);
        g.advance += float(strength) / 64.0f;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.width == 0 || bm.rows == 0) return g;
    // With a negative pitch the buffer starts at the bottom row. For 3 rows and a pitch of -8 the
    // top row begins 16 bytes in.
    const std::uint8_t* top_row = bm.pitch >= 0 ? bm.buffer : bm.buffer - std::ptrdiff_t(bm.rows - 1) * bm.pitch;
    // The size is filled in only after the atlas has taken the bitmap, so a glyph that found no
    // place still moves the pen but has nothing to draw.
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
    // Fonts release their sizes and references through FreeType, so they must go before the
    // library does.
    fonts_.clear();
    for (auto& [path, face] : faces_) FT_Done_Face(face);
    if (lib_) FT_Done_FreeType(lib_);
}

FT_Face Fonts::open_face(const std::string& path) {
    // FreeType maps the file itself; the probe first tells why a file cannot be used.
    std::string why;
    if (const ReadResult r = probe_file(path, &why); r != ReadResult::ok) {
        log("font " + path + (r == ReadResult::missing ? " is missing" : " cannot be read (" + why + ")"));
        return nullptr;
    }
    FT_Face face = nullptr;
    if (const FT_Error e = FT_New_Face(lib_, path.c_str(), 0, &face); e != 0) {
        // FT_Error_String returns null when FreeType was built without its error texts.
        const char* what = FT_Error_String(e);
        log("font " + path + " cannot be read (" + (what ? what : "not a font FreeType reads") + ")");
        return nullptr;
    }
    return face;
}

FontId Fonts::add(const std::string& path, int size, bool bold) {
    if (!lib_ || size <= 0) return kNone;
    auto known = faces_.find(path);
    if (known == faces_.end()) {
        FT_Face face = open_face(path);
        if (!face) return kNone;
        known = faces_.emplace(path, face).first;
        if (fuller_path_.empty()) {
            const std::size_t slash = path.find_last_of('/');
            // The first face opened decides the folder: "data/font.ttf" gives
            // "data/font-full.ttf".
            fuller_path_ = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "font-full.ttf";
        }
    }
    FT_Face face = known->second;
    FT_Size ft_size = nullptr;
    if (FT_New_Size(face, &ft_size) != 0 || FT_Activate_Size(ft_size) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) {
        log("font " + path + " has no size " + std::to_string(size));
        if (ft_size) FT_Done_Size(ft_size);
        return kNone;
    }
    // This reference belongs to the new font and is given back in its destructor; the one in
    // faces_ stays for further sizes.
    FT_Reference_Face(face);
    fonts_.push_back(std::make_unique<Font>(*this, face, ft_size, size, bold));
    // Fonts added after the fuller font has come get it here; those that existed before got it in
    // fuller_font_coming.
    if (auto fuller = faces_.find(fuller_path_); fuller_done_ && fuller != faces_.end()) {
        FT_Reference_Face(fuller->second);
        fonts_.back()->set_fallback(fuller->second);
    }
    return FontId(fonts_.size()) - 1;
}

bool Fonts::fuller_font_coming() {
    if (fuller_done_ || !lib_ || !backend_running()) return false;
    const Content c = backend().content("font", true);
    if (c.state == Content::State::fetching) return true;
    // Set before the outcome is looked at, so a failure is logged once and not asked about again.
    fuller_done_ = true;
    if (c.state != Content::State::ready) {
        if (c.state == Content::State::failed) log("the fuller font could not be fetched: glyphs the font lacks draw as nothing");
        return false;
    }
    FT_Face face = open_face(fuller_path_);
    if (!face) return false;
    faces_.emplace(fuller_path_, face);
    for (auto& font : fonts_) {
        // Removed fonts leave empty slots behind.
        if (!font) continue;
        FT_Reference_Face(face);
        font->set_fallback(face);
    }
    // False on success too: nothing is awaited any more, and the caller can rasterise at once.
    return false;
}

void Fonts::remove(FontId f) {
    // The slot stays so that other ids keep their meaning; its glyphs stay in the atlas.
    if (f >= 0 && f < int(fonts_.size())) fonts_[f].reset();
}

}  // namespace pf::render
