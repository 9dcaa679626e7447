// The pictures of the concert and dance styles: the waltz, orchestral, folk and the march.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/look.h"
#include "motifs.h"
#include "pen.h"
#include "shapes.h"

namespace content::art::motif {

// Three glass rings: a turning triangle, three in a row falling away (ONE two three), or three
// dancers spinning round with trails; doubled rings.
void waltz(Pen& p) {
    Canvas& c = p.c;
    // The first ring is whitened and strengthened to mark the strong beat. All three layouts draw
    // through here, so the doubled ring of `p.alt` reaches each of them.
    auto glass = [&](float x, float y, float r, bool first, float k) {
        ring(c, x, y, r, first ? mix(p.a, pal::white, 0.35f) : p.a, k * (first ? 1.2f : 1.f), 1.5f, 5);
        if (p.alt) ring(c, x, y, r * 0.72f, p.b, 0.6f * k, 1.f, 4);
    };
    if (p.layout == 0) {
        // A third of a turn covers every pose of the triangle. Centres lie `sp` times about 1.73
        // apart: 43 gives 74, less than the 90 across of rings with radius 45, so they interlock.
        const float rot = p.u(0, 2 * kPi / 3), r = p.u(40, 50), sp = p.u(38, 48), cx = p.u(130, 170);
        for (int k = 0; k < 3; ++k) {
            const float a = rot + k * 2 * kPi / 3;
            glass(cx + sp * std::cos(a), 118 + sp * std::sin(a), r, k == 0, 1.f);
        }
    } else if (p.layout == 1) {
        const float y = p.u(105, 125);
        const float rs[3] = {48, 34, 24};
        float x = p.u(30, 50);
        for (int k = 0; k < 3; ++k) {
            // Adding the radius before and after each ring leaves a gap of 4 whatever the sizes.
            // Starting from 40, the centres fall at 88, 174 and 236.
            x += rs[k];
            // Smaller rings sit lower, by 0, 8.4 and 14.4, yet all stay above the line at `y +
            // 60`.
            glass(x, y + (48 - rs[k]) * 0.6f, rs[k], k == 0, 1.1f - 0.15f * k);
            x += rs[k] + 4;
        }
        laser(c, 30, y + 60, 270, y + 60, p.d, 0.35f, 3);
    } else {
        const float cx = 150, cy = 118, R = p.u(62, 78), rot = p.u(0, 2 * kPi);
        ring(c, cx, cy, R, p.d, 0.25f, 0.8f, 3);
        for (int k = 0; k < 3; ++k) {
            const float a = rot + k * 2 * kPi / 3;
            // Each trail covers 1.3 radians behind its dancer. Dancers are about 2.09 apart, so a
            // gap is left before the next one.
            arc_light(c, cx, cy, R, a - 1.3f, a, p.a, 0.45f, 2.5f, 6);
            const float x = cx + R * std::cos(a), y = cy + R * std::sin(a);
            glass(x, y, 16, k == 0, 1.1f);
            dot(c, x, y, 4, pal::white);
        }
    }
    for (int i = 0; i < 7; ++i) sparkle(c, p.u(20, 280), p.u(14, 220), 5, p.b, 0.6f);
}

namespace {

// A conductor's baton, hand at (x, y), pointing along `angle`, with the sweep it leaves behind.
void baton(Canvas& c, float x, float y, float len, float angle, float sweep, Color col) {
    const float tx = x + len * std::cos(angle), ty = y + len * std::sin(angle);
    // The arcs lie at 100, 90 and 80 percent of the length, fading from 0.8 to 0.3, and end 0.08
    // radians short of the stick to keep it distinct.
    for (int k = 0; k < 3; ++k)
        arc_light(c, x, y, len * (1 - 0.1f * k), angle - sweep, angle - 0.08f, col, 0.8f - 0.25f * k, 1.6f - 0.4f * k,
                  5);
    laser(c, x, y, tx, ty, pal::white, 0.9f, 3);
    dot(c, x, y, 5, col);
    dot(c, tx, ty, 4, pal::white, 1.2f);
}

}  // namespace

// A curtain of string lines, shaped like a harp or swaying, under a conductor's sweep, or the
// orchestra seen from above round the podium; a stage curtain's swags over it.
void orchestral(Pen& p) {
    Canvas& c = p.c;
    if (p.layout < 2) {
        const int n = p.pick(16, 24);
        const bool harp = p.layout == 0;
        // One draw serves two purposes: for the harp it is where along the row the tallest string
        // stands, and for the swaying curtain it shifts the wave's phase.
        const float peak = p.u(0, 1);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / float(n - 1), x = 24 + 252 * t;
            // A smaller top means a longer string. The harp's strings start at 46 at the peak and
            // at most 176 away from it, while the swaying ones stay between 94 and 146.
            const float top = harp ? 46 + 130 * std::abs(t - peak) : 120 + 26 * std::sin(t * 7 + peak * 6);
            laser(c, x, top, x, kBottom, mix(p.a, p.b, 0.5f * t), 0.45f, 2.5f);
            dot(c, x, top, 2, pal::white, 0.6f);
        }
        if (harp) {
            const float cx = p.u(100, 200), r = p.u(100, 125);
            arc_light(c, cx, 160, r, -2.6f, -0.55f, p.d, 0.9f, 1.8f, 6);
            // The dot uses the same end angle, -0.55, as the arc above. Change both together or
            // the tip leaves its sweep.
            dot(c, cx + r * std::cos(-0.55f), 160 + r * std::sin(-0.55f), 4, pal::white, 1.2f);
        } else {
            const bool left = p.pick(0, 1);
            // The two sides mirror each other. From the left the hand at 70 points up and inwards,
            // with the tip near (136, 45); from the right the tip is near (164, 45).
            baton(c, left ? 70.f : 230.f, 100, 86, left ? -0.7f : -kPi + 0.7f, left ? 1.3f : -1.3f, p.d);
        }
    } else {
        const float cx = 150, cy = 222;
        const Color cols[4] = {p.a, p.a, p.b, p.d};
        for (int row = 0; row < 4; ++row) {
            const float r = 48.f + 42 * row;
            // Three more players per row keep pace with the growing radius: neighbours are about
            // 30 apart in the first row and about 34 in the last.
            const int n = 5 + 3 * row;
            for (int i = 0; i < n; ++i) {
                // The angles run from 1.1 to 1.9 times `kPi`, the upper arc, which leaves 18
                // degrees free above the horizontal on each side.
                const float a = kPi * (1.1f + 0.8f * float(i) / float(n - 1));
                dot(c, cx + r * std::cos(a), cy + r * std::sin(a), 4.f + 0.5f * row, cols[row], 0.8f);
            }
            arc_light(c, cx, cy, r, kPi * 1.08f, kPi * 1.92f, cols[row], 0.12f, 0.6f, 3);
        }
        // The conductor on the podium, the baton's sweep arching over the players.
        dot(c, cx, cy - 12, 7, pal::white);
        const bool right = p.pick(0, 1);
        const float a1 = -kPi / 2 + (right ? 1 : -1) * p.u(0.2f, 0.7f);
        // The arc is always given with its smaller angle first, and the tip `a1` is its right end
        // or its left end. The radius of 196 clears the last row at 174.
        arc_light(c, cx, cy, 196, right ? a1 - 1.f : a1, right ? a1 : a1 + 1.f, p.d, 0.8f, 1.6f, 5);
        dot(c, cx + 196 * std::cos(a1), cy + 196 * std::sin(a1), 4, pal::white, 1.2f);
    }
    if (p.alt) {
        const int swags = p.pick(3, 4);
        const float w = 300.f / float(swags);
        for (int k = 0; k < swags; ++k) {
            const float x = w * (float(k) + 0.5f);
            // Positive angles give the lower part of a circle centred above the picture. For a
            // width of 100 each swag dips to 30, and its ends lie about 49.5 either side near the
            // top edge, so neighbours almost meet.
            arc_light(c, x, -w * 0.25f, w * 0.55f, 0.45f, kPi - 0.45f, p.b, 0.8f, 1.6f, 4);
        }
        laser(c, 0, 3, 300, 3, p.b, 0.6f, 3);
    }
}

// A circle dance of six in 6/8 (two strong steps), two rings turning against each other, or a
// garland of steps in threes; bunting over it.
void folk(Pen& p) {
    Canvas& c = p.c;
    const float rot = p.u(0, kPi / 3);
    if (p.layout == 0) {
        const float cx = p.u(130, 170), cy = 120, r = p.u(66, 78);
        for (int k = 0; k < 6; ++k) {
            const float a = rot + k * kPi / 3;
            // Trimming 0.2 radians at both ends keeps the arc off the dancers: at the smallest
            // radius of 66 that is about 13, more than the largest dot's 11.
            arc_light(c, cx, cy, r, a + 0.2f, a + kPi / 3 - 0.2f, p.a, 0.6f, 1.2f, 4);
            // Dancers 0 and 3 are the large ones, so the two strong steps stand opposite each
            // other.
            dot(c, cx + r * std::cos(a), cy + r * std::sin(a), k % 3 == 0 ? 11.f : 7.f,
                k % 3 == 0 ? mix(p.a, pal::white, 0.4f) : p.a);
        }
        const std::vector<float> flame = {cx,      cy - 30, cx + 13, cy + 4,  cx + 8,
                                          cy + 16, cx - 8,  cy + 16, cx - 13, cy + 4};
        glow(c, rounded(sdf::polygon(flame), 3), bbox(flame), p.b, 1.f, 0.5f, 8.f);
    } else if (p.layout == 1) {
        const float cx = 150, cy = 120;
        for (int ring_i = 0; ring_i < 2; ++ring_i) {
            // The outer ring is turned by half a step, which puts its dancers between those of the
            // inner ring.
            const float r = ring_i ? 92.f : 44.f, off = rot + (ring_i ? kPi / 6 : 0), dir = ring_i ? -1.f : 1.f;
            const Color col = ring_i ? p.a : p.b;
            for (int k = 0; k < 6; ++k) {
                const float a = off + k * kPi / 3;
                arc_light(c, cx, cy, r, a - dir * 0.5f, a, col, 0.35f, 2.f, 4);
                dot(c, cx + r * std::cos(a), cy + r * std::sin(a), k % 3 == 0 ? 9.f : 6.f, col);
            }
        }
        dot(c, cx, cy, 6, p.d);
    } else {
        const float amp = p.u(16, 26), ph = p.u(0, 6.28f);
        for (int k = 0; k < 12; ++k) {
            // The twelve steps form two groups of six, with a gap of 34 rather than 24 between
            // them. Six steps of 24 make 144, the length given to the wave traced below.
            const float x = 20 + 24 * float(k) + (k >= 6 ? 10 : 0), y = 172 + amp * std::sin(k * kPi / 3 + ph);
            dot(c, x, y, k % 3 == 0 ? 8.f : 5.f, k % 3 == 0 ? mix(p.a, pal::white, 0.4f) : p.a);
        }
        trace(c, wave(10, 290, 172, amp, 144, ph + kPi / 2), p.a, 0.2f, 3.f, 1.f);
        const float sx = p.u(90, 210), sy = 80;
        for (int k = 0; k < 6; ++k) {
            const float a = rot + k * kPi / 3;
            dot(c, sx + 38 * std::cos(a), sy + 38 * std::sin(a), k % 3 == 0 ? 7.f : 5.f, k % 3 == 0 ? p.b : p.d);
        }
        ring(c, sx, sy, 38, p.d, 0.3f, 0.8f, 3);
    }
    if (p.alt) {
        std::vector<float> line;
        for (int k = 0; k <= 10; ++k) {
            // The remainder restarts the sag every five points, so the line is pinned at 0, 150
            // and 300 and hangs in two bows, about 9.5 deep at the points next to the middle.
            const float x = 30.f * k, y = 10 + 10 * std::sin(kPi * float(k % 5) / 5);
            line.insert(line.end(), {x, y});
            // A flag needs the next point as well, so the last point has none. Each is inset by 4
            // at both ends and hangs 16 below the middle of its stretch.
            if (k < 10) {
                const float nx = 30.f * (k + 1), ny = 10 + 10 * std::sin(kPi * float((k + 1) % 5) / 5);
                const std::vector<float> flag = {x + 4, y + 1, nx - 4, ny + 1, (x + nx) / 2, (y + ny) / 2 + 16};
                glow(c, sdf::polygon(flag), bbox(flag), k % 2 ? p.b : p.d, 0.9f, 0.3f, 3.f);
            }
        }
        trace(c, line, pal::white, 0.3f, 2.f, 0.8f);
    }
}

// Rows of chevrons marching, banners on poles, or a snare drum with crossed sticks; drum
// chevrons along the bottom.
void march(Pen& p) {
    Canvas& c = p.c;
    auto chev = [&](float x, float y, float s, float angle, Color col, float k) {
        // The outline is built once and used for fill, glow and bounds, so they agree. `k` dims
        // only the glow.
        const std::vector<float> v = chevron(x, y, 14 * s, 34 * s, 6 * s, angle);
        fill(c, sdf::polygon(v), bbox(v), col, 0.85f);
        glow(c, sdf::polygon(v), bbox(v), col, 0.6f * k, 0.3f * k, 4.f);
    };
    if (p.layout == 0) {
        const int cols = p.pick(4, 6);
        const Color row_col[3] = {p.a, p.a, p.b};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < cols; ++i) {
                // Columns are centred on 150 and share a width of 240 whatever their count. Four
                // of them stand 60 apart, and alternate rows shift 12 left or right to stagger the
                // ranks.
                const float x = 150 + (float(i) - (cols - 1) / 2.f) * (240.f / cols) + (r % 2 ? 12 : -12);
                chev(x, 60 + 58.f * r, 1.3f, -kPi / 2, r == 0 ? mix(p.a, pal::white, 0.3f) : row_col[r],
                     1.f - 0.2f * r);
            }
    } else if (p.layout == 1) {
        const int n = p.pick(4, 5);
        for (int k = 0; k < n; ++k) {
            // Flags hang to the right of their poles, so the poles are moved 18 left to keep the
            // whole row near the middle. The poles rise towards the centre: five of them have tops
            // at 88, 64, 40, 64 and 88.
            const float x = 40 + 220.f * float(k) / float(n - 1) - 18,
                        top = 40 + 12.f * std::abs(k - (n - 1) / 2.f) * 2;
            laser(c, x, top - 6, x, 200, pal::white, 0.4f, 2);
            dot(c, x, top - 8, 3, pal::white);
            const Color col = k == n / 2 ? p.b : p.a;
            // The bottom middle point is 12 higher than the corners, which cuts the swallowtail.
            const std::vector<float> flag = {x + 2,    top,    x + 40,   top,   x + 40,
                                             top + 56, x + 21, top + 44, x + 2, top + 56};
            fill(c, sdf::polygon(flag), bbox(flag), mix(pal::ground1, col, 0.4f), 0.9f);
            glow(c, sdf::outline(sdf::polygon(flag), 1.2f), bbox(flag), col, 1.3f, 0.45f, 4.f);
            chev(x + 21, top + 22, 0.6f, -kPi / 2, pal::white, 0.7f);
        }
    } else {
        const float cx = p.u(130, 170), cy = 150, hw = 70, hh = 36;
        fill(c, sdf::box(cx, cy, hw, hh, 4), around(cx, cy, hw + 4), mix(pal::ground1, p.a, 0.25f), 0.95f);
        glow(c, sdf::outline(sdf::box(cx, cy, hw, hh, 4), 1.3f), around(cx, cy, hw + 4), p.a, 1.4f, 0.5f, 5.f);
        glow(c, ellipse_ring(cx, cy - hh, hw, 12, 1.4f), around(cx, cy - hh, hw + 2), pal::white, 1.3f, 0.5f, 5.f);
        std::vector<float> zig;
        // Even points lie near the top rim and odd ones near the bottom. Eight steps is an even
        // number, so the lacing begins and ends at the top.
        for (int k = 0; k <= 8; ++k)
            zig.insert(zig.end(), {cx - hw + 2 * hw * float(k) / 8, k % 2 ? cy + hh - 6 : cy - hh + 8});
        trace(c, zig, p.a, 0.7f, 3.f);
        for (int s : {-1, 1}) {
            // `s` mirrors the sticks about the middle. Each starts on one side and ends 20 past
            // the centre on the other, so they cross, and the tips stop at 100, just above the
            // rim's highest point at 102.
            const float x0 = cx - 62.f * s, y0 = 36, x1 = cx + 20.f * s, y1 = cy - hh - 14;
            laser(c, x0, y0, x1, y1, p.b, 0.9f, 3);
            dot(c, x1, y1, 4, pal::white);
        }
    }
    if (p.alt)
        for (int i = 0; i < 7; ++i) chev(24 + 42.f * i, 222, 0.55f, 0, p.d, 0.8f);
    else if (p.layout != 1)
        laser(c, 20, 224, 280, 224, p.d, 0.4f, 3);
}

}  // namespace content::art::motif
