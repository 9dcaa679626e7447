/*
 * Draws UTF-8 text onto a canvas with FreeType. Text is decoded to code points, split into lines
 * and measured; the glyphs are then gathered in one coverage mask, from which glow, outline and
 * fill are laid on the canvas in that order. Measuring and drawing share one face, whose size and
 * glyph slot are overwritten as they go, so the size must be set before glyphs are loaded and a
 * glyph used before the next load. Without a usable font, widths are 0 and drawing does nothing.
 */
#include "text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace content::art {

std::u32string utf8_decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end of the string yields one U+FFFD and
        // skips one byte, so the loop always moves on.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For E3 83 86, n is 3 and E3 & 0F
        // gives 3; the next two bytes add six bits each, giving U+30C6.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

struct Typesetter::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;

    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel, so size is in pixels.
    void set_size(float size) { FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72); }

    // Loads a glyph's outline at the current size; false when the font cannot.
    bool load(char32_t cp, bool bold, float size) {
        if (FT_Load_Char(face, FT_ULong(cp), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return false;
        if (bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The strokes grow by 1/24 of the size, 2 pixels at size 48. The advance grows
            // equally, or bold letters would crowd together.
            const FT_Pos strength = FT_Pos(std::lround(size * 64 / 24));
            FT_Outline_Embolden(&face->glyph->outline, strength);
            face->glyph->advance.x += strength;
        }
        return true;
    }

    std::vector<std::u32string> lines(const std::string& text) {
        // Starting with one empty line means the result is never empty, which draw() relies on
        // when it takes lines.size() - 1.
        std::vector<std::u32string> out(1);
        for (char32_t c : utf8_decode(text)) {
            if (c == U'\n') out.emplace_back();
            else out.back().push_back(c);
        }
        return out;
    }

    float line_width(const std::u32string& line, float size, bool bold, float spacing) {
        float w = 0;
        for (char32_t c : line)
            if (load(c, bold, size)) w += float(face->glyph->advance.x) / 64.f + spacing;
        // Spacing was added after every glyph, so the last one is taken off: three letters have
        // two gaps.
        return line.empty() ? 0 : w - spacing;
    }
};

Typesetter::Typesetter(const std::string& font_bytes) : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->lib)) return;
    // FreeType reads the font from this memory without copying it, so font_bytes must outlive the
    // Typesetter.
    if (FT_New_Memory_Face(impl_->lib, reinterpret_cast<const FT_Byte*>(font_bytes.data()),
                           FT_Long(font_bytes.size()), 0, &impl_->face))
        impl_->face = nullptr;
}

Typesetter::~Typesetter() {
    // The face goes first, because closing the library would also destroy its faces.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

bool Typesetter::ok() const { return impl_->face != nullptr; }

float Typesetter::width(const std::string& text, float size, bool bold, float spacing) {
    if (!ok()) return 0;
    impl_->set_size(size);
    float w = 0;
    for (const auto& line : impl_->lines(text)) w = std::max(w, impl_->line_width(line, size, bold, spacing));
    return w;
}

namespace {

// The mask grown by r pixels, anti-aliased: the outline behind the text.
std::vector<float> dilate(const std::vector<float>& m, int w, int h, float r) {
    const std::vector<float> d = distance_outside(m, w, h);
    std::vector<float> out(m.size());
    // Coverage falls from 1 to 0 over one pixel around distance r: with r = 2 it is 1 at 1.5, 0.5
    // at 2 and 0 at 2.5.
    for (std::size_t i = 0; i < m.size(); ++i) out[i] = std::max(m[i], std::clamp(r + 0.5f - d[i], 0.f, 1.f));
    return out;
}

}  // namespace

void Typesetter::draw(Canvas& c, const std::string& text, float x, float y, const TextStyle& st) {
    if (!ok()) return;
    Impl& im = *impl_;
    const auto lines = im.lines(text);
    float size = st.size;
    // Shrinks in steps of 4% and measures again each time, since spacing does not shrink with the
    // size. It stops once the size is 6 or less, even if the text is still too wide; a max_width
    // of 0 means no limit.
    if (st.max_width > 0)
        while (size > 6 && width(text, size, st.bold, st.spacing) > st.max_width) size *= 0.96f;
    // The loop may have left the face at another size, or never set one.
    im.set_size(size);
    const float asc = float(im.face->size->metrics.ascender) / 64.f;
    const float desc = -float(im.face->size->metrics.descender) / 64.f;
    const float line_h = size * 1.32f;

    // Room for the outline and three sigmas of glow, so that neither is cut off at the mask's
    // border.
    const int pad = int(std::ceil(st.outline + (st.glow > 0 ? st.glow_sigma * 3 : 0))) + 2;
    float widest = 0;
    std::vector<float> widths;
    for (const auto& l : lines) widths.push_back(im.line_width(l, size, st.bold, st.spacing)), widest = std::max(widest, widths.back());
    const int mw = int(std::ceil(widest)) + 2 * pad, mh = int(std::ceil(line_h * float(lines.size()) + desc)) + 2 * pad;
    std::vector<float> mask(std::size_t(mw) * mh, 0.f);

    for (std::size_t li = 0; li < lines.size(); ++li) {
        float pen = float(pad);
        if (st.halign == HAlign::Center) pen += (widest - widths[li]) / 2;
        if (st.halign == HAlign::Right) pen += widest - widths[li];
        const float baseline = float(pad) + asc + line_h * float(li);
        for (char32_t cp : lines[li]) {
            if (!im.load(cp, st.bold, size)) continue;
            FT_GlyphSlot g = im.face->glyph;
            // Place the outline at the sub-pixel pen position before rendering.
            const float fx = pen - std::floor(pen);
            FT_Outline_Translate(&g->outline, FT_Pos(std::lround(fx * 64)), 0);
            if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL)) continue;
            const FT_Bitmap& bm = g->bitmap;
            // The whole pixels of the pen go here and its fraction went into the outline.
            // bitmap_top counts upwards from the baseline, hence the minus.
            const int gx = int(std::floor(pen)) + g->bitmap_left, gy = int(std::lround(baseline)) - g->bitmap_top;
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned q = 0; q < bm.width; ++q) {
                    const int tx = gx + int(q), ty = gy + int(r);
                    if (tx < 0 || ty < 0 || tx >= mw || ty >= mh) continue;
                    float& v = mask[std::size_t(ty) * mw + tx];
                    // Coverage is added and capped at 1, so touching glyphs join without a seam.
                    v = std::min(1.f, v + bm.buffer[r * unsigned(bm.pitch) + q] / 255.f);
                }
            pen += float(g->advance.x) / 64.f + st.spacing;
        }
    }

    float left = x - float(pad);
    if (st.halign == HAlign::Center) left = x - widest / 2 - float(pad);
    if (st.halign == HAlign::Right) left = x - widest - float(pad);
    // Alignment is to the visible block: from the cap height of the first line to the baseline
    // of the last, so Latin capitals and ideographs alike sit centred.
    const float vis_top = float(pad) + asc - size * 0.73f;
    const float vis_bottom = float(pad) + asc + line_h * float(lines.size() - 1);
    float top = y - vis_top;
    // At size 100 a single line's capitals count as 73 pixels high, so the baseline lands 36.5
    // pixels below y before rounding.
    if (st.valign == VAlign::Middle) top = y - (vis_top + vis_bottom) / 2;
    if (st.valign == VAlign::Bottom) top = y - vis_bottom;
    const int ix = int(std::lround(left)), iy = int(std::lround(top));

    const std::vector<float> grown = st.outline > 0 ? dilate(mask, mw, mh, st.outline) : mask;
    if (st.glow > 0) c.light_mask(blur(grown, mw, mh, st.glow_sigma), mw, mh, ix, iy, st.glow_color, st.glow);
    if (st.outline > 0) c.paint_mask(grown, mw, mh, ix, iy, st.outline_color);
    c.paint_mask(mask, mw, mh, ix, iy, st.fill);
}

}  // namespace content::art
