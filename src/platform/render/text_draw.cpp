// Text: fonts, line layout with "#" breaks, alignment against the text's block, and glyph quads
// batched like sprites (an atlas page is a texture).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/draw.h"
#include "platform/render/renderer.h"
#include "platform/render/utf8.h"
#include "platform/storage.h"
#include "platform/text.h"

namespace pf {
using namespace render;

namespace {

// The width of every line of a text; the vector is reused so layout allocates nothing.
const std::vector<float>& line_widths(Renderer& r, Font& f, std::string_view text) {
    // The returned reference points to this one vector, so it holds only until the next call, and
    // calls must not overlap.
    static std::vector<float> widths;
    widths.clear();
    float w = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = utf8_next(text, i);
        if (code == U'#') {
            widths.push_back(w);
            w = 0;
        } else if (code != kInvalidCode) {
            w += f.glyph(code, r.fonts.atlas(), r.textures).advance;
        }
    }
    // The last line has no "#" behind it and is added here. An empty text thus gives one width of
    // 0, and "ab##c" gives three, the middle one 0.
    widths.push_back(w);
    return widths;
}

void text_quads(Renderer& r, double x, double y, std::string_view text, double xscale, double yscale, double angle) {
    Font* f = r.fonts.get(r.draw.font);
    // A fully transparent text is skipped before any layout.
    if (!f || r.draw.alpha <= 0) return;
    const std::vector<float>& widths = line_widths(r, *f, text);
    const float lh = f->line_height();
    const float block_h = lh * float(widths.size());
    // The offset of the block's top from y: three lines of height 40 give -60 for Middle and -120
    // for Bottom.
    const float top = r.draw.valign == VAlign::Middle ? -block_h / 2 : (r.draw.valign == VAlign::Bottom ? -block_h : 0);
    const bool plain = xscale == 1 && yscale == 1 && angle == 0;
    const double rad = angle * std::numbers::pi / 180.0, cs = std::cos(rad), sn = std::sin(rad);
    std::size_t line = 0;
    float pen = 0;
    auto line_start = [&](std::size_t l) {
        const float w = widths[l];
        return r.draw.halign == HAlign::Center ? -w / 2 : (r.draw.halign == HAlign::Right ? -w : 0.0f);
    };
    pen = line_start(0);
    const float inv_page = 1.0f / float(GlyphAtlas::kPageSize);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = utf8_next(text, i);
        if (code == kInvalidCode) continue;
        if (code == U'#') {
            // The line number stays within widths because line_widths decodes the same text with
            // the same function and splits at the same "#".
            pen = line_start(++line);
            continue;
        }
        const Glyph& g = f->glyph(code, r.fonts.atlas(), r.textures);
        // A glyph without pixels, as a space usually is, draws nothing but still moves the pen
        // below.
        if (g.w > 0) {
            float lx0 = pen + float(g.left);
            // The line's top plus the ascender is the baseline, and g.top is how far the glyph
            // rises above it.
            float ly0 = top + float(line) * lh + f->ascender() - float(g.top);
            float pos[4][2];
            if (plain) {
                // Whole pixels keep unscaled text sharp.
                const float px = std::round(float(x) + lx0), py = std::round(float(y) + ly0);
                // The size is added after the rounding, so a glyph keeps its exact pixel size
                // wherever it lands; rounding each corner by itself could stretch it by a pixel.
                // The corner order is the one emit_quad expects.
                const float c[4][2] = {{px, py}, {px + g.w, py}, {px, py + g.h}, {px + g.w, py + g.h}};
                for (int k = 0; k < 4; ++k) pos[k][0] = c[k][0], pos[k][1] = c[k][1];
            } else {
                for (int k = 0; k < 4; ++k) {
                    // Bit 0 of k picks the right edge and bit 1 the bottom one, which gives the
                    // same corner order as above. The scale applies to the offset from (x, y),
                    // alignment included, so the text grows around its anchor.
                    const double lx = (lx0 + ((k & 1) ? g.w : 0)) * xscale, ly = (ly0 + ((k >> 1) ? g.h : 0)) * yscale;
                    // With y pointing down, a positive angle turns counter-clockwise: at 90
                    // degrees a corner at offset (10, 0) lands at (x, y - 10).
                    pos[k][0] = float(x + lx * cs + ly * sn);
                    pos[k][1] = float(y - lx * sn + ly * cs);
                }
            }
            // The glyph's place on its atlas page as fractions of the page side, the texture space
            // that uv uses too.
            const float rect[4] = {float(g.ax) * inv_page, float(g.ay) * inv_page, float(g.w) * inv_page,
                                   float(g.h) * inv_page};
            const float uv[4][2] = {{rect[0], rect[1]},
                                    {rect[0] + rect[2], rect[1]},
                                    {rect[0], rect[1] + rect[3]},
                                    {rect[0] + rect[2], rect[1] + rect[3]}};
            // The key is taken for each glyph because neighbours may lie on different atlas pages,
            // each with its own texture.
            emit_quad(r, current_key(r, g.texture, false), pos, uv, rect, r.draw.color,
                      r.draw.alpha);
        }
        // Only the advance moves the pen, with no kerning, so the drawn width agrees with
        // line_widths.
        pen += g.advance;
    }
}

void record_text(Renderer& r, double x, double y, std::string_view text, double xscale, double yscale, double angle) {
    DrawCall c = make_call(r, DrawCall::Kind::Text, kNone, 0);
    c.x = x, c.y = y, c.xscale = xscale, c.yscale = yscale, c.angle = angle;
    c.color = r.draw.color, c.alpha = r.draw.alpha;
    c.text = std::string(text);
    c.font = r.draw.font;
    c.halign = r.draw.halign, c.valign = r.draw.valign;
    record(r, std::move(c));
}

}  // namespace

void draw_text(double x, double y, std::string_view text) { draw_text_transformed(x, y, text, 1, 1, 0); }

void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale, double angle) {
    Renderer* r = renderer();
    if (!r) return;
    // Recorded ahead of the drawing, so a text that ends up with no quads, for want of a font or
    // with alpha 0, still appears in the record.
    if (r->recording) record_text(*r, x, y, text, xscale, yscale, angle);
    text_quads(*r, x, y, text, xscale, yscale, angle);
}

double text_width(std::string_view text) {
    Renderer* r = renderer();
    Font* f = r ? r->fonts.get(r->draw.font) : nullptr;
    if (!f) return 0;
    const std::vector<float>& widths = line_widths(*r, *f, text);
    // The widest line, unscaled. The list has at least one entry, so the dereference is valid even
    // for an empty text.
    return *std::max_element(widths.begin(), widths.end());
}

double text_height(std::string_view text) {
    Renderer* r = renderer();
    Font* f = r ? r->fonts.get(r->draw.font) : nullptr;
    if (!f) return 0;
    // Counting bytes is enough, since in UTF-8 the byte of "#" never occurs inside a longer
    // character. "a#b" counts as 2 lines and an empty text as 1.
    const auto lines = std::count(text.begin(), text.end(), '#') + 1;
    return double(lines) * f->line_height();
}

FontId font_add(std::string_view file, int size, bool bold) {
    Renderer* r = renderer();
    if (!r) return kNone;
    // A path from the root is taken as it stands; any other is looked up in the data folder.
    const std::string path = !file.empty() && file[0] == '/' ? std::string(file) : data_path(file);
    return r->fonts.add(path, size, bold);
}

void font_delete(FontId f) {
    if (Renderer* r = renderer()) r->fonts.remove(f);
}

bool font_has_glyph(FontId f, char32_t code) {
    Renderer* r = renderer();
    Font* font = r ? r->fonts.get(f) : nullptr;
    return font && font->has(code);
}

}  // namespace pf
