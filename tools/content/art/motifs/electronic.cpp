// The pictures of the electronic styles: synthwave, drum and bass, trance, hardstyle, future bass
// and ambient.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/look.h"
#include "motifs.h"
#include "pen.h"
#include "shapes.h"

namespace content::art::motif {
// A sun with stripes over a perspective grid, a wireframe ridge beside it or a road to it; a
// skyline in front of the sun.
void synthwave(Pen& p) {
    Canvas& c = p.c;
    // The horizon's height. p.u and p.pick take their values from the pen's one generator, so
    // adding, dropping or moving a draw changes the choices made after it.
    const float hz = p.u(148, 172);
    const float sx = p.layout == 1 ? p.u(85, 105) : 150, r = p.layout == 2 ? p.u(78, 90) : p.u(50, 66);
    // Layout 2 sets a big sun's centre just above the horizon, so about half of it shows.
    // Elsewhere the centre is 0.55 r up: with hz 160 and r 60 it sits at 127, and the disc would
    // reach down to 187.
    const float sy = p.layout == 2 ? hz - 8 : hz - r * 0.55f;
    // The box is given by its centre and half sizes, so it spans hz to hz + 120 and cuts off
    // whatever part of the disc hangs below the horizon.
    const Sdf sun = sdf::subtract(sdf::circle(sx, sy, r), sdf::box(sx, hz + 60, r + 10, 60));
    glow(c, sun, around(sx, sy, r), p.a, 0.9f, 0.4f, 12.f);
    // Takes away the half above the centre as well, so the third colour is added to the lower part
    // of the sun alone.
    glow(c, sdf::subtract(sun, sdf::box(sx, sy - r, r + 2, r)), around(sx, sy, r), p.d, 0.45f, 0.f, 12.f);
    const int stripes = p.pick(3, 6);
    for (int i = 0; i < stripes; ++i) {
        // The stripes start 15% of the way from the centre to the horizon and thicken downwards.
        // With three of them the fractions are 0.15, 0.43 and 0.72, the half heights 1.5, 2.7 and
        // 3.9.
        const float y = sy + (hz - sy) * (0.15f + 0.85f * float(i) / float(stripes)), hgt = 1.5f + i * 1.2f;
        // Painted in the ground colour at full strength, and after the sun's light, so that the
        // bars read as gaps in it.
        fill(c, sdf::box(sx, y, r + 4, hgt), around(sx, y, r + 4), pal::ground0, 1.f);
    }
    if (p.alt) {
        // Towers standing against the sun.
        for (float x = sx - r - 30; x < sx + r + 30;) {
            // w is half the tower's width but h its whole height; x is its left edge, hence the
            // centre at x + w and the advance by 2 * w plus a gap.
            const float w = p.u(7, 14), h = p.u(14, 52);
            const Sdf tower = sdf::box(x + w, hz - h / 2, w, h / 2);
            // The body goes down first to block the sun; its lit outline then stays visible on
            // top.
            fill(c, tower, around(x + w, hz - h / 2, std::max(w, h / 2)), pal::ground1, 1.f);
            glow(c, sdf::outline(tower, 0.6f), around(x + w, hz - h / 2, std::max(w, h / 2)), p.d, 0.9f, 0.2f, 2.f);
            x += 2 * w + p.u(1, 6);
        }
    }
    if (p.layout == 1) {
        std::vector<float> ridge = {150, hz};
        // Peaks 18 to 60 above the horizon at uneven distances. The list holds x and y in turn, as
        // the polygon, bbox and trace expect.
        for (float x = 168; x < 300; x += p.u(18, 30)) ridge.insert(ridge.end(), {x, hz - p.u(18, 60)});
        ridge.insert(ridge.end(), {300, hz - 20, 300, hz});
        fill(c, sdf::polygon(ridge), bbox(ridge), pal::ground1, 1.f);
        // Drops the last corner (300, hz), which was needed to close the filled area. trace draws
        // an open line, so the light follows the peaks without running down the right edge or back
        // along the base.
        ridge.resize(ridge.size() - 2);
        trace(c, ridge, p.d, 0.6f, 3.f);
    }
    // The x at which the floor lines and the road converge on the horizon.
    const float vx = p.layout == 1 ? sx + 30 : 150;
    if (p.layout == 2) {
        laser(c, vx - 6, hz, 20, kBottom, p.b, 0.6f, 3);
        laser(c, vx + 6, hz, 280, kBottom, p.b, 0.6f, 3);
        for (int k = 0; k < 5; ++k) {
            // The dashes of the centre line, spaced by a power so that they lengthen towards the
            // viewer: the first covers 0 to 0.025 of the depth, the last 0.70 to 0.84.
            const float t0 = std::pow(float(k) / 5, 1.6f), t1 = std::pow((float(k) + 0.5f) / 5, 1.6f);
            laser(c, vx, hz + (kBottom - hz) * t0, vx, hz + (kBottom - hz) * t1, pal::white, 0.35f, 2);
        }
        for (int k = 1; k < 6; ++k) {
            // k starts at 1 because 0 would fall on the horizon itself; the power again widens the
            // spacing towards the bottom.
            const float y = hz + (kBottom - hz) * std::pow(float(k) / 6, 1.8f);
            laser(c, 0, y, 300, y, p.b, 0.18f, 2);
        }
    } else {
        const int n = p.pick(5, 8);
        // The lines leave the horizon 7 apart and arrive 360 / n apart, 60 for n = 6. The
        // outermost end 360 from the vanishing point, past the picture's sides, so the floor fills
        // the width.
        for (int i = -n; i <= n; ++i) laser(c, vx + 7.f * i, hz, vx + (300.f / n) * i * 1.2f, kBottom, p.b, 0.35f, 2);
        for (int k = 0; k < 5; ++k) {
            // Square spacing for depth: with the horizon at 154 the first four lines lie 3, 8, 23
            // and 48 below it.
            const float y = hz + 3 + k * k * (kBottom - hz) / 16.f;
            laser(c, 0, y, 300, y, p.b, 0.35f, 2);
        }
    }
    // In layout 2 this limit is 2 above the top of the sun. It can't fall below 148 - 90 - 10 =
    // 48, so it stays clear of the 10 at which stars() begins its range.
    if (p.layout != 1) stars(c, p.rng, p.pick(5, 10), hz - r - 10, p.b);
}

// Prism shards bursting out, a beam fanned out by a prism, or a tunnel of rushing frames; a
// rolling sub-bass under them.
void dnb(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const float cx = p.u(100, 200), cy = p.u(95, 140);
        const int n = p.pick(10, 15);
        for (int i = 0; i < n; ++i) {
            // Each shard may stray 0.3 of its sector to either side, so the axes of neighbours
            // keep at least 0.4 of a sector between them.
            const float a = 2 * kPi * (float(i) + p.u(-0.3f, 0.3f)) / float(n), r0 = p.u(18, 36), r1 = p.u(90, 160),
                        w = p.u(0.08f, 0.16f);
            // The point is at r0, near the centre, and the broad end at r1, opened by w to both
            // sides.
            const std::vector<float> tri = {cx + r0 * std::cos(a),     cy + r0 * std::sin(a),
                                            cx + r1 * std::cos(a - w), cy + r1 * std::sin(a - w),
                                            cx + r1 * std::cos(a + w), cy + r1 * std::sin(a + w)};
            // The fifth-shard test comes first, so shard 14, which passes both tests, takes p.d.
            glow(c, sdf::polygon(tri), bbox(tri), i % 5 == 4 ? p.d : i % 3 == 2 ? p.b : p.a, 0.6f, 0.25f, 6.f);
        }
        dot(c, cx, cy, 6, pal::white, 1.2f);
    } else if (p.layout == 1) {
        const float cx = 130, cy = p.u(100, 125), s = p.u(46, 56);
        // The fan and its rays start a little inside the prism: for s = 50 at 22.5 from its
        // centre, while the right face is at about 28.9 there. The prism has to be painted after
        // them to cover these starts.
        const float ox = cx + s * 0.45f;
        const std::vector<float> fan = {ox, cy, 300, cy - 95, 300, cy + 95};
        glow(c, sdf::polygon(fan), bbox(fan), p.a, 0.28f, 0.1f, 8.f);
        const int rays = p.pick(5, 7);
        for (int k = 0; k < rays; ++k) {
            // Spreads the rays evenly from 90 above to 90 below, just within the fan's 95. There
            // must be at least two rays, or this divides by zero.
            const float t = float(k) / float(rays - 1);
            laser(c, ox, cy, 300, cy - 90 + 180 * t, k % 3 == 1 ? p.b : p.a, 0.7f, 4);
        }
        // The turn by -kPi / 2 puts the first corner at the top, since y points down.
        const std::vector<float> tri = ngon(cx, cy, s, 3, -kPi / 2);
        fill(c, sdf::polygon(tri), bbox(tri), mix(pal::ground1, p.a, 0.35f), 0.95f);
        glow(c, sdf::outline(sdf::polygon(tri), 1.5f), bbox(tri), pal::white, 1.4f, 0.5f, 5.f);
        laser(c, 0, cy + 46, cx - s * 0.45f, cy, pal::white, 0.9f, 4);
        for (int i = 0; i < 6; ++i) {
            const float x = p.u(20, 90), y = p.u(20, 120), l = p.u(10, 22);
            const std::vector<float> sh = {x, y, x + l, y - 3, x + l * 0.7f, y + 4};
            glow(c, sdf::polygon(sh), bbox(sh), i % 2 ? p.d : p.a, 0.7f, 0.3f, 4.f);
        }
    } else {
        const float cx = p.u(120, 180), cy = p.u(100, 130), turn = p.u(0.12f, 0.25f);
        for (int k = 0; k < 7; ++k) {
            // Each frame is 1.45 times the one before, from 14 to about 130, which gives the depth
            // of the tunnel; the turn grows with k, so the frames twist as they come nearer.
            const float r = 14 * std::pow(1.45f, float(k));
            const std::vector<float> sq = ngon(cx, cy, r, 4, kPi / 4 + turn * k);
            glow(c, sdf::outline(sdf::polygon(sq), 1.2f + 0.2f * k), bbox(sq), k % 3 == 2 ? p.b : p.a, 1.3f, 0.45f,
                 4.f);
        }
        for (int i = 0; i < 10; ++i) {
            // Streaks along the radius: both ends share the angle a, and starting 30 or more out
            // leaves the middle clear for the dot.
            const float a = p.u(0, 2 * kPi), r0 = p.u(30, 60), r1 = r0 + p.u(40, 90);
            laser(c, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a), cy + r1 * std::sin(a),
                  i % 2 ? p.d : pal::white, 0.45f, 3);
        }
        dot(c, cx, cy, 5, pal::white);
    }
    // The line swings between 205 and 223, above kBottom at 234.
    if (p.alt) trace(c, wave(0, 300, 214, 9, p.u(110, 160), p.u(0, 6.28f)), p.d, 0.8f, 6.f, 2.6f);
}

// Aurora curtains through a gate, rays over a climbing arpeggio, or ribbons rising to a sun; a
// horizon of stars.
void trance(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const int n = p.pick(4, 6);
        for (int k = 0; k < n; ++k) {
            // The curtains' base lines run evenly from y 50 to y 160.
            const float ph = p.u(0, 6.28f), amp = p.u(10, 28), base = 50.f + 110.f * float(k) / float(n - 1);
            const float f = p.u(30, 50);
            const Color col = mix(p.a, p.b, 0.5f * float(k) / float(n - 1));
            c.light_field([=](float x, float y) {
                const float yc = base + amp * std::sin(x / f + ph), d = y - yc;
                // d is positive below the curve. There the light fades slowly, to 37% after 30
                // units, while above it is almost gone after 5, which makes the sharp upper hem of
                // a curtain.
                const float below = d > 0 ? std::exp(-d / 30) : std::exp(-d * d / 6);
                // light_field is given no box here, so this test is what keeps the curtains off
                // the title strip.
                return col * (0.24f * below * (y < kBottom ? 1.f : 0.f));
            });
        }
        const float gx = p.u(110, 190), hw = p.u(34, 46), top = p.u(70, 100);
        laser(c, gx - hw, kBottom, gx - hw, top, pal::white, 0.7f, 4);
        laser(c, gx + hw, kBottom, gx + hw, top, pal::white, 0.7f, 4);
        // With y pointing down, the angles from kPi to 2 * kPi are the upper half of the circle,
        // and the arc's ends meet the tops of the two posts.
        arc_light(c, gx, top, hw, kPi, 2 * kPi, pal::white, 0.8f);
    } else if (p.layout == 1) {
        const float sx = p.u(70, 230), sy = p.u(30, 60);
        const int n = p.pick(9, 13);
        for (int i = 0; i < n; ++i) {
            // The rays fan downwards between 0.12 and 0.88 of a half turn, each 0.035 radians to
            // either side of its axis.
            const float a = kPi * (0.12f + 0.76f * float(i) / float(n - 1)), w = 0.035f;
            const float ax = sx + 320 * std::cos(a - w), ay = sy + 320 * std::sin(a - w);
            const std::vector<float> tri = {sx, sy, ax, ay, sx + 320 * std::cos(a + w), sy + 320 * std::sin(a + w)};
            // The rays are 320 long and can run out of the picture, so the box given is the
            // picture's area above the title rather than the triangle's own.
            glow(c, sdf::polygon(tri), {0, 0, 300, kBottom}, i % 3 == 1 ? p.b : p.a, 0.18f, 0.08f, 6.f);
        }
        dot(c, sx, sy, 8, pal::white, 1.3f);
        // k / 4 is a whole-number division: the notes climb 215, 203, 191, 179, then start again
        // 20 higher at 195, 183, 171, 159.
        for (int k = 0; k < 8; ++k) dot(c, 30 + 34.f * k, 215 - 12.f * (k % 4) - 20.f * (k / 4), 4.5f, p.d);
    } else {
        for (int k = 0; k < 3; ++k) {
            const float y0 = 200 - 30.f * k, per = p.u(160, 260), ph = p.u(0, 6.28f);
            std::vector<float> v;
            // The slope lifts a ribbon by 135 over the width, so the lowest goes from about 200 to
            // about 65, with a swing of 22 around that.
            for (float x = 0; x <= 300; x += 4)
                v.insert(v.end(), {x, y0 - 0.45f * x + 22 * std::sin(2 * kPi * x / per + ph)});
            trace(c, v, k == 1 ? p.b : p.a, 0.7f, 7.f, 2.f);
        }
        const float rx = p.u(90, 210);
        ring(c, rx, 60, 30, pal::white, 0.9f, 1.5f, 8);
        dot(c, rx, 60, 12, p.d, 0.8f);
    }
    if (p.alt) {
        // The stars get a generator of their own, seeded by one draw, so their number doesn't
        // affect how far p.rng moves on.
        Rng r(p.rng.next());
        stars(c, r, 14, 60, p.d);
        laser(c, 0, 226, 300, 226, p.d, 0.4f, 4);
    }
}

// Hard-edged chevrons pulsing forward or upward, or a diamond kick with shock lines; a reverse
// bass's saw along the top.
void hardstyle(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0 || p.layout == 1) {
        const bool up = p.layout == 1;
        const int n = p.pick(4, 6);
        const float cy = up ? 118 : p.u(105, 130);
        // The rings sit around the first chevron's place, x = 60, with radii 30, 58 and 86, fading
        // outwards.
        if (!up)
            for (int k = 0; k < 3; ++k) ring(c, 60, cy, 30.f + 28 * k, p.d, 0.45f - 0.1f * k, 1.2f, 4);
        for (int k = 0; k < n; ++k) {
            // t runs from 0 at the first chevron to 1 at the leading one; size, whiteness and
            // light grow with it, which gives the direction of the pulse.
            const float t = float(k) / float(n - 1), s = 0.7f + 0.5f * t;
            const float x = up ? 150 : 60 + 200 * t, y = up ? 205 - 180 * t : cy;
            const std::vector<float> ch = chevron(x, y, 34 * s, 80 * s, 10 * s, up ? -kPi / 2 : 0);
            const Color col = mix(p.a, mix(p.a, pal::white, 0.5f), t);
            fill(c, sdf::polygon(ch), bbox(ch), col, 0.85f);
            glow(c, sdf::polygon(ch), bbox(ch), col, 0.6f + 0.8f * t, 0.35f + 0.3f * t, 6.f);
        }
        if (up) {
            std::vector<float> sq = {10, 222};
            // A square wave of period 40: up at x, along 20, down, along 20. The seventh period
            // ends exactly at 290.
            for (float x = 10; x < 290; x += 40) sq.insert(sq.end(), {x, 206, x + 20, 206, x + 20, 222, x + 40, 222});
            trace(c, sq, p.b, 0.5f, 3.f);
        }
    } else {
        const float cx = 150, cy = 112;
        for (int k = 0; k < 4; ++k) {
            const std::vector<float> dm = ngon(cx, cy, 22.f + 22 * k, 4, -kPi / 2);
            glow(c, sdf::outline(sdf::polygon(dm), 2.5f - 0.4f * k), bbox(dm), k == 2 ? p.b : p.a, 1.4f, 0.5f, 5.f);
        }
        // The pulse thrown out to both sides.
        const float reach = p.u(104, 112);
        for (int side : {-1, 1})
            for (int k = 0; k < 2; ++k) {
                const std::vector<float> ch =
                    chevron(cx + side * (reach + 16.f * k), cy, 14, 34 - 6.f * k, 6, side > 0 ? 0 : kPi);
                glow(c, sdf::polygon(ch), bbox(ch), p.d, 1.3f - 0.4f * k, 0.5f, 5.f);
            }
        dot(c, cx, cy, 8, pal::white, 1.2f);
        std::vector<float> saw;
        // The next tooth begins at the same x as this one ends, 16 lower, which makes the upright
        // edge of the saw.
        for (float x = 10; x < 290; x += 35) saw.insert(saw.end(), {x, 226, x + 35, 210});
        trace(c, saw, p.b, 0.4f, 3.f);
    }
    if (p.alt) {
        std::vector<float> saw;
        // The ramp falls from 12 to 26 and then jumps back up, the mirror of the bottom saw. The
        // next tooth repeats the last point; polyline() copes with such a segment of no length.
        for (float x = 0; x < 300; x += 25) saw.insert(saw.end(), {x, 12, x + 25, 26, x + 25, 12});
        trace(c, saw, p.d, 0.7f, 3.f);
    }
}

// Soft supersaw waves under a hexagon, a honeycomb over a wobble, or a wobbling ring; sparkles.
void future_bass(Pen& p) {
    Canvas& c = p.c;
    auto hexagon = [&](float x, float y, float r, Color col, float k, float fill_a) {
        // Rounding by 5 grows the shape by 5, so the polygon is built 5 smaller and the corners
        // end at r, within around(x, y, r). r must stay above 5.
        const Sdf h = rounded(sdf::polygon(ngon(x, y, r - 5, 6, kPi / 6)), 5);
        if (fill_a > 0) glow(c, h, around(x, y, r), col, fill_a, 0.f, 4.f);
        glow(c, sdf::outline(h, 1.4f), around(x, y, r), col, 1.5f * k, 0.6f * k, 7.f);
    };
    if (p.layout == 0) {
        const int n = p.pick(5, 7);
        const float per = p.u(120, 170);
        // Each wave lies 4 lower, with a period 3% longer and a later phase, so the lines drift
        // apart across the picture instead of running parallel.
        for (int k = 0; k < n; ++k)
            trace(c, wave(0, 300, 170 + 4.f * k, 22, per * (1 + 0.03f * k), 0.25f * k),
                  mix(p.a, p.b, 0.5f * float(k) / float(n)), 0.35f, 8.f, 1.5f);
        const float hx = p.u(120, 180), hr = p.u(46, 58);
        hexagon(hx, 88, hr, p.a, 1.f, 0.15f);
        hexagon(hx, 88, hr * 0.6f, pal::white, 0.8f, 0.f);
    } else if (p.layout == 1) {
        const float cx = p.u(120, 180), cy = 100, r = 30;
        const float dirs[7][2] = {{0, 0},  {1, 0},           {0.5f, 0.866f}, {-0.5f, 0.866f},
                                  {-1, 0}, {-0.5f, -0.866f}, {0.5f, -0.866f}};
        // Entry 0 is the centre cell, so drawing from 1 to 6 leaves a gap among the neighbours and
        // the white middle is kept.
        const int skip = p.pick(1, 6);
        for (int k = 0; k < 7; ++k) {
            if (k == skip) continue;
            // The table's second number is used for x and its first for y; {1, 0} therefore lands
            // 54 below the centre.
            const float x = cx + dirs[k][1] * r * 1.8f, y = cy + dirs[k][0] * r * 1.8f;
            hexagon(x, y, r - 2, k == 0 ? pal::white : k % 3 == 1 ? p.b : p.a, k == 0 ? 1.2f : 0.8f, 0.14f);
        }
        std::vector<float> wob;
        // The second sine is an envelope: zero at both edges, full in the middle, so the wobble
        // swells to 14 and dies away again.
        for (float x = 0; x <= 300; x += 3)
            wob.insert(wob.end(), {x, 212 + 14 * std::sin(x / 9) * std::sin(x / 300 * kPi)});
        trace(c, wob, p.d, 0.5f, 5.f, 1.4f);
    } else {
        // lobes has to be a whole number, or the outline wouldn't meet itself where atan2 jumps
        // from kPi to -kPi.
        const float cx = p.u(130, 170), cy = 115, lobes = float(p.pick(4, 6)), ph = p.u(0, 6.28f);
        for (int k = 0; k < 3; ++k) {
            const float r = 70.f + 6 * k, a = 8.f - 2 * k, off = ph + 0.3f * k;
            const Color col = k == 2 ? p.b : p.a;
            glow(
                c,
                [=](float x, float y) {
                    const float th = std::atan2(y - cy, x - cx);
                    // The gap to the wavy radius measured along the ray from the centre, less a
                    // half width of 1.4. It is near enough to a true distance because the waves
                    // are shallow.
                    return std::abs(std::hypot(x - cx, y - cy) - (r + a * std::sin(lobes * th + off))) - 1.4f;
                },
                around(cx, cy, r + a + 2), col, 1.2f, 0.5f, 6.f);
        }
        hexagon(cx, cy, 28, pal::white, 0.8f, 0.1f);
        for (int i = 0; i < 6; ++i) hexagon(p.u(20, 280), p.u(20, 220), p.u(7, 11), i % 2 ? p.a : p.d, 0.6f, 0.2f);
    }
    if (p.alt)
        for (int i = 0; i < 7; ++i) sparkle(c, p.u(16, 284), p.u(14, 130), p.u(5, 9), p.d);
}

// A slow horizon with sparse stars, a moon over its reflection, or wide ripples on still water; a
// planet's rim across the sky.
void ambient(Pen& p) {
    Canvas& c = p.c;
    if (p.alt) {
        const float px = p.u(40, 260);
        // The centre is far above the picture, so just the lowest part of the circle shows,
        // reaching y = 40 at px. The boxes are written out because one around the whole circle
        // would be 1120 wide.
        glow(c, sdf::ring(px, -520, 560, 1.f), {0, 0, 300, 80}, p.b, 1.f, 0.45f, 6.f);
        glow(c, sdf::circle(px, -520, 560), {0, 0, 300, 60}, p.b, 0.08f, 0.f, 4.f);
    }
    if (p.layout == 0) {
        const float hz = p.u(165, 195), gx = p.u(70, 230);
        c.light_field([=](float x, float y) {
            if (y >= kBottom) return Color{0, 0, 0};
            const float dx = x - gx, dy = y - hz;
            // A thin line of light along the horizon, 1.4 strong at gx and falling to 0.5 far from
            // it.
            const float band =
                std::exp(-dy * dy / (2 * 2.5f * 2.5f)) * (0.5f + 0.9f * std::exp(-dx * dx / (2 * 90.f * 90.f)));
            // Weighting dy by 2.5 flattens the glow into an ellipse; below the horizon it is cut
            // to 35%, like a dim reflection.
            const float sun = std::exp(-(dx * dx + dy * dy * 2.5f) / (2 * 55.f * 55.f));
            return p.a * (0.9f * band + 0.7f * sun * (y < hz ? 1.f : 0.35f));
        });
        dot(c, gx, hz - 4, 5, pal::white, 1.f);
        Rng r(p.rng.next());
        stars(c, r, p.pick(10, 16), hz - 40, p.d);
    } else if (p.layout == 1) {
        // With the planet's rim reaching down to 40 the moon is set lower: its top is then at 58
        // or below, while the usual range could put it at 34.
        const float hz = p.u(140, 165), mx = p.u(70, 230), my = p.alt ? p.u(84, 96) : p.u(60, 80);
        fill(c, sdf::circle(mx, my, 26), around(mx, my, 26), mix(pal::ground1, p.a, 0.35f), 1.f);
        glow(c, sdf::circle(mx, my, 26), around(mx, my, 26), p.a, 0.3f, 0.45f, 16.f);
        ring(c, mx, my, 26, pal::white, 0.7f, 1.f, 6);
        laser(c, 0, hz, 300, hz, p.a, 0.45f, 4);
        for (int k = 0; k < 7; ++k) {
            // The reflection's bars narrow from a half width of about 26 to about 11 and fade with
            // depth, each varied by up to 3 so that the edge looks broken.
            const float y = hz + 10 + 10.f * k, w = 26.f - 2.5f * k + p.u(-3, 3);
            laser(c, mx - w, y, mx + w, y, p.a, 0.45f - 0.04f * k, 2);
        }
        Rng r(p.rng.next());
        stars(c, r, p.pick(8, 13), hz - 20, p.d);
    } else {
        const float hz = p.u(110, 130), cx = p.u(100, 200);
        laser(c, 0, hz, 300, hz, p.a, 0.35f, 5);
        for (int k = 0; k < 4; ++k) {
            // The centres move down 20 per ripple while ry grows 11, so the far edges are 9 apart
            // and the near ones 31, as circles on water look from a low angle.
            const float rx = 40.f + 48 * k, ry = 8.f + 11 * k;
            glow(c, ellipse_ring(cx, hz + 22 + 20 * k, rx, ry, 0.8f), around(cx, hz + 22 + 20 * k, rx + 2),
                 k == 2 ? p.b : p.a, 0.9f - 0.15f * k, 0.3f, 4.f);
        }
        dot(c, cx, p.u(40, 70), 5, pal::white, 1.2f);
        Rng r(p.rng.next());
        stars(c, r, p.pick(6, 10), hz - 20, p.d);
    }
}

}  // namespace content::art::motif
