/*
 * Turns finished sprites into two pictures for looking over. sheet_entry brings one sprite's frame
 * grid to a viewable size and contact_sheet flows such entries into rows, while song_sheet skips
 * that step and sets full-size frames in a fixed grid. Both sheets start as an opaque dark buffer
 * and receive labels and pictures through compose, so what is drawn later lies on top. Nothing is
 * kept between calls; the size comes back through width and height.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace content::art {
namespace {

constexpr int kSheetWidth = 3600;
constexpr int kCellMax = 880;  // largest a sprite's grid is shown
constexpr int kCellMaxH = 440;
constexpr int kLabel = 34;
constexpr int kGap = 24;

// Straight-alpha `src` (w × h) over the opaque sheet at (x0, y0).
void compose(std::vector<std::uint8_t>& sheet, int sw, int sh, const std::uint8_t* src, int w, int h, int x0, int y0) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            // Pixels that fall off the sheet are skipped, so a picture may overlap its border.
            if (tx < 0 || ty < 0 || tx >= sw || ty >= sh) continue;
            const std::uint8_t* s = &src[(std::size_t(y) * w + x) * 4];
            std::uint8_t* d = &sheet[(std::size_t(ty) * sw + tx) * 4];
            // Integer "over" blend; the 127 rounds to nearest. With source 200, alpha 128 and
            // ground 10: (25600 + 1270 + 127) / 255 = 105. The sheet's own alpha is not written
            // and stays 255.
            for (int k = 0; k < 3; ++k) d[k] = std::uint8_t((s[k] * s[3] + d[k] * (255 - s[3]) + 127) / 255);
        }
}

}  // namespace

SheetEntry sheet_entry(const Sprite& s, const std::vector<std::uint8_t>& rgba, int gw, int gh) {
    SheetEntry e;
    e.label = s.name + "  ×" + std::to_string(s.frames.size()) + "  " + std::to_string(s.frame_width) + "×" +
              std::to_string(s.frame_height);
    // Shrunk by a whole factor to fit a cell (box filter); tiny images (the one-pixel fades, the
    // line images) blown up instead so they can be seen.
    int shrink = 1;
    while (gw / shrink > kCellMax || gh / shrink > kCellMaxH) ++shrink;
    const int grow = (gw < 24 && gh < 24) ? 24 : (gw < 8 || gh < 8) ? 8 : 1;
    e.width = std::max(1, gw / shrink) * grow;
    e.height = std::max(1, gh / shrink) * grow;
    e.rgba.resize(std::size_t(e.width) * e.height * 4);
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            // Top left of the source block behind this pixel. With shrink 3 and grow 1, x = 5
            // reads columns 15 to 17; with grow 24, x = 0 to 23 all read column 0.
            const int sx0 = x / grow * shrink, sy0 = y / grow * shrink;
            for (int j = 0; j < shrink; ++j)
                for (int i = 0; i < shrink; ++i) {
                    const std::uint8_t* q = &rgba[(std::size_t(sy0 + j) * gw + sx0 + i) * 4];
                    const float a = q[3];
                    // Colours are weighted by alpha, so that clear pixels do not tint the result.
                    // One opaque red pixel among three clear ones stays pure red, with alpha 255 /
                    // 4, rounded to 64.
                    acc[0] += q[0] * a, acc[1] += q[1] * a, acc[2] += q[2] * a, acc[3] += a;
                }
            std::uint8_t* p = &e.rgba[(std::size_t(y) * e.width + x) * 4];
            // A block that is wholly clear has no weight to divide by and becomes black with alpha
            // 0.
            for (int k = 0; k < 3; ++k) p[k] = acc[3] > 0 ? std::uint8_t(acc[k] / acc[3] + 0.5f) : 0;
            p[3] = std::uint8_t(acc[3] / float(shrink * shrink) + 0.5f);
        }
    return e;
}

// Works in two passes: the first only assigns positions, because the sheet's height is known, and
// its buffer can be allocated, only after the last row is placed.
std::vector<std::uint8_t> contact_sheet(const std::vector<const SheetEntry*>& entries, Typesetter& type, int& width,
                                        int& height) {
    TextStyle style;
    style.size = 22;
    style.halign = HAlign::Left;
    style.valign = VAlign::Top;
    style.fill = hex(0xd0c0ff);
    struct Placed {
        const SheetEntry* e;
        int x, y, w;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, row_h = 0;
    for (const SheetEntry* e : entries) {
        const int w = std::max(e->width, int(type.width(e->label, style.size)) + 8);
        // Starts a new row when the cell and its right margin no longer fit. The commas keep all
        // three assignments under the if; y must move on before row_h is cleared.
        if (x + w + kGap > kSheetWidth) x = kGap, y += row_h + kGap, row_h = 0;
        placed.push_back({e, x, y, w});
        x += w + kGap;
        row_h = std::max(row_h, e->height + kLabel);
    }
    width = kSheetWidth;
    // y is still the top of the last row here, so that row's height is added. An empty list gives
    // a blank sheet 48 pixels high.
    height = y + row_h + kGap;
    std::vector<std::uint8_t> sheet(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < sheet.size(); i += 4) sheet[i] = 0x0a, sheet[i + 1] = 0x06, sheet[i + 2] = 0x12, sheet[i + 3] = 255;

    for (const Placed& p : placed) {
        Canvas label(p.w, kLabel);
        type.draw(label, p.e->label, 0, 4, style);
        compose(sheet, width, height, label.to_rgba8().data(), label.width(), kLabel, p.x, p.y);
        // A slightly lighter field shows where the frames end.
        const std::vector<std::uint8_t> field = [&] {
            std::vector<std::uint8_t> f(std::size_t(p.e->width) * p.e->height * 4);
            for (std::size_t i = 0; i < f.size(); i += 4) f[i] = 0x1c, f[i + 1] = 0x10, f[i + 2] = 0x30, f[i + 3] = 255;
            return f;
        }();
        compose(sheet, width, height, field.data(), p.e->width, p.e->height, p.x, p.y + kLabel);
        compose(sheet, width, height, p.e->rgba.data(), p.e->width, p.e->height, p.x, p.y + kLabel);
    }
    return sheet;
}

std::vector<std::uint8_t> song_sheet(const Sprite& pictures, const std::vector<SongInfo>& listed, Typesetter& type,
                                     int& width, int& height) {
    constexpr int kColumns = 8;
    // Picture k is matched to song k by position alone, so both lists must be in the same order;
    // the longer one is cut short.
    const int n = int(std::min(pictures.frames.size(), listed.size()));
    const int tw = pictures.frame_width, th = pictures.frame_height;
    // Rounds up: 17 pictures need (17 + 7) / 8 = 3 rows. With none, one blank row remains.
    const int rows = std::max(1, (n + kColumns - 1) / kColumns);
    width = kGap + kColumns * (tw + kGap);
    height = kGap + rows * (kLabel + th + kGap);
    std::vector<std::uint8_t> sheet(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < sheet.size(); i += 4)
        sheet[i] = 0x0a, sheet[i + 1] = 0x06, sheet[i + 2] = 0x12, sheet[i + 3] = 255;
    TextStyle name;
    name.size = 22;
    name.halign = HAlign::Left;
    name.valign = VAlign::Top;
    name.fill = hex(0xd0c0ff);
    TextStyle style = name;
    style.size = 16;
    style.halign = HAlign::Right;
    style.fill = hex(0x8070a0);
    for (int k = 0; k < n; ++k) {
        const int x = kGap + (k % kColumns) * (tw + kGap), y = kGap + (k / kColumns) * (kLabel + th + kGap);
        Canvas label(tw, kLabel);
        type.draw(label, listed[std::size_t(k)].style, float(tw) - 2, 8, style);
        // The keyword gets the width its style leaves free: in a 256-pixel cell with a style 60
        // wide, 256 - 4 - 60 - 8 = 184.
        name.max_width = float(tw) - 4 - type.width(listed[std::size_t(k)].style, style.size) - 8;
        type.draw(label, listed[std::size_t(k)].keyword, 2, 4, name);
        compose(sheet, width, height, label.to_rgba8().data(), tw, kLabel, x, y);
        // compose reads tw × th pixels here, so each frame must have the size the sprite declares.
        compose(sheet, width, height, pictures.frames[std::size_t(k)].to_rgba8().data(), tw, th, x, y + kLabel);
    }
    return sheet;
}

}  // namespace content::art
