// Shared atlas pages for glyphs of every font: coverage (one byte per texel) packed in shelves.
// Pages are uploaded where they changed, once per frame.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/textures.h"

namespace pf::render {

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    // Copies a w x h coverage bitmap into a page; gives its page texture and top-left texel.
    // False when the bitmap cannot fit any page.
    bool place(int w, int h, const std::uint8_t* src, int pitch, Textures& textures, int& texture, int& x, int& y);
    // Sends the changed regions of every page to the GPU.
    void upload(Textures& textures);
    int pages() const { return int(pages_.size()); }

private:
    struct Page {
        std::vector<std::uint8_t> pixels;
        int texture = -1;
        int shelf_x = 0, shelf_y = 0, shelf_h = 0;
        int dirty_y0 = kPageSize, dirty_y1 = 0;  // rows changed since the last upload
    };
    static bool fit(Page& p, int w, int h, int& x, int& y);

    std::vector<Page> pages_;
};

}  // namespace pf::render
