/*
 * Packs glyph bitmaps into square pages, left to right on shelves stacked downwards. place copies
 * into a page's memory and widens its range of dirty rows; upload later sends those rows, so it
 * must run after placing and before the glyphs are drawn.
 */
#include "platform/render/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace pf::render {
namespace {
constexpr int kGap = 1;  // empty texels between glyphs so filtering never reaches a neighbour
}

// Glyphs 10 wide land at x = 1 and x = 12, leaving column 11 empty. False means the page is full.
bool GlyphAtlas::fit(Page& p, int w, int h, int& x, int& y) {
    if (p.shelf_x + w + kGap > kPageSize) {
        p.shelf_y += p.shelf_h + kGap;
        p.shelf_x = 0;
        p.shelf_h = 0;
    }
    if (p.shelf_y + h + kGap > kPageSize) return false;
    x = p.shelf_x + kGap;
    y = p.shelf_y + kGap;
    p.shelf_x += w + kGap;
    p.shelf_h = std::max(p.shelf_h, h);
    return true;
}

bool GlyphAtlas::place(int w, int h, const std::uint8_t* src, int pitch, Textures& textures, int& texture, int& x,
                       int& y) {
    if (w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize) return false;
    // Only the newest page is filled: older pages are full for shelves of this height or more.
    if (pages_.empty() || !fit(pages_.back(), w, h, x, y)) {
        Page p;
        // The texture starts out zeroed like the memory copy, so only dirty rows need sending.
        p.pixels.assign(std::size_t(kPageSize) * kPageSize, 0);
        p.texture = textures.create(kPageSize, kPageSize, 1, p.pixels.data());
        pages_.push_back(std::move(p));
        if (!fit(pages_.back(), w, h, x, y)) return false;
    }
    Page& p = pages_.back();
    for (int row = 0; row < h; ++row) std::memcpy(&p.pixels[std::size_t(y + row) * kPageSize + x], src + row * pitch, w);
    p.dirty_y0 = std::min(p.dirty_y0, y);
    p.dirty_y1 = std::max(p.dirty_y1, y + h);
    texture = p.texture;
    return true;
}

void GlyphAtlas::upload(Textures& textures) {
    for (Page& p : pages_) {
        if (p.dirty_y1 <= p.dirty_y0) continue;
        textures.update(p.texture, 0, p.dirty_y0, kPageSize, p.dirty_y1 - p.dirty_y0,
                        &p.pixels[std::size_t(p.dirty_y0) * kPageSize], kPageSize);
        // An empty range, ready for place's min and max.
        p.dirty_y0 = kPageSize;
        p.dirty_y1 = 0;
    }
}

}  // namespace pf::render
