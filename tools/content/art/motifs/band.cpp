// The pictures of the band styles: the ballad, lo-fi, funk and swing.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/look.h"
#include "motifs.h"
#include "pen.h"
#include "shapes.h"

namespace content::art::motif {
namespace {

// The body keeps the same strength whatever `k` is, since `k` scales only the glow round it. The
// bounds take the larger half-size, so they cover the lantern whether it is tall or wide.
void lantern(Canvas& c, float x, float y, float hw, float hh, float k = 1) {
    c.paint(sdf::box(x, y, hw, hh, hw * 0.45f), hex(0xff9040), 0.9f, around(x, y, std::max(hw, hh) + 2));
    glow(c, sdf::box(x, y, hw, hh, hw * 0.45f), around(x, y, std::max(hw, hh)), hex(0xff7030), 0.4f * k, 0.6f * k,
         16.f);
}

// Soft light of the leading colour over a band of the picture.
void mist(Canvas& c, float y, float height, Color col, float k) {
    // `height` is the spread of a bell curve, not a hard edge: at that distance from `y` about 61%
    // of the light is left, and at twice that distance about 14%.
    const float s2 = 2 * height * height;
    // The lambda copies what it needs, so it doesn't depend on this function's locals. Rows from
    // `kBottom` down get zero light, which stops the curve's tail there.
    c.light_field([=](float, float py) {
        const float d = py - y;
        return py < kBottom ? col * (k * std::exp(-d * d / s2)) : Color{0, 0, 0};
    });
}

}  // namespace

// Lanterns in the rain: scattered, one hanging large over ripples, or afloat under a moon.
void ballad(Pen& p) {
    Canvas& c = p.c;
    const float tilt = p.u(-8, 8);
    for (int i = 0; i < p.pick(34, 50); ++i) {
        const float x = p.u(0, 300), y = p.u(0, 220), l = p.u(10, 26);
        // The sideways drift is scaled by the streak's length, so all the rain falls at one slope.
        // With a tilt of 8, a streak 26 long drifts 8 and one 13 long drifts 4.
        laser(c, x, y, x + tilt * l / 26, y + l, p.a, 0.28f, 1.5f);
    }
    if (p.layout == 0) {
        const int n = p.pick(2, 5);
        float ly = 0;
        for (int k = 0; k < n; ++k) {
            // Each lantern gets the middle of its own slot, then a small jitter. With four of them
            // the slots centre on 37.5, 112.5, 187.5 and 262.5.
            const float x = 300.f * (float(k) + 0.5f) / float(n) + p.u(-10, 10), y = p.u(60, 150), s = p.u(0.7f, 1.1f);
            lantern(c, x, y, 18 * s, 26 * s);
            ly += y / float(n);
        }
        // This needs the finished mean height, so it comes after the loop. Lanterns at 80 and 120
        // give a mean of 100 and put the mist at 160.
        mist(c, ly + 60, 40, p.a, 0.16f);
    } else if (p.layout == 1) {
        const float x = p.u(110, 190);
        mist(c, 205, 26, p.a, 0.18f);
        // The cord stops at 50, just short of the lantern's top at 100 - 46 = 54. The ribs below
        // run from 58 to 142, inside the body's 54 to 146.
        laser(c, x, 0, x, 50, p.b, 0.5f, 2);
        lantern(c, x, 100, 32, 46, 1.3f);
        for (int k = -1; k <= 1; ++k) laser(c, x + 14.f * k, 58, x + 14.f * k, 142, hex(0xb04010), 0.25f, 1.5f);
        // The ripples widen from 30 to 56 to 82 while fading from 1 to 0.75 to 0.5. The bounds of
        // 110 hold the widest with room for its glow.
        for (int k = 0; k < 3; ++k)
            glow(c, ellipse_ring(x, 205, 30.f + 26 * k, 6.f + 4 * k, 1), around(x, 205, 110), p.a, 1.f - 0.25f * k,
                 0.3f, 3.f);
    } else {
        const float mx = p.u(40, 260);
        // Cutting a slightly smaller circle, shifted right and up, out of the disc leaves a
        // crescent that is thickest at the lower left.
        const Sdf moon = sdf::subtract(sdf::circle(mx, 46, 24), sdf::circle(mx + 12, 38, 22));
        glow(c, sdf::circle(mx, 46, 30), around(mx, 46, 30), p.a, 0.f, 0.35f, 22.f);
        glow(c, moon, around(mx, 46, 24), pal::white, 1.1f, 0.4f, 8.f);
        mist(c, 196, 22, p.a, 0.2f);
        laser(c, 0, 170, 300, 170, p.a, 0.45f, 3);
        // The spacing below divides by `n - 1`, so `n` must stay at 2 or more.
        const int n = p.pick(3, 4);
        for (int k = 0; k < n; ++k) {
            // The lowest a lantern can sit is 156, and its half-height of 13 brings its foot to
            // 169, just above the waterline drawn at 170. A larger jitter or lantern would cross
            // that line.
            const float x = 40 + 220.f * float(k) / float(n - 1) + p.u(-12, 12), y = 150 + p.u(-6, 6);
            lantern(c, x, y, 10, 13, 0.8f);
            // The reflection is four strokes going down from 180 to 216, with half-widths of 9, 7,
            // 5 and 3, so it narrows and dims with distance from the lantern.
            for (int j = 0; j < 4; ++j)
                laser(c, x - 9 + j * 2.f, 180 + 12.f * j, x + 9 - j * 2.f, 180 + 12.f * j, hex(0xff7030),
                      0.3f - 0.06f * j, 2);
        }
    }
    if (p.alt) {
        // Petals, or for the moonlit water a second moon's glint: small drifting marks in the second colour.
        for (int i = 0; i < 9; ++i) {
            // Half a turn is enough for the angle, because an ellipse looks the same after turning
            // by `kPi`.
            const float x = p.u(15, 285), y = p.u(15, 200), a = p.u(0, kPi);
            glow(c, ellipse(x, y, 5, 2.2f, a), around(x, y, 6), p.b, 1.f, 0.35f, 3.f);
        }
    }
}

// A tape, a record or a window at night: music to study to. The tape may trail loose, the record
// sit on its sleeve, the window stream with rain.
void lofi(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const float cx = p.u(135, 165), cy = p.u(100, 122);
        const Sdf body = sdf::box(cx, cy, 108, 68, 10);
        fill(c, body, around(cx, cy, 110), mix(pal::ground1, p.a, 0.12f), 0.95f);
        glow(c, sdf::outline(body, 1.3f), around(cx, cy, 110), p.a, 1.5f, 0.5f, 5.f);
        // The label strip ends at `cy - 24` and the window below starts at `cy - 16`, so the two
        // keep a gap of 8.
        glow(c, sdf::box(cx, cy - 38, 90, 14, 4), around(cx, cy - 38, 92), p.a, 0.35f, 0.f, 4.f);
        const Sdf window = sdf::box(cx, cy + 6, 62, 22, 11);
        glow(c, sdf::outline(window, 1.f), around(cx, cy + 6, 64), p.b, 1.2f, 0.4f, 4.f);
        // One angle is drawn for both reels, so their spokes stand alike.
        const float spin = p.u(0, kPi);
        for (int side : {-1, 1}) {
            // A reel reaches 38 + 15 = 53 from the middle, within the window's half-width of 62,
            // and its radius of 15 stays within the half-height of 22.
            const float rx = cx + 38.f * side, ry = cy + 6;
            ring(c, rx, ry, 15, pal::white, 0.9f, 1.3f, 3);
            for (int k = 0; k < 6; ++k) {
                const float a = spin + k * kPi / 3;
                laser(c, rx + 5 * std::cos(a), ry + 5 * std::sin(a), rx + 11 * std::cos(a), ry + 11 * std::sin(a), p.d,
                      0.4f, 2);
            }
        }
        // The points are a flat list of x, y pairs. The foot's lower corners lie at `cy + 68`, on
        // the bottom edge of the shell.
        const std::vector<float> foot = {cx - 62, cy + 68, cx - 50, cy + 48, cx + 50, cy + 48, cx + 62, cy + 68};
        trace(c, foot, p.a, 0.6f, 3.f);
        if (p.alt) {
            // Tape pulled loose, curling down out of the shell.
            std::vector<float> tape;
            // The end is 1.001 because repeated float additions of 0.02 may land a little above 1,
            // and the last point would then be lost. The circular part moves faster than the
            // steady drift, up to 168 against 110 across, so the line doubles back into loops.
            for (float t = 0; t <= 1.001f; t += 0.02f)
                tape.insert(tape.end(),
                            {cx + 30 + 110 * t + 14 * std::sin(t * 12), cy + 48 + 62 * t - 14 * std::cos(t * 12)});
            trace(c, tape, p.b, 0.7f, 3.f, 1.2f);
        }
    } else if (p.layout == 1) {
        const float cx = p.u(120, 150), cy = 120, r = 98;
        // The sleeve must be filled before the record, which then covers its middle. Its offset
        // leaves it showing 18 past the disc on the left, while the disc sticks out 30 on the
        // right.
        if (p.alt) {
            const Sdf sleeve = sdf::box(cx - 24, cy - 14, 92, 92, 4);
            fill(c, sleeve, around(cx - 24, cy - 14, 94), mix(pal::ground1, p.b, 0.3f), 1.f);
            glow(c, sdf::outline(sleeve, 1.f), around(cx - 24, cy - 14, 94), p.b, 1.2f, 0.4f, 4.f);
        }
        fill(c, sdf::circle(cx, cy, r), around(cx, cy, r), hex(0x06040c), 1.f);
        glow(c, sdf::ring(cx, cy, r, 1.2f), around(cx, cy, r), p.a, 1.2f, 0.4f, 5.f);
        // Groove radii run from 40 to 88, between the label's edge at 28 and the rim at 98.
        for (int k = 0; k < 7; ++k)
            glow(c, sdf::ring(cx, cy, 40.f + 8 * k, 0.6f), around(cx, cy, 100), p.a, 0.35f, 0.f, 3.f);
        const float sheen = p.u(-0.6f, 0.6f);
        arc_light(c, cx, cy, 80, -2.3f + sheen, -1.7f + sheen, pal::white, 0.5f, 3, 6);
        fill(c, sdf::circle(cx, cy, 28), around(cx, cy, 28), p.a, 0.85f);
        glow(c, sdf::circle(cx, cy, 28), around(cx, cy, 28), p.a, 0.f, 0.4f, 6.f);
        dot(c, cx, cy, 3, pal::white);
        // The pivot is fixed and only the needle moves with the record. It lands about 67 to 81
        // from the centre, so it rests on the grooves for any draw.
        const float ax = 262, ay = 28, tx = cx + 62 + p.u(-8, 8), ty = cy + 40;
        dot(c, ax, ay, 9, p.d, 0.8f);
        laser(c, ax, ay, ax + 6, ty - 40, p.d, 0.8f, 3);
        laser(c, ax + 6, ty - 40, tx, ty, p.d, 0.8f, 3);
        fill(c, sdf::box(tx, ty, 7, 10, 2), around(tx, ty, 12), p.d, 0.9f);
    } else {
        const float wx = p.u(105, 135), wy = 108, hw = 78, hh = 86;
        const Sdf frame = sdf::box(wx, wy, hw, hh, 8);
        fill(c, frame, around(wx, wy, 90), hex(0x080514), 1.f);
        const float mx = wx + p.u(-30, 40), my = wy - p.u(30, 50);
        glow(c, sdf::subtract(sdf::circle(mx, my, 18), sdf::circle(mx + 9, my - 6, 16)), around(mx, my, 18), pal::white,
             1.1f, 0.5f, 9.f);
        // Six towers 26 apart, each 22 wide, leave gaps of 4. The last one ends at `wx + 77`, just
        // inside the frame's half-width of 78.
        for (int k = 0; k < 6; ++k) {
            const float bx = wx - hw + 14 + 26.f * k, bh = p.u(30, 70);
            fill(c, sdf::box(bx, wy + hh - bh / 2, 11, bh / 2), around(bx, wy + hh - bh / 2, 40),
                 mix(pal::ground1, p.a, 0.2f), 1.f);
            // Taller towers get more rows: a height of 30 gives 2 and a height of 70 gives 5. Rows
            // are 12 apart but counted per 14, which keeps the top light below the roof.
            for (int j = 0; j < int(bh / 14); ++j)
                if (p.pick(0, 2))
                    glow(c, sdf::box(bx + (j % 2 ? 4.f : -4.f), wy + hh - 8 - 12.f * j, 1.6f, 2.2f),
                         around(bx, wy + hh - 8 - 12.f * j, 6), j % 3 ? p.d : hex(0xffb060), 1.f, 0.3f, 3.f);
        }
        if (p.alt)
            for (int i = 0; i < 26; ++i) {
                // A streak starts no lower than `hh - 24` and is at most 14 long, so it ends at
                // least 10 above the bottom of the frame.
                const float x = wx + p.u(-hw + 4, hw - 4), y = wy + p.u(-hh + 4, hh - 24), l = p.u(6, 14);
                laser(c, x, y, x - 1, y + l, p.b, 0.3f, 1.5f);
            }
        // The frame and its bars come after the fills, because the sky's fill has the same outline
        // and the towers stand on the bottom edge, where they would cover it.
        glow(c, sdf::outline(frame, 2.f), around(wx, wy, 90), p.a, 1.4f, 0.5f, 5.f);
        glow(c, sdf::box(wx, wy, 1.5f, hh), around(wx, wy, hh), p.a, 1.2f, 0.3f, 4.f);
        glow(c, sdf::box(wx, wy, hw, 1.5f), around(wx, wy, hw), p.a, 1.2f, 0.3f, 4.f);
        const float ux = wx + hw + 34, uy = 206;
        fill(c, sdf::box(ux, uy, 14, 16, 4), around(ux, uy, 18), p.b, 0.9f);
        ring(c, ux + 16, uy - 2, 6, p.b, 0.8f, 1.5f, 3);
        for (int k = 0; k < 2; ++k) {
            std::vector<float> st;
            // Smaller y is higher up, so the steam is traced upwards, starting 6 above the mug's
            // rim. Adding `k` to the phase keeps the two strands from being copies.
            for (float y = uy - 22; y > uy - 70; y -= 3)
                st.insert(st.end(), {ux - 5 + 10.f * k + 4 * std::sin(y / 7 + k), y});
            trace(c, st, pal::white, 0.3f, 3.f, 1.f);
        }
    }
}

// A sunburst of rounded bars: all round, rising from a horizon, or beside a mirror ball; a
// groove line under it.
void funk(Pen& p) {
    Canvas& c = p.c;
    // Bars sit in the middle of equal slots between `a0` and `a1`, so a full circle has no doubled
    // bar where its ends meet. Even bars are three quarters as long as odd ones, which makes the
    // parity of `n` matter to the callers.
    auto burst = [&](float cx, float cy, int n, float r0, float r1, float a0, float a1, float w) {
        for (int i = 0; i < n; ++i) {
            const float a = a0 + (a1 - a0) * (float(i) + 0.5f) / float(n), r = i % 2 ? r1 : r1 * 0.75f;
            const float ax = cx + r0 * std::cos(a), ay = cy + r0 * std::sin(a), bx = cx + r * std::cos(a),
                        by = cy + r * std::sin(a);
            // A bar can point any way, so its ends are sorted into a proper box. The fill widens
            // it by `w`, the bar's thickness to each side, or the rounded ends would be cut.
            const Box b{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
            const Color col = i % 3 == 2 ? p.b : p.a;
            fill(c, sdf::segment(ax, ay, bx, by, w), {b.x0 - w, b.y0 - w, b.x1 + w, b.y1 + w}, col, 0.9f);
            glow(c, sdf::segment(ax, ay, bx, by, w), b, col, 0.5f, 0.3f, 6.f);
        }
    };
    if (p.layout == 0) {
        const float cx = p.u(135, 165), cy = p.u(106, 118);
        // The count is doubled to keep it even, so short and long bars go on alternating where the
        // circle closes.
        burst(cx, cy, 2 * p.pick(8, 10), 32, 108, 0, 2 * kPi, 6);
        fill(c, sdf::circle(cx, cy, 22), around(cx, cy, 22), p.d, 0.95f);
        dot(c, cx, cy, 10, pal::white, 0.9f);
    } else if (p.layout == 1) {
        const float cx = 150, cy = 186;
        // From `kPi` to `2 * kPi` is the upper half, since y grows downwards. The odd count gives
        // a short bar at both ends, so the sunrise is symmetric.
        burst(cx, cy, 2 * p.pick(5, 7) + 1, 50, 170, kPi, 2 * kPi, 7);
        // The box covers everything from `cy` down, wider than the disc, and leaves a half sun on
        // the horizon.
        fill(c, sdf::subtract(sdf::circle(cx, cy, 40), sdf::box(cx, cy + 30, 50, 30)), around(cx, cy, 40), p.d, 0.95f);
        for (int k = 0; k < 3; ++k) {
            const Color col = k == 0 ? p.a : k == 1 ? p.b : p.d;
            fill(c, sdf::box(150, 196.f + 12 * k, 150, 4, 3), {0, 190.f + 12 * k, 300, 202.f + 12 * k}, col, 0.9f);
        }
    } else {
        const float cx = p.u(90, 110), cy = p.u(100, 125);
        burst(cx, cy, 2 * p.pick(7, 9), 30, 96, 0, 2 * kPi, 5);
        dot(c, cx, cy, 12, p.d);
        const float bx = 232, by = 70, br = 34;
        // The ball is filled after the burst because the two can meet: bars reach about 101 from
        // their centre, and the ball's edge can be as near as about 92.
        fill(c, sdf::circle(bx, by, br), around(bx, by, br), mix(pal::ground1, p.d, 0.2f), 1.f);
        // Tiles are 6 wide on a step of 9, leaving dark seams of 3. The distance test keeps tile
        // centres within 30 of the middle, so they don't hang over the rim.
        for (float y = by - br + 5; y < by + br; y += 9)
            for (float x = bx - br + 5; x < bx + br; x += 9)
                if (std::hypot(x - bx, y - by) < br - 4)
                    glow(c, sdf::box(x, y, 3, 3, 1), around(x, y, 4), (int(x + y) / 9) % 3 ? p.d : pal::white, 0.7f,
                         0.15f, 3.f);
        laser(c, bx, 0, bx, by - br, p.d, 0.4f, 2);
    }
    if (p.alt) {
        // The horizon picture already has stripes where the groove line would run, so it gets
        // sparkles in the sky instead.
        if (p.layout == 1) {
            for (int i = 0; i < 6; ++i) sparkle(c, p.u(20, 280), p.u(14, 70), 7, p.d);
        } else {
            std::vector<float> g;
            // The slow sine swells and shrinks the fast one. The product stays within 1, so the
            // line stays between 214 and 230.
            for (float x = 0; x <= 300; x += 3) g.insert(g.end(), {x, 222 + 8 * std::sin(x / 11) * std::sin(x / 47)});
            trace(c, g, p.d, 0.7f, 4.f, 2.f);
        }
    }
}

// A ride cymbal with brush sweeps, a snare under a brush's swirl over swung notes, or hi-hat and
// ride over a walking bass; swung notes along the bottom.
void swing(Pen& p) {
    Canvas& c = p.c;
    // The height is about a quarter of the width, as for a disc seen nearly from the side. `k`
    // scales each part's strength together, so a dimmer cymbal keeps its balance.
    auto cymbal = [&](float x, float y, float rx, float tilt, Color col, float k) {
        const float ry = rx * 0.26f;
        glow(c, ellipse(x, y, rx, ry, tilt), around(x, y, rx), col, 0.25f * k, 0.f, 4.f);
        glow(c, ellipse_ring(x, y, rx, ry, 1.4f, tilt), around(x, y, rx), col, 1.5f * k, 0.5f * k, 5.f);
        for (float f : {0.7f, 0.45f})
            glow(c, ellipse_ring(x, y, rx * f, ry * f, 0.6f, tilt), around(x, y, rx), col, 0.6f * k, 0.f, 3.f);
        glow(c, ellipse(x, y - 3, rx * 0.16f, ry * 0.45f, tilt), around(x, y, rx * 0.2f), pal::white, 1.2f * k,
             0.4f * k, 4.f);
    };
    auto swung = [&](float y, Color col) {
        float x = 28;
        for (int k = 0; k < 8; ++k) {
            dot(c, x, y, k % 2 ? 3.f : 5.f, col);
            // Gaps alternate 44 and 22, the two-to-one of swung pairs. The dots land at 28, 72,
            // 94, 138, 160, 204, 226 and 270.
            x += k % 2 ? 22.f : 44.f;
        }
    };
    if (p.layout == 0) {
        const float cx = p.u(120, 160), cy = p.u(78, 98), tilt = p.u(-0.22f, 0.22f);
        laser(c, cx, cy, cx, kBottom, p.d, 0.5f, 3);
        cymbal(cx, cy, p.u(92, 110), tilt, p.a, 1.f);
        const float bx = p.u(150, 200), by = 250, a0 = p.u(-2.7f, -2.3f);
        // Each arc starts 0.04 and ends 0.05 further round than the last, so the bristles fan out
        // slightly as the radius grows from 80 to 116.
        for (int k = 0; k < 7; ++k)
            arc_light(c, bx, by, 80.f + 6 * k, a0 + 0.04f * k, a0 + 1.1f + 0.05f * k, p.b, 0.55f, 0.8f, 3);
        if (p.alt) swung(222, p.d);
    } else if (p.layout == 1) {
        const float cx = p.u(130, 170), cy = 110;
        glow(c, sdf::ring(cx, cy, 80, 2), around(cx, cy, 82), p.d, 1.3f, 0.5f, 5.f);
        const float a0 = p.u(0, 2 * kPi);
        for (int k = 0; k < 9; ++k)
            arc_light(c, cx + 10, cy, 20.f + 6.5f * k, a0 + 0.25f * k, a0 + 0.25f * k + 2.2f, k % 3 == 2 ? p.b : p.a,
                      0.5f, 0.9f, 3);
        swung(222, p.b);
        // The extra cymbal goes to the side the snare leaves freer: on the left when the drum is
        // right of the middle, otherwise on the right.
        if (p.alt) cymbal(cx > 150 ? 50 : 250, 34, 40, 0.2f, p.b, 0.8f);
    } else {
        const float tilt = p.u(-0.15f, 0.15f);
        // The hi-hat's two plates are 12 apart and take opposite tilts, so they gape at one side.
        cymbal(88, 58, 58, tilt, p.b, 0.9f);
        cymbal(88, 70, 58, -tilt, p.b, 0.7f);
        cymbal(p.u(200, 220), p.u(110, 130), 74, -tilt * 2, p.a, 1.f);
        std::vector<float> walk;
        float y = p.u(180, 200);
        for (int k = 0; k < 9; ++k) {
            walk.insert(walk.end(), {24 + 31.f * k, y});
            y = std::clamp(y + (p.pick(0, 1) ? 8.f : -8.f), 165.f, 222.f);
        }
        trace(c, walk, p.d, 0.35f, 3.f, 1.f);
        // The list holds x, y pairs, hence the step of two.
        for (std::size_t i = 0; i < walk.size(); i += 2) dot(c, walk[i], walk[i + 1], 4.5f, p.d);
        if (p.alt)
            for (int k = 0; k < 5; ++k) arc_light(c, 40, 250, 70.f + 7 * k, -1.4f, -0.5f, p.a, 0.45f, 0.8f, 3);
    }
}

}  // namespace content::art::motif
