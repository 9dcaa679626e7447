// The pictures of the digital styles: chiptune, breakcore and glitch.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/look.h"
#include "motifs.h"
#include "pen.h"
#include "shapes.h"

namespace content::art::motif {
// Pixels: a garden of columns, a creature, or a platform level with a coin; lives in a corner.
void chiptune(Pen& p) {
    Canvas& c = p.c;
    // These pictures are static, so they are built on the first call and then reused. Rows within
    // one picture are equally long, and edits should keep them so.
    static const std::vector<const char*> note = {"..##....", "..#.##..", "..#..##.", "..#...#.",
                                                  "..#.....", "###.....", "###.....", ".#......"};
    static const std::vector<const char*> pad = {"..##############..", ".####o###########.", "####ooo#######o###",
                                                 "#####o######o#####", "##################", "######......######",
                                                 ".####........####."};
    static const std::vector<const char*> heart = {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};
    if (p.layout == 0) {
        const float pitch = p.pick(0, 1) ? 25.f : 16.f;
        const int cols = int(300 / pitch);
        for (int x = 0; x < cols; ++x) {
            // The column height depends on the pixel size so that coarse and fine gardens stay
            // similar: 2 to 7 pixels of 25, or 2 to 10 of 16, at most 175 or 160 tall.
            const int hgt = 2 + int(p.rng.next() % unsigned(150 / pitch));
            for (int y = 0; y < hgt; ++y)
                pixel(c, pitch / 2 + pitch * x, kBottom - pitch / 2 - pitch * y, pitch,
                      y == hgt - 1 ? p.d : mix(p.a, p.b, float(y) / 12));
        }
        pixel_art(c, note, p.u(60, 240), 50, 8, pal::white, p.a);
    } else if (p.layout == 1) {
        // A game pad, the instrument of the chip.
        pixel_art(c, pad, 150, p.u(105, 120), p.u(12, 13.5f), p.a, pal::white);
        // Both coordinates are multiples of 12 plus 6, so the loose pixels keep to one grid, above
        // y = 78.
        for (int i = 0; i < 14; ++i) pixel(c, 6 + 12.f * p.pick(0, 24), 6 + 12.f * p.pick(0, 6), 6, i % 2 ? p.b : p.d);
        // Fifteen tiles of 20 fill the width exactly, and the remainder makes the mix 0 or 1, so
        // they alternate between two plain colours.
        for (int x = 0; x < 15; ++x) pixel(c, 10 + 20.f * x, 222, 20, mix(p.a, p.d, float(x % 2)));
    } else {
        const float s = 18;
        const int start = p.pick(4, 7);
        for (int x = 0; x < 17; ++x) {
            // The ground is flat at first, then rises one block every two columns through integer
            // division. With a start of 4 the last column would be 7 high, which the limit of 6
            // below cuts.
            const int hgt = 1 + std::max(0, x - start) / 2;
            for (int y = 0; y < std::min(hgt, 6); ++y)
                pixel(c, 9 + s * x, kBottom - 9 - s * y, s, y == hgt - 1 ? p.d : p.a);
        }
        const float by = p.u(110, 130), bx = p.u(40, 90);
        for (int k = 0; k < 4; ++k) pixel(c, bx + s * k, by, s, k == 1 ? pal::white : p.a);
        // The coin is placed at `bx + s`, straight above the one white block of the platform.
        pixel_art(c, {"..##..", ".####.", "##..##", "##..##", ".####.", "..##.."}, bx + s, by - 42, 5, p.b, p.b);
        pixel_art(c, {"..####..", ".######.", "########"}, p.u(170, 250), 45, 9, mix(p.b, pal::white, 0.3f), p.b);
    }
    if (p.alt)
        for (int k = 0; k < 3; ++k) pixel_art(c, heart, 22 + 26.f * k, 20, 3.4f, p.b, p.b);
}

// Glitched bars shifted off their rows, a ring sliced and displaced, or chopped beats; crossed
// by a slash, or two and a scatter of noise.
void breakcore(Pen& p) {
    Canvas& c = p.c;
    const bool down = p.pick(0, 1);
    if (p.layout == 0) {
        const int rows = p.pick(12, 18);
        for (int i = 0; i < rows; ++i) {
            // Bars may start left of the picture or run past its right edge, which makes the rows
            // look torn rather than laid out.
            const float y = 10 + 215.f * float(i) / float(rows - 1), x = p.u(-60, 120), w = p.u(50, 220);
            fill(c, sdf::box(x + w / 2, y, w / 2, 4), around(x + w / 2, y, w / 2), i % 3 ? p.a : p.b, 0.8f);
        }
    } else if (p.layout == 1) {
        const float cx = p.u(120, 180), cy = 118, r = p.u(70, 90);
        for (float y0 = 10; y0 < kBottom; y0 += 12) {
            const float dx = p.pick(0, 2) ? p.u(-8, 8) : p.u(-40, 40);
            // The whole shifted ring is given each time, but the bounds let only a strip 10 high
            // through. With strips 12 apart, that leaves dark cuts of 2. The small shifts stay
            // within 8, so only a large one can pass 12 and take the second colour.
            c.light(sdf::ring(cx + dx, cy, r, 7), std::abs(dx) > 12 ? p.b : p.a, 1.2f, 0.4f, 5.f,
                    {0, y0, 300, y0 + 10});
        }
        dot(c, cx, cy, 10, p.d);
    } else {
        const int n = 16;
        for (int i = 0; i < n; ++i) {
            // `h` is half the bar's height. About three in four bars stay on the centre line and
            // the rest jump by up to 30.
            const float x = 14 + 272.f * float(i) / float(n - 1), h = p.u(15, 85), dy = p.pick(0, 3) ? 0 : p.u(-30, 30);
            fill(c, sdf::box(x, 118 + dy, 6, h), around(x, 118 + dy, h), i % 4 == 0 ? p.b : p.a, 0.85f);
        }
    }
    laser(c, 30, down ? 30 : 210, 270, down ? 210 : 30, pal::white, 0.6f, 5);
    if (p.alt) {
        // This runs along the other diagonal from the white slash, so the two cross whichever way
        // `down` fell.
        laser(c, 60, down ? 210 : 30, 240, down ? 30 : 210, p.d, 0.7f, 5);
        for (int i = 0; i < 24; ++i) {
            const float x = p.u(10, 290), y = p.u(10, 225), s = p.u(1.5f, 4);
            fill(c, sdf::box(x, y, s, s), around(x, y, s), i % 2 ? pal::white : p.d, 0.9f);
        }
    }
}

// Fractured data: a grid of blocks torn sideways with its colours split, a stream of records, or a
// disc broken into blocks; a scan band tearing across.
void glitch(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const float s = p.pick(0, 1) ? 12.f : 16.f;
        const int cols = int(220 / s), rows = int(170 / s);
        for (int j = 0; j < rows; ++j) {
            // The shift is drawn once per row, so all its blocks move together. Rows left in place
            // have exactly 0, which is why `split` can test against zero.
            const float dx = p.pick(0, 3) ? 0 : p.u(-36, 36);
            const bool split = std::abs(dx) > 0;
            for (int i = 0; i < cols; ++i) {
                if (p.pick(0, 9) < 4) continue;
                const float x = 40 + s * i + dx + s / 2, y = 28 + s * j + s / 2, h = s / 2 - 1.5f;
                // The colour fringes stick out 4 to each side and come before the block, which is
                // filled more thinly in torn rows.
                if (split) {
                    glow(c, sdf::box(x - 4, y, h, h), around(x - 4, y, h), pal::magenta, 0.5f, 0.f, 3.f);
                    glow(c, sdf::box(x + 4, y, h, h), around(x + 4, y, h), pal::cyan, 0.5f, 0.f, 3.f);
                }
                fill(c, sdf::box(x, y, h, h), around(x, y, h), (i + j) % 5 ? p.a : pal::white, split ? 0.6f : 0.85f);
            }
        }
    } else if (p.layout == 1) {
        const float tear = p.u(80, 160);
        for (int j = 0; j < 16; ++j) {
            // Rows are 13 apart, so the strip of 26 either side of the tear catches three or four
            // of them.
            const float y = 16 + 13.f * j, shift = std::abs(y - tear) < 26 ? p.u(20, 60) : 0;
            // A shifted row starts at `shift - 52`, at or left of the normal start of 8, so moving
            // it opens no hole at the left. The loop has no step of its own: `x` advances at the
            // end of the body by at least 5.
            for (float x = 8 + shift - 60 * (shift > 0); x < 292;) {
                const float w = p.pick(0, 4) ? p.u(3, 14) : p.u(24, 60);
                // A record starting off the left edge is skipped but still takes up its width. Of
                // the others about one in four is left blank.
                if (x > 0 && p.pick(0, 3))
                    fill(c, sdf::box(x + w / 2, y, w / 2, 4), around(x + w / 2, y, w / 2 + 4),
                         j % 4 == 0  ? p.b
                         : shift > 0 ? pal::white
                                     : p.a,
                         0.85f);
                x += w + p.u(2, 8);
            }
        }
        laser(c, 0, tear, 300, tear, p.d, 0.7f, 3);
    } else {
        const float cx = p.u(120, 180), cy = 110, r = 78, s = 13;
        for (float y = cy - r; y < cy + r; y += s)
            for (float x = cx - r; x < cx + r; x += s) {
                if (std::hypot(x + s / 2 - cx, y + s / 2 - cy) > r) continue;
                // One roll settles the block's fate: 0 drops it, 1 throws it sideways, 2 up or
                // down, both in white, 3 and 4 give it the second colour, and the remaining seven
                // leave it plain.
                const int roll = p.pick(0, 11);
                if (roll == 0) continue;
                const float ox = roll == 1 ? p.u(-30, 30) : 0, oy = roll == 2 ? p.u(-20, 20) : 0;
                const Color col = roll < 3 ? pal::white : roll < 5 ? p.b : p.a;
                fill(c, sdf::box(x + s / 2 + ox, y + s / 2 + oy, s / 2 - 1, s / 2 - 1),
                     around(x + ox, y + oy, s * 1.5f), col, 0.9f);
                // Some second-colour blocks in the lower half also trail a thin streak downwards.
                if (roll == 3 && y > cy)
                    glow(c, sdf::box(x + s / 2, y + s / 2 + 30, 2, 30), around(x + s / 2, y + 30, 34), p.d, 0.5f, 0.1f,
                         3.f);
            }
    }
    if (p.alt) {
        const float y = p.u(60, 180);
        // The magenta and cyan bands are offset by 6 across and 3 down, so their colours part at
        // the edges. Both share bounds of 8 either side of `y`, which cut their glow off sharply.
        c.light(sdf::box(150, y, 150, 5), pal::magenta, 0.5f, 0.f, 2.f, {0, y - 8, 300, y + 8});
        c.light(sdf::box(156, y + 3, 150, 3), pal::cyan, 0.5f, 0.f, 2.f, {0, y - 8, 300, y + 8});
        laser(c, 0, y, 300, y, pal::white, 0.6f, 3);
    }
}

}  // namespace content::art::motif
