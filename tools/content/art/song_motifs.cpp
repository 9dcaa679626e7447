/*
 * Draws the picture of a song from its style and a seed. picture_style turns a free-form style
 * into a key of the kMotifs table, and seeded_motif uses that key to choose a drawing function,
 * hands it a Pen with colours, composition and random stream, and mirrors the result if asked. The
 * functions layer painted shapes and added light on a 300-pixel-wide canvas, so later calls cover
 * or brighten earlier ones. Random values come from one stream in program order: adding, removing
 * or moving a draw changes whatever is drawn after it.
 */
#include "song_motifs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <vector>

namespace content::art {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBottom = 234;  // the title strip starts below this

// ---- Drawing helpers --------------------------------------------------------------------------

Box around(float x, float y, float r) { return {x - r, y - r, x + r, y + r}; }

Box bbox(const std::vector<float>& xy) {
    // Starts inside out so that the first point sets all four edges. An empty list leaves the box
    // inverted, so callers pass at least one point.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        b.x0 = std::min(b.x0, xy[i]), b.x1 = std::max(b.x1, xy[i]);
        b.y0 = std::min(b.y0, xy[i + 1]), b.y1 = std::max(b.y1, xy[i + 1]);
    }
    return b;
}

// Light limited to the shape's box plus the reach of its halo: every light call of a picture
// without bounds would cost a full pass over the frame.
void glow(Canvas& c, const Sdf& s, Box b, Color col, float core, float halo, float sigma) {
    // The margin grows with the halo: sigma 5 adds 24.5 pixels on each side. Callers therefore
    // pass the box of the bare shape, and small overhangs such as a line's half thickness fit
    // inside the margin.
    const float m = sigma * 4.5f + 2;
    c.light(s, col, core, halo, sigma, {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m});
}

// Paint takes no halo, so 2 pixels around the shape are enough here.
void fill(Canvas& c, const Sdf& s, Box b, Color col, float alpha) {
    c.paint(s, col, alpha, {b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2});
}

// k scales the strength of the light, not its size. The halo follows the radius but never drops
// below 3: radius 10 gives sigma 9, while radius 2 would give 1.8 and gets 3.
void dot(Canvas& c, float x, float y, float r, Color col, float k = 1) {
    glow(c, sdf::circle(x, y, r), around(x, y, r), col, 1.7f * k, 0.6f * k, std::max(3.f, r * 0.9f));
}

void ring(Canvas& c, float x, float y, float r, Color col, float k = 1, float hw = 1.4f, float sigma = 5) {
    glow(c, sdf::ring(x, y, r, hw), around(x, y, r + hw), col, 1.5f * k, 0.5f * k, sigma);
}

// An open polyline of capsules (round joins), as one shape.
Sdf polyline(std::vector<float> xy, float hw) {
    // The returned function owns its points, so it stays valid after the caller's vector is gone.
    // It walks all segments for each pixel it is asked about, so long point lists cost time across
    // the whole box.
    return [xy = std::move(xy), hw](float x, float y) {
        float best = 1e30f;
        for (std::size_t i = 0; i + 3 < xy.size(); i += 2) {
            const float ax = xy[i], ay = xy[i + 1], dx = xy[i + 2] - ax, dy = xy[i + 3] - ay;
            const float px = x - ax, py = y - ay, len2 = dx * dx + dy * dy;
            // Clamping t to the segment's ends is what makes the caps and joins round. Two equal
            // points in a row have no length; t = 0 then treats them as a dot instead of dividing
            // by zero.
            const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
            const float ex = px - dx * t, ey = py - dy * t;
            best = std::min(best, ex * ex + ey * ey);
        }
        // Squared distances are compared in the loop so that one square root at the end is enough.
        // With fewer than two points the result stays huge and nothing shows.
        return std::sqrt(best) - hw;
    };
}

void trace(Canvas& c, const std::vector<float>& xy, Color col, float k = 1, float sigma = 5, float hw = 1.3f) {
    glow(c, polyline(xy, hw), bbox(xy), col, 2.4f * k, 0.8f * k, sigma);
}

// An arc of radius r from angle a0 to a1 (radians; y points down, so angles run clockwise on
// screen), with round caps.
Sdf arc(float cx, float cy, float r, float hw, float a0, float a1) {
    // The angular test uses the middle and half the span, so a0 may be larger than a1; baton
    // relies on this when its sweep is negative. A span of a full turn or more gives a closed
    // ring.
    const float mid = (a0 + a1) / 2, half = std::abs(a1 - a0) / 2;
    const float x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
    const float x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    return [=](float x, float y) {
        // remainder folds the difference into -pi..pi, so an arc may cross the seam where atan2
        // jumps. For an arc from 3 to 4, mid is 3.5; a point at -2.5 differs by -6, which folds to
        // 0.28 and lies inside the half span of 0.5.
        const float a = std::remainder(std::atan2(y - cy, x - cx) - mid, 2 * kPi);
        if (std::abs(a) <= half) return std::abs(std::hypot(x - cx, y - cy) - r) - hw;
        // Beyond the span the nearest part of the arc is one of its two end points, which gives
        // the round caps.
        return std::min(std::hypot(x - x0, y - y0), std::hypot(x - x1, y - y1)) - hw;
    };
}

void arc_light(Canvas& c, float cx, float cy, float r, float a0, float a1, Color col, float k = 1, float hw = 1.4f,
               float sigma = 5) {
    glow(c, arc(cx, cy, r, hw, a0, a1), around(cx, cy, r + hw), col, 1.8f * k, 0.6f * k, sigma);
}

// An ellipse's outline (first-order distance, good for thin bands), turned by `tilt`.
Sdf ellipse_ring(float cx, float cy, float rx, float ry, float hw, float tilt = 0) {
    const float cs = std::cos(tilt), sn = std::sin(tilt);
    return [=](float x, float y) {
        // Turns the point back by the tilt, so the rest can work along the ellipse's own axes.
        const float dx = (x - cx) * cs + (y - cy) * sn, dy = -(x - cx) * sn + (y - cy) * cs;
        const float q = std::hypot(dx / rx, dy / ry);
        // At the centre the gradient below would divide by zero; the smaller radius is the true
        // distance there.
        if (q < 1e-4f) return std::min(rx, ry) - hw;
        const float gx = dx / (rx * rx * q), gy = dy / (ry * ry * q);
        // q is 1 on the outline, and dividing by the length of its gradient turns the difference
        // into pixels. With radii 10 and 5, the point (12, 0) has q 1.2 and gradient 0.1, which
        // gives the distance 2.
        return std::abs(q - 1) / std::max(1e-6f, std::hypot(gx, gy)) - hw;
    };
}

// The filled ellipse (same approximation).
Sdf ellipse(float cx, float cy, float rx, float ry, float tilt = 0) {
    const float cs = std::cos(tilt), sn = std::sin(tilt);
    return [=](float x, float y) {
        const float dx = (x - cx) * cs + (y - cy) * sn, dy = -(x - cx) * sn + (y - cy) * cs;
        const float q = std::hypot(dx / rx, dy / ry);
        // Negative because the centre lies inside the filled shape.
        if (q < 1e-4f) return -std::min(rx, ry);
        const float gx = dx / (rx * rx * q), gy = dy / (ry * ry * q);
        return (q - 1) / std::max(1e-6f, std::hypot(gx, gy));
    };
}

// Vertices of a regular n-gon.
std::vector<float> ngon(float cx, float cy, float r, int n, float rot) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        // rot is the direction of the first vertex. As y points down, -pi/2 puts it at the top;
        // four vertices starting at pi/4 make an upright square, and starting at -pi/2 a diamond.
        const float a = rot + 2 * kPi * float(i) / float(n);
        v.push_back(cx + r * std::cos(a));
        v.push_back(cy + r * std::sin(a));
    }
    return v;
}

Sdf rounded(Sdf s, float r) {
    // Subtracting r grows the shape outward by r and rounds its corners. To keep a given size the
    // caller has to start smaller, as the hexagon in future_bass does with r - 5.
    return [s = std::move(s), r](float x, float y) { return s(x, y) - r; };
}

// A hard-edged chevron pointing along `angle` (0: right), tip at distance w/2 from the centre,
// arms of thickness t.
std::vector<float> chevron(float cx, float cy, float w, float h, float t, float angle) {
    const float x0 = -w / 2, x1 = w / 2 - t;
    // The points run once around the outline: back edge, tip, back edge, then the inner notch.
    // With w 14 and t 4, the back is at x -7, the notch at 3 and the tip at 7. Another order would
    // make the outline cross itself.
    const std::array<float, 12> p = {x0, -h / 2, x0 + t, -h / 2, x1 + t, 0, x0 + t, h / 2, x0, h / 2, x1, 0};
    const float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<float> v;
    for (std::size_t i = 0; i < p.size(); i += 2) {
        v.push_back(cx + p[i] * cs - p[i + 1] * sn);
        v.push_back(cy + p[i] * sn + p[i + 1] * cs);
    }
    return v;
}

// A sine line across x0..x1 as points.
std::vector<float> wave(float x0, float x1, float y, float amp, float period, float phase, float step = 4) {
    std::vector<float> v;
    // The 0.01 lets a point that lands on x1 count despite rounding. If the width is not a
    // multiple of step, the line ends less than one step before x1. The phase is measured from x0,
    // not from the picture's edge.
    for (float x = x0; x <= x1 + 0.01f; x += step) {
        v.push_back(x);
        v.push_back(y + amp * std::sin(2 * kPi * (x - x0) / period + phase));
    }
    return v;
}

// One pixel of a pixel-art picture: a flat square with a faint glow.
void pixel(Canvas& c, float x, float y, float size, Color col) {
    // Taking 1 off the half size leaves a 2-pixel gap between neighbours, which keeps the grid
    // visible. A size of 20 gives a half size of 9. Sizes must stay above 2; the smallest in use
    // is 3.4.
    const float h = size / 2 - 1;
    fill(c, sdf::box(x, y, h, h, 1), around(x, y, h), col, 0.9f);
    glow(c, sdf::box(x, y, h, h, 1), around(x, y, h), col, 0.f, 0.22f, 4.f);
}

void pixel_art(Canvas& c, const std::vector<const char*>& rows, float cx, float cy, float size, Color a, Color b) {
    // The first row sets the width used for centring, so rows must not be empty and should be
    // equally long. In a row of 8 the first pixel sits 3.5 sizes left of cx. '.' leaves a hole,
    // '#' takes colour a and any other character colour b.
    const float h = float(rows.size()), w = float(std::char_traits<char>::length(rows[0]));
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; rows[j][i]; ++i) {
            if (rows[j][i] == '.') continue;
            pixel(c, cx + (float(i) - (w - 1) / 2) * size, cy + (float(j) - (h - 1) / 2) * size, size,
                  rows[j][i] == '#' ? a : b);
        }
}

// Tiny stars of varied strength over the sky (never under the title).
void stars(Canvas& c, Rng& rng, int n, float y1, Color col) {
    // One star in three takes the tint, the others are white. k drives size and strength together,
    // so bigger stars are also brighter; the largest radius, 1.9, still fits the box of 2.
    for (int i = 0; i < n; ++i) {
        const float x = rng.uniform(12, 288), y = rng.uniform(10, y1), k = rng.uniform(0.3f, 1.f);
        glow(c, sdf::circle(x, y, 0.9f + k), around(x, y, 2), i % 3 ? pal::white : col, 1.4f * k, 0.5f * k, 3.f);
    }
}

// A four-pointed glint.
void sparkle(Canvas& c, float x, float y, float s, Color col, float k = 1) {
    laser(c, x - s, y, x + s, y, col, 0.45f * k, 2);
    laser(c, x, y - s, x, y + s, col, 0.45f * k, 2);
    dot(c, x, y, 1.6f, pal::white, 0.8f * k);
}

// ---- The styles -------------------------------------------------------------------------------

struct Pen {
    // Refers to the caller's canvas, so a Pen must not outlive the seeded_motif call that builds
    // it.
    Canvas& c;
    Color a, b, d;  // lead, second, third
    // The stream behind u and pick. Helpers that draw their own random values, such as stars,
    // either borrow it or get a new generator seeded from it.
    Rng rng;
    // Chooses the composition; the styles test for particular values and let their last branch
    // take the rest.
    int layout;
    bool alt;  // the style's second element
    // The song's beats per measure, read only by odd.
    int beats;
    float u(float lo, float hi) { return rng.uniform(lo, hi); }
    // Both ends are included: pick(3, 6) takes the remainder by 4 and gives 3 to 6. As a
    // condition, pick(0, n) is false about once in n + 1 draws, which is how the styles make rare
    // events.
    int pick(int lo, int hi) { return lo + int(rng.next() % unsigned(hi - lo + 1)); }
};

// A sun with stripes over a perspective grid, a wireframe ridge beside it or a road to it; a
// skyline in front of the sun.
void synthwave(Pen& p) {
    Canvas& c = p.c;
    const float hz = p.u(148, 172);
    // Composition 1 moves the sun left to leave room for the ridge, and composition 2 enlarges it
    // behind the road. In the others the centre sits 0.55 radii above the horizon: horizon 160 and
    // radius 60 put it at 127.
    const float sx = p.layout == 1 ? p.u(85, 105) : 150, r = p.layout == 2 ? p.u(78, 90) : p.u(50, 66);
    const float sy = p.layout == 2 ? hz - 8 : hz - r * 0.55f;
    // The subtracted box starts exactly at the horizon and is deep enough for the largest sun, so
    // nothing of the disc shows through the ground.
    const Sdf sun = sdf::subtract(sdf::circle(sx, sy, r), sdf::box(sx, hz + 60, r + 10, 60));
    glow(c, sun, around(sx, sy, r), p.a, 0.9f, 0.4f, 12.f);
    // A second light over the lower half alone: the box removes everything above the centre. Its
    // halo is 0 because the first pass already supplies one.
    glow(c, sdf::subtract(sun, sdf::box(sx, sy - r, r + 2, r)), around(sx, sy, r), p.d, 0.45f, 0.f, 12.f);
    const int stripes = p.pick(3, 6);
    for (int i = 0; i < stripes; ++i) {
        // Stripes start a little under the sun's centre and thicken towards the horizon, with half
        // heights of 1.5, 2.7, 3.9 and so on. They are painted in the background colour, so they
        // must follow both lights to cut through them.
        const float y = sy + (hz - sy) * (0.15f + 0.85f * float(i) / float(stripes)), hgt = 1.5f + i * 1.2f;
        fill(c, sdf::box(sx, y, r + 4, hgt), around(sx, y, r + 4), pal::ground0, 1.f);
    }
    if (p.alt) {
        // Towers standing against the sun.
        for (float x = sx - r - 30; x < sx + r + 30;) {
            // w is half the tower's width and h its full height, so the next tower starts 2 * w
            // plus a small gap further on. The centre at hz - h / 2 stands each tower on the
            // horizon.
            const float w = p.u(7, 14), h = p.u(14, 52);
            const Sdf tower = sdf::box(x + w, hz - h / 2, w, h / 2);
            fill(c, tower, around(x + w, hz - h / 2, std::max(w, h / 2)), pal::ground1, 1.f);
            glow(c, sdf::outline(tower, 0.6f), around(x + w, hz - h / 2, std::max(w, h / 2)), p.d, 0.9f, 0.2f, 2.f);
            x += 2 * w + p.u(1, 6);
        }
    }
    if (p.layout == 1) {
        std::vector<float> ridge = {150, hz};
        for (float x = 168; x < 300; x += p.u(18, 30)) ridge.insert(ridge.end(), {x, hz - p.u(18, 60)});
        // These last two points close the ridge down to the horizon at the right edge so that it
        // can be filled.
        ridge.insert(ridge.end(), {300, hz - 20, 300, hz});
        fill(c, sdf::polygon(ridge), bbox(ridge), pal::ground1, 1.f);
        // Drops the closing corner again, so the traced line follows the skyline and does not run
        // down the picture's edge.
        ridge.resize(ridge.size() - 2);
        trace(c, ridge, p.d, 0.6f, 3.f);
    }
    const float vx = p.layout == 1 ? sx + 30 : 150;
    if (p.layout == 2) {
        laser(c, vx - 6, hz, 20, kBottom, p.b, 0.6f, 3);
        laser(c, vx + 6, hz, 280, kBottom, p.b, 0.6f, 3);
        for (int k = 0; k < 5; ++k) {
            // The power bunches the dashes near the horizon and stretches them towards the viewer:
            // the second covers 0.08 to 0.15 of the way down, the last 0.70 to 0.85.
            const float t0 = std::pow(float(k) / 5, 1.6f), t1 = std::pow((float(k) + 0.5f) / 5, 1.6f);
            laser(c, vx, hz + (kBottom - hz) * t0, vx, hz + (kBottom - hz) * t1, pal::white, 0.35f, 2);
        }
        for (int k = 1; k < 6; ++k) {
            const float y = hz + (kBottom - hz) * std::pow(float(k) / 6, 1.8f);
            laser(c, 0, y, 300, y, p.b, 0.18f, 2);
        }
    } else {
        const int n = p.pick(5, 8);
        for (int i = -n; i <= n; ++i) laser(c, vx + 7.f * i, hz, vx + (300.f / n) * i * 1.2f, kBottom, p.b, 0.35f, 2);
        for (int k = 0; k < 5; ++k) {
            // Squared spacing gives the grid its depth. With the horizon at 160 the lines fall at
            // about 163, 168, 182, 205 and 237.
            const float y = hz + 3 + k * k * (kBottom - hz) / 16.f;
            laser(c, 0, y, 300, y, p.b, 0.35f, 2);
        }
    }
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
            // The jitter is at most 0.3 of a slot either way, so neighbouring shards stay at least
            // 0.4 of a slot apart and the burst has no large holes.
            const float a = 2 * kPi * (float(i) + p.u(-0.3f, 0.3f)) / float(n), r0 = p.u(18, 36), r1 = p.u(90, 160),
                        w = p.u(0.08f, 0.16f);
            const std::vector<float> tri = {cx + r0 * std::cos(a),     cy + r0 * std::sin(a),
                                            cx + r1 * std::cos(a - w), cy + r1 * std::sin(a - w),
                                            cx + r1 * std::cos(a + w), cy + r1 * std::sin(a + w)};
            glow(c, sdf::polygon(tri), bbox(tri), i % 5 == 4 ? p.d : i % 3 == 2 ? p.b : p.a, 0.6f, 0.25f, 6.f);
        }
        dot(c, cx, cy, 6, pal::white, 1.2f);
    } else if (p.layout == 1) {
        const float cx = 130, cy = p.u(100, 125), s = p.u(46, 56);
        // Rays leave from 0.45 s right of the centre, which is inside the prism: at this height
        // its right face is about 0.58 s away.
        const float ox = cx + s * 0.45f;
        const std::vector<float> fan = {ox, cy, 300, cy - 95, 300, cy + 95};
        glow(c, sdf::polygon(fan), bbox(fan), p.a, 0.28f, 0.1f, 8.f);
        const int rays = p.pick(5, 7);
        for (int k = 0; k < rays; ++k) {
            const float t = float(k) / float(rays - 1);
            laser(c, ox, cy, 300, cy - 90 + 180 * t, k % 3 == 1 ? p.b : p.a, 0.7f, 4);
        }
        // Comes after the fan so that the nearly opaque body hides where the rays begin. The
        // incoming beam is drawn later still and therefore stays visible on top of the prism.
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
            // Sizes grow by a constant factor, from 14 to about 130, which reads as depth. Each
            // frame is turned a little further than the last, and that twists the tunnel.
            const float r = 14 * std::pow(1.45f, float(k));
            const std::vector<float> sq = ngon(cx, cy, r, 4, kPi / 4 + turn * k);
            glow(c, sdf::outline(sdf::polygon(sq), 1.2f + 0.2f * k), bbox(sq), k % 3 == 2 ? p.b : p.a, 1.3f, 0.45f,
                 4.f);
        }
        for (int i = 0; i < 10; ++i) {
            const float a = p.u(0, 2 * kPi), r0 = p.u(30, 60), r1 = r0 + p.u(40, 90);
            laser(c, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a), cy + r1 * std::sin(a),
                  i % 2 ? p.d : pal::white, 0.45f, 3);
        }
        dot(c, cx, cy, 5, pal::white);
    }
    if (p.alt) trace(c, wave(0, 300, 214, 9, p.u(110, 160), p.u(0, 6.28f)), p.d, 0.8f, 6.f, 2.6f);
}

// Pixels: a garden of columns, a creature, or a platform level with a coin; lives in a corner.
void chiptune(Pen& p) {
    Canvas& c = p.c;
    static const std::vector<const char*> note = {"..##....", "..#.##..", "..#..##.", "..#...#.",
                                                  "..#.....", "###.....", "###.....", ".#......"};
    static const std::vector<const char*> pad = {"..##############..", ".####o###########.", "####ooo#######o###",
                                                 "#####o######o#####", "##################", "######......######",
                                                 ".####........####."};
    static const std::vector<const char*> heart = {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};
    if (p.layout == 0) {
        // The wide pitch gives 12 columns of 2 to 7 pixels, the narrow one 18 columns of 2 to 10.
        const float pitch = p.pick(0, 1) ? 25.f : 16.f;
        const int cols = int(300 / pitch);
        for (int x = 0; x < cols; ++x) {
            const int hgt = 2 + int(p.rng.next() % unsigned(150 / pitch));
            for (int y = 0; y < hgt; ++y)
                pixel(c, pitch / 2 + pitch * x, kBottom - pitch / 2 - pitch * y, pitch,
                      y == hgt - 1 ? p.d : mix(p.a, p.b, float(y) / 12));
        }
        pixel_art(c, note, p.u(60, 240), 50, 8, pal::white, p.a);
    } else if (p.layout == 1) {
        // A game pad, the instrument of the chip.
        pixel_art(c, pad, 150, p.u(105, 120), p.u(12, 13.5f), p.a, pal::white);
        // Positions snap to a 12-pixel grid, so the loose pixels line up with each other; they
        // stay in the top 84 pixels of the picture.
        for (int i = 0; i < 14; ++i) pixel(c, 6 + 12.f * p.pick(0, 24), 6 + 12.f * p.pick(0, 6), 6, i % 2 ? p.b : p.d);
        for (int x = 0; x < 15; ++x) pixel(c, 10 + 20.f * x, 222, 20, mix(p.a, p.d, float(x % 2)));
    } else {
        const float s = 18;
        const int start = p.pick(4, 7);
        for (int x = 0; x < 17; ++x) {
            // Integer division makes each stair two columns wide. With start 4, columns 0 to 5 are
            // one tile high and columns 6 and 7 two. The min below stops the climb at six tiles.
            const int hgt = 1 + std::max(0, x - start) / 2;
            for (int y = 0; y < std::min(hgt, 6); ++y)
                pixel(c, 9 + s * x, kBottom - 9 - s * y, s, y == hgt - 1 ? p.d : p.a);
        }
        const float by = p.u(110, 130), bx = p.u(40, 90);
        for (int k = 0; k < 4; ++k) pixel(c, bx + s * k, by, s, k == 1 ? pal::white : p.a);
        // Centred over the platform's second tile, the white one, so the two read as a pair.
        pixel_art(c, {"..##..", ".####.", "##..##", "##..##", ".####.", "..##.."}, bx + s, by - 42, 5, p.b, p.b);
        pixel_art(c, {"..####..", ".######.", "########"}, p.u(170, 250), 45, 9, mix(p.b, pal::white, 0.3f), p.b);
    }
    if (p.alt)
        for (int k = 0; k < 3; ++k) pixel_art(c, heart, 22 + 26.f * k, 20, 3.4f, p.b, p.b);
}

// Aurora curtains through a gate, rays over a climbing arpeggio, or ribbons rising to a sun; a
// horizon of stars.
void trance(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const int n = p.pick(4, 6);
        for (int k = 0; k < n; ++k) {
            // Spreads the curtains evenly from y 50 to 160. n is at least 4, so n - 1 is never
            // zero here or in the colour mix.
            const float ph = p.u(0, 6.28f), amp = p.u(10, 28), base = 50.f + 110.f * float(k) / float(n - 1);
            const float f = p.u(30, 50);
            const Color col = mix(p.a, p.b, 0.5f * float(k) / float(n - 1));
            c.light_field([=](float x, float y) {
                const float yc = base + amp * std::sin(x / f + ph), d = y - yc;
                // The light hangs downward: 30 pixels below the curve it still has 0.37 of its
                // strength, while 5 pixels above it only about 0.02 is left. That asymmetry makes
                // it a curtain and not a band.
                const float below = d > 0 ? std::exp(-d / 30) : std::exp(-d * d / 6);
                return col * (0.24f * below * (y < kBottom ? 1.f : 0.f));
            });
        }
        const float gx = p.u(110, 190), hw = p.u(34, 46), top = p.u(70, 100);
        laser(c, gx - hw, kBottom, gx - hw, top, pal::white, 0.7f, 4);
        laser(c, gx + hw, kBottom, gx + hw, top, pal::white, 0.7f, 4);
        // With y pointing down, pi to 2 pi is the upper half of the circle. Its ends meet the two
        // posts at height top.
        arc_light(c, gx, top, hw, kPi, 2 * kPi, pal::white, 0.8f);
    } else if (p.layout == 1) {
        const float sx = p.u(70, 230), sy = p.u(30, 60);
        const int n = p.pick(9, 13);
        for (int i = 0; i < n; ++i) {
            // The angles run from 0.12 pi to 0.88 pi, so the fan points down and to both sides of
            // the source.
            const float a = kPi * (0.12f + 0.76f * float(i) / float(n - 1)), w = 0.035f;
            const float ax = sx + 320 * std::cos(a - w), ay = sy + 320 * std::sin(a - w);
            const std::vector<float> tri = {sx, sy, ax, ay, sx + 320 * std::cos(a + w), sy + 320 * std::sin(a + w)};
            // The triangles reach 320 pixels, well outside the picture, so the picture area is
            // passed as the box in place of their own bounds.
            glow(c, sdf::polygon(tri), {0, 0, 300, kBottom}, i % 3 == 1 ? p.b : p.a, 0.18f, 0.08f, 6.f);
        }
        dot(c, sx, sy, 8, pal::white, 1.3f);
        // Two runs of four notes. k % 4 climbs within a run and k / 4 lifts the second, giving
        // heights 215, 203, 191, 179 and then 195, 183, 171, 159.
        for (int k = 0; k < 8; ++k) dot(c, 30 + 34.f * k, 215 - 12.f * (k % 4) - 20.f * (k / 4), 4.5f, p.d);
    } else {
        for (int k = 0; k < 3; ++k) {
            const float y0 = 200 - 30.f * k, per = p.u(160, 260), ph = p.u(0, 6.28f);
            std::vector<float> v;
            for (float x = 0; x <= 300; x += 4)
                v.insert(v.end(), {x, y0 - 0.45f * x + 22 * std::sin(2 * kPi * x / per + ph)});
            trace(c, v, k == 1 ? p.b : p.a, 0.7f, 7.f, 2.f);
        }
        const float rx = p.u(90, 210);
        ring(c, rx, 60, 30, pal::white, 0.9f, 1.5f, 8);
        dot(c, rx, 60, 12, p.d, 0.8f);
    }
    if (p.alt) {
        // The stars get their own generator for the price of one draw, so their number does not
        // affect the Pen's stream.
        Rng r(p.rng.next());
        stars(c, r, 14, 60, p.d);
        laser(c, 0, 226, 300, 226, p.d, 0.4f, 4);
    }
}

// Three glass rings: a turning triangle, three in a row falling away (ONE two three), or three
// dancers spinning round with trails; doubled rings.
void waltz(Pen& p) {
    Canvas& c = p.c;
    // The first ring stands for the strong beat: it is whiter and 1.2 times as bright. The second
    // element of this style, the inner ring, is added here so that the three compositions share
    // it.
    auto glass = [&](float x, float y, float r, bool first, float k) {
        ring(c, x, y, r, first ? mix(p.a, pal::white, 0.35f) : p.a, k * (first ? 1.2f : 1.f), 1.5f, 5);
        if (p.alt) ring(c, x, y, r * 0.72f, p.b, 0.6f * k, 1.f, 4);
    };
    if (p.layout == 0) {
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
            // x moves by the radius before and after drawing, so rings of different sizes stay 4
            // pixels apart. Starting from 40, the centres are 88, 174 and 236. The smaller rings
            // also hang lower and are dimmer.
            x += rs[k];
            glass(x, y + (48 - rs[k]) * 0.6f, rs[k], k == 0, 1.1f - 0.15f * k);
            x += rs[k] + 4;
        }
        laser(c, 30, y + 60, 270, y + 60, p.d, 0.35f, 3);
    } else {
        const float cx = 150, cy = 118, R = p.u(62, 78), rot = p.u(0, 2 * kPi);
        ring(c, cx, cy, R, p.d, 0.25f, 0.8f, 3);
        for (int k = 0; k < 3; ++k) {
            const float a = rot + k * 2 * kPi / 3;
            // The trail covers the 1.3 radians before the dancer's angle. As it lies on the same
            // side for the three of them, they seem to turn together.
            arc_light(c, cx, cy, R, a - 1.3f, a, p.a, 0.45f, 2.5f, 6);
            const float x = cx + R * std::cos(a), y = cy + R * std::sin(a);
            glass(x, y, 16, k == 0, 1.1f);
            dot(c, x, y, 4, pal::white);
        }
    }
    for (int i = 0; i < 7; ++i) sparkle(c, p.u(20, 280), p.u(14, 220), 5, p.b, 0.6f);
}

void lantern(Canvas& c, float x, float y, float hw, float hh, float k = 1) {
    // Lanterns keep their own orange whatever the lead colour is, so the scene always has a warm
    // light against the rain. k dims the glow and leaves the body as it is.
    c.paint(sdf::box(x, y, hw, hh, hw * 0.45f), hex(0xff9040), 0.9f, around(x, y, std::max(hw, hh) + 2));
    glow(c, sdf::box(x, y, hw, hh, hw * 0.45f), around(x, y, std::max(hw, hh)), hex(0xff7030), 0.4f * k, 0.6f * k,
         16.f);
}

// Soft light of the leading colour over a band of the picture.
void mist(Canvas& c, float y, float height, Color col, float k) {
    // height acts as the standard deviation: at that distance from y the light has fallen to 0.61.
    const float s2 = 2 * height * height;
    c.light_field([=](float, float py) {
        const float d = py - y;
        return py < kBottom ? col * (k * std::exp(-d * d / s2)) : Color{0, 0, 0};
    });
}

// Lanterns in the rain: scattered, one hanging large over ripples, or afloat under a moon.
void ballad(Pen& p) {
    Canvas& c = p.c;
    // One tilt for the whole shower. Scaling it by l / 26 below gives long and short drops the
    // same slant.
    const float tilt = p.u(-8, 8);
    // The bound is drawn again on each pass, so the rain has between 34 and 50 drops and uses one
    // extra random value per test. Moving the call out of the loop would change the rest of the
    // picture.
    for (int i = 0; i < p.pick(34, 50); ++i) {
        const float x = p.u(0, 300), y = p.u(0, 220), l = p.u(10, 26);
        laser(c, x, y, x + tilt * l / 26, y + l, p.a, 0.28f, 1.5f);
    }
    if (p.layout == 0) {
        const int n = p.pick(2, 5);
        float ly = 0;
        for (int k = 0; k < n; ++k) {
            const float x = 300.f * (float(k) + 0.5f) / float(n) + p.u(-10, 10), y = p.u(60, 150), s = p.u(0.7f, 1.1f);
            lantern(c, x, y, 18 * s, 26 * s);
            // Builds up the mean height of the lanterns, which places the mist 60 pixels below
            // them on average.
            ly += y / float(n);
        }
        mist(c, ly + 60, 40, p.a, 0.16f);
    } else if (p.layout == 1) {
        const float x = p.u(110, 190);
        mist(c, 205, 26, p.a, 0.18f);
        laser(c, x, 0, x, 50, p.b, 0.5f, 2);
        // The body spans y 54 to 146. The cord above ends at 50, and the ribs below run from 58 to
        // 142, just inside it.
        lantern(c, x, 100, 32, 46, 1.3f);
        for (int k = -1; k <= 1; ++k) laser(c, x + 14.f * k, 58, x + 14.f * k, 142, hex(0xb04010), 0.25f, 1.5f);
        for (int k = 0; k < 3; ++k)
            glow(c, ellipse_ring(x, 205, 30.f + 26 * k, 6.f + 4 * k, 1), around(x, 205, 110), p.a, 1.f - 0.25f * k,
                 0.3f, 3.f);
    } else {
        const float mx = p.u(40, 260);
        // Cutting a slightly smaller, shifted circle out of the disc leaves a crescent.
        const Sdf moon = sdf::subtract(sdf::circle(mx, 46, 24), sdf::circle(mx + 12, 38, 22));
        glow(c, sdf::circle(mx, 46, 30), around(mx, 46, 30), p.a, 0.f, 0.35f, 22.f);
        glow(c, moon, around(mx, 46, 24), pal::white, 1.1f, 0.4f, 8.f);
        mist(c, 196, 22, p.a, 0.2f);
        laser(c, 0, 170, 300, 170, p.a, 0.45f, 3);
        const int n = p.pick(3, 4);
        for (int k = 0; k < n; ++k) {
            const float x = 40 + 220.f * float(k) / float(n - 1) + p.u(-12, 12), y = 150 + p.u(-6, 6);
            lantern(c, x, y, 10, 13, 0.8f);
            // Reflections narrow and fade with depth: half widths 9, 7, 5 and 3 at y 180 to 216.
            // They start 10 pixels below the waterline at 170.
            for (int j = 0; j < 4; ++j)
                laser(c, x - 9 + j * 2.f, 180 + 12.f * j, x + 9 - j * 2.f, 180 + 12.f * j, hex(0xff7030),
                      0.3f - 0.06f * j, 2);
        }
    }
    if (p.alt) {
        // Petals, or for the moonlit water a second moon's glint: small drifting marks in the second colour.
        for (int i = 0; i < 9; ++i) {
            const float x = p.u(15, 285), y = p.u(15, 200), a = p.u(0, kPi);
            glow(c, ellipse(x, y, 5, 2.2f, a), around(x, y, 6), p.b, 1.f, 0.35f, 3.f);
        }
    }
}

// Glitched bars shifted off their rows, a ring sliced and displaced, or chopped beats; crossed
// by a slash, or two and a scatter of noise.
void breakcore(Pen& p) {
    Canvas& c = p.c;
    // Direction of the main slash. The second slash always takes the opposite one, so the two
    // cross.
    const bool down = p.pick(0, 1);
    if (p.layout == 0) {
        const int rows = p.pick(12, 18);
        for (int i = 0; i < rows; ++i) {
            // A bar may start up to 60 pixels outside the left edge, which makes its visible part
            // look cut off.
            const float y = 10 + 215.f * float(i) / float(rows - 1), x = p.u(-60, 120), w = p.u(50, 220);
            fill(c, sdf::box(x + w / 2, y, w / 2, 4), around(x + w / 2, y, w / 2), i % 3 ? p.a : p.b, 0.8f);
        }
    } else if (p.layout == 1) {
        const float cx = p.u(120, 180), cy = 118, r = p.u(70, 90);
        for (float y0 = 10; y0 < kBottom; y0 += 12) {
            // About one strip in three tears by up to 40 pixels, the others by at most 8. The test
            // against 12 below therefore gives the second colour to torn strips only.
            const float dx = p.pick(0, 2) ? p.u(-8, 8) : p.u(-40, 40);
            // A complete ring is lit each time, but the bounds let just a 10-pixel strip of it
            // through. As the strips are 12 apart, dark seams of 2 pixels remain and the ring
            // looks sliced.
            c.light(sdf::ring(cx + dx, cy, r, 7), std::abs(dx) > 12 ? p.b : p.a, 1.2f, 0.4f, 5.f,
                    {0, y0, 300, y0 + 10});
        }
        dot(c, cx, cy, 10, p.d);
    } else {
        const int n = 16;
        for (int i = 0; i < n; ++i) {
            // h is half the bar's height. About one bar in four is knocked up or down by as much
            // as 30 pixels; the others stay on the middle line.
            const float x = 14 + 272.f * float(i) / float(n - 1), h = p.u(15, 85), dy = p.pick(0, 3) ? 0 : p.u(-30, 30);
            fill(c, sdf::box(x, 118 + dy, 6, h), around(x, 118 + dy, h), i % 4 == 0 ? p.b : p.a, 0.85f);
        }
    }
    laser(c, 30, down ? 30 : 210, 270, down ? 210 : 30, pal::white, 0.6f, 5);
    if (p.alt) {
        laser(c, 60, down ? 210 : 30, 240, down ? 30 : 210, p.d, 0.7f, 5);
        for (int i = 0; i < 24; ++i) {
            const float x = p.u(10, 290), y = p.u(10, 225), s = p.u(1.5f, 4);
            fill(c, sdf::box(x, y, s, s), around(x, y, s), i % 2 ? pal::white : p.d, 0.9f);
        }
    }
}

// Tides whose period drifts, a wave that changes pace at a line, or ripples spreading ever wider;
// ticks along the bottom that come ever closer, as the tempo does.
void shift(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        const int n = p.pick(5, 7);
        const bool rising = p.pick(0, 1);
        for (int k = 0; k < n; ++k) {
            std::vector<float> v;
            const float y0 = 40 + 170.f * float(k) / float(n - 1);
            for (float x = 0; x <= 300; x += 3) {
                // Counting from the right instead of the left mirrors the change of pace.
                const float t = rising ? x : 300 - x;
                // The quadratic term raises the frequency steadily: the local period shrinks from
                // about 419 pixels at t = 0 to 72 at t = 300. The added k shifts the phase from
                // line to line.
                v.insert(v.end(), {x, y0 + 11 * std::sin(t * (0.015f + 0.00012f * t) + k)});
            }
            trace(c, v, mix(p.a, p.b, 0.6f * float(k) / float(n - 1)), 0.55f, 3.f, 1.f);
        }
    } else if (p.layout == 1) {
        const float split = p.u(120, 180);
        for (int k = 0; k < 4; ++k) {
            const float y = 60 + 40.f * k;
            // Both halves share height and amplitude, so the jump in period from 110 to 36 at the
            // split is what the eye catches.
            trace(c, wave(0, split, y, 14, 110, k * 0.8f), p.a, 0.6f, 3.f);
            trace(c, wave(split, 300, y, 14, 36, k * 0.8f), p.b, 0.6f, 3.f);
        }
        laser(c, split, 20, split, 225, pal::white, 0.8f, 4);
        for (int k = 0; k < 3; ++k) {
            const std::vector<float> ch = chevron(split + 26 + 18.f * k, 32, 14, 20, 4, 0);
            glow(c, sdf::polygon(ch), bbox(ch), p.d, 1.f, 0.4f, 4.f);
        }
    } else {
        const float cx = p.u(50, 110), cy = p.u(90, 150);
        float r = 8;
        for (int k = 0; k < 9; ++k) {
            ring(c, cx, cy, r, k % 3 == 2 ? p.b : p.a, 0.9f - 0.06f * k, 1.2f, 4);
            // The gap grows by 5 each time, giving radii 8, 16, 29, 47, 70 and so on up to 212.
            // The outer ripples run off the picture.
            r += 8 + 5.f * k;
        }
        dot(c, cx, cy, 4, pal::white);
    }
    if (p.alt) {
        float x = 12, gap = 30;
        while (x < 290) {
            laser(c, x, 214, x, 228, p.d, 0.8f, 2);
            x += gap;
            // Gaps go 30, 24, 19.2 and so on. The floor of 5 is needed for the loop to end:
            // shrinking freely, the gaps would add up to no more than 150, and x would never reach
            // 290.
            gap = std::max(5.f, gap * 0.8f);
        }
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
        if (!up)
            for (int k = 0; k < 3; ++k) ring(c, 60, cy, 30.f + 28 * k, p.d, 0.45f - 0.1f * k, 1.2f, 4);
        for (int k = 0; k < n; ++k) {
            // t runs from 0 to 1 over the row, and size, whiteness and glow grow with it, so the
            // last chevron seems nearest. n is at least 4, which keeps the division valid.
            const float t = float(k) / float(n - 1), s = 0.7f + 0.5f * t;
            const float x = up ? 150 : 60 + 200 * t, y = up ? 205 - 180 * t : cy;
            const std::vector<float> ch = chevron(x, y, 34 * s, 80 * s, 10 * s, up ? -kPi / 2 : 0);
            const Color col = mix(p.a, mix(p.a, pal::white, 0.5f), t);
            fill(c, sdf::polygon(ch), bbox(ch), col, 0.85f);
            glow(c, sdf::polygon(ch), bbox(ch), col, 0.6f + 0.8f * t, 0.35f + 0.3f * t, 6.f);
        }
        if (up) {
            std::vector<float> sq = {10, 222};
            // Adds one period of a square wave per pass: up, 20 pixels along the top, down, 20
            // along the bottom. The start point at y 222 supplies the first rising edge.
            for (float x = 10; x < 290; x += 40) sq.insert(sq.end(), {x, 206, x + 20, 206, x + 20, 222, x + 40, 222});
            trace(c, sq, p.b, 0.5f, 3.f);
        }
    } else {
        const float cx = 150, cy = 112;
        for (int k = 0; k < 4; ++k) {
            // Diamonds with radii 22, 44, 66 and 88, their outlines thinning as they grow so that
            // the weight stays in the middle.
            const std::vector<float> dm = ngon(cx, cy, 22.f + 22 * k, 4, -kPi / 2);
            glow(c, sdf::outline(sdf::polygon(dm), 2.5f - 0.4f * k), bbox(dm), k == 2 ? p.b : p.a, 1.4f, 0.5f, 5.f);
        }
        // The pulse thrown out to both sides.
        const float reach = p.u(104, 112);
        for (int side : {-1, 1})
            for (int k = 0; k < 2; ++k) {
                // The nearest chevron starts at least 97 pixels from the centre, clear of the
                // largest diamond's 88. The half turn on the left side makes both sides point
                // outward.
                const std::vector<float> ch =
                    chevron(cx + side * (reach + 16.f * k), cy, 14, 34 - 6.f * k, 6, side > 0 ? 0 : kPi);
                glow(c, sdf::polygon(ch), bbox(ch), p.d, 1.3f - 0.4f * k, 0.5f, 5.f);
            }
        dot(c, cx, cy, 8, pal::white, 1.2f);
        std::vector<float> saw;
        // Each tooth climbs from 226 to 210; the jump to the next tooth's first point draws the
        // vertical edge.
        for (float x = 10; x < 290; x += 35) saw.insert(saw.end(), {x, 226, x + 35, 210});
        trace(c, saw, p.b, 0.4f, 3.f);
    }
    if (p.alt) {
        std::vector<float> saw;
        for (float x = 0; x < 300; x += 25) saw.insert(saw.end(), {x, 12, x + 25, 26, x + 25, 12});
        trace(c, saw, p.d, 0.7f, 3.f);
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
        glow(c, sdf::box(cx, cy - 38, 90, 14, 4), around(cx, cy - 38, 92), p.a, 0.35f, 0.f, 4.f);
        const Sdf window = sdf::box(cx, cy + 6, 62, 22, 11);
        glow(c, sdf::outline(window, 1.f), around(cx, cy + 6, 64), p.b, 1.2f, 0.4f, 4.f);
        // Shared by both reels, so their spokes stand at the same angle as if driven by one tape.
        const float spin = p.u(0, kPi);
        for (int side : {-1, 1}) {
            const float rx = cx + 38.f * side, ry = cy + 6;
            ring(c, rx, ry, 15, pal::white, 0.9f, 1.3f, 3);
            for (int k = 0; k < 6; ++k) {
                const float a = spin + k * kPi / 3;
                laser(c, rx + 5 * std::cos(a), ry + 5 * std::sin(a), rx + 11 * std::cos(a), ry + 11 * std::sin(a), p.d,
                      0.4f, 2);
            }
        }
        const std::vector<float> foot = {cx - 62, cy + 68, cx - 50, cy + 48, cx + 50, cy + 48, cx + 62, cy + 68};
        trace(c, foot, p.a, 0.6f, 3.f);
        if (p.alt) {
            // Tape pulled loose, curling down out of the shell.
            std::vector<float> tape;
            // Repeated steps of 0.02 do not add up to exactly 1, so the limit is set slightly
            // above it. Over the run the angle turns by 12 radians, almost two loops, while the
            // curve drifts right and down.
            for (float t = 0; t <= 1.001f; t += 0.02f)
                tape.insert(tape.end(),
                            {cx + 30 + 110 * t + 14 * std::sin(t * 12), cy + 48 + 62 * t - 14 * std::cos(t * 12)});
            trace(c, tape, p.b, 0.7f, 3.f, 1.2f);
        }
    } else if (p.layout == 1) {
        const float cx = p.u(120, 150), cy = 120, r = 98;
        // The sleeve has to be drawn first: the opaque disc then covers it and leaves just its
        // edges showing.
        if (p.alt) {
            const Sdf sleeve = sdf::box(cx - 24, cy - 14, 92, 92, 4);
            fill(c, sleeve, around(cx - 24, cy - 14, 94), mix(pal::ground1, p.b, 0.3f), 1.f);
            glow(c, sdf::outline(sleeve, 1.f), around(cx - 24, cy - 14, 94), p.b, 1.2f, 0.4f, 4.f);
        }
        fill(c, sdf::circle(cx, cy, r), around(cx, cy, r), hex(0x06040c), 1.f);
        glow(c, sdf::ring(cx, cy, r, 1.2f), around(cx, cy, r), p.a, 1.2f, 0.4f, 5.f);
        for (int k = 0; k < 7; ++k)
            glow(c, sdf::ring(cx, cy, 40.f + 8 * k, 0.6f), around(cx, cy, 100), p.a, 0.35f, 0.f, 3.f);
        const float sheen = p.u(-0.6f, 0.6f);
        arc_light(c, cx, cy, 80, -2.3f + sheen, -1.7f + sheen, pal::white, 0.5f, 3, 6);
        fill(c, sdf::circle(cx, cy, 28), around(cx, cy, 28), p.a, 0.85f);
        // Halo alone, since the label's body was painted on the line before.
        glow(c, sdf::circle(cx, cy, 28), around(cx, cy, 28), p.a, 0.f, 0.4f, 6.f);
        dot(c, cx, cy, 3, pal::white);
        // The needle lands 67 to 81 pixels from the centre, between the grooves drawn from 40 to
        // 88.
        const float ax = 262, ay = 28, tx = cx + 62 + p.u(-8, 8), ty = cy + 40;
        dot(c, ax, ay, 9, p.d, 0.8f);
        laser(c, ax, ay, ax + 6, ty - 40, p.d, 0.8f, 3);
        laser(c, ax + 6, ty - 40, tx, ty, p.d, 0.8f, 3);
        fill(c, sdf::box(tx, ty, 7, 10, 2), around(tx, ty, 12), p.d, 0.9f);
    } else {
        const float wx = p.u(105, 135), wy = 108, hw = 78, hh = 86;
        const Sdf frame = sdf::box(wx, wy, hw, hh, 8);
        // An opaque night sky is laid down first; moon, houses and rain follow, and the frame and
        // its cross bars come last so that they run in front of the view.
        fill(c, frame, around(wx, wy, 90), hex(0x080514), 1.f);
        const float mx = wx + p.u(-30, 40), my = wy - p.u(30, 50);
        glow(c, sdf::subtract(sdf::circle(mx, my, 18), sdf::circle(mx + 9, my - 6, 16)), around(mx, my, 18), pal::white,
             1.1f, 0.5f, 9.f);
        for (int k = 0; k < 6; ++k) {
            // Six houses 22 pixels wide and 26 apart run from 75 left of the window's middle to 77
            // right of it, within its half width of 78. They stand on the lower edge.
            const float bx = wx - hw + 14 + 26.f * k, bh = p.u(30, 70);
            fill(c, sdf::box(bx, wy + hh - bh / 2, 11, bh / 2), around(bx, wy + hh - bh / 2, 40),
                 mix(pal::ground1, p.a, 0.2f), 1.f);
            // One possible window per 14 pixels of height, alternating between left and right.
            // About two in three are lit.
            for (int j = 0; j < int(bh / 14); ++j)
                if (p.pick(0, 2))
                    glow(c, sdf::box(bx + (j % 2 ? 4.f : -4.f), wy + hh - 8 - 12.f * j, 1.6f, 2.2f),
                         around(bx, wy + hh - 8 - 12.f * j, 6), j % 3 ? p.d : hex(0xffb060), 1.f, 0.3f, 3.f);
        }
        if (p.alt)
            for (int i = 0; i < 26; ++i) {
                // Starting no lower than 24 pixels above the sill leaves room for the longest
                // drop, 14, so the rain stays behind the glass.
                const float x = wx + p.u(-hw + 4, hw - 4), y = wy + p.u(-hh + 4, hh - 24), l = p.u(6, 14);
                laser(c, x, y, x - 1, y + l, p.b, 0.3f, 1.5f);
            }
        glow(c, sdf::outline(frame, 2.f), around(wx, wy, 90), p.a, 1.4f, 0.5f, 5.f);
        glow(c, sdf::box(wx, wy, 1.5f, hh), around(wx, wy, hh), p.a, 1.2f, 0.3f, 4.f);
        glow(c, sdf::box(wx, wy, hw, 1.5f), around(wx, wy, hw), p.a, 1.2f, 0.3f, 4.f);
        // The cup stands right of the window. With the window at its rightmost the handle ends
        // near x 269, still inside the picture.
        const float ux = wx + hw + 34, uy = 206;
        fill(c, sdf::box(ux, uy, 14, 16, 4), around(ux, uy, 18), p.b, 0.9f);
        ring(c, ux + 16, uy - 2, 6, p.b, 0.8f, 1.5f, 3);
        for (int k = 0; k < 2; ++k) {
            std::vector<float> st;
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
    auto burst = [&](float cx, float cy, int n, float r0, float r1, float a0, float a1, float w) {
        for (int i = 0; i < n; ++i) {
            // Bars sit in the middle of equal slots, and even ones are a quarter shorter. Where
            // the last bar meets the first again, the count must be even for the alternation to
            // hold.
            const float a = a0 + (a1 - a0) * (float(i) + 0.5f) / float(n), r = i % 2 ? r1 : r1 * 0.75f;
            const float ax = cx + r0 * std::cos(a), ay = cy + r0 * std::sin(a), bx = cx + r * std::cos(a),
                        by = cy + r * std::sin(a);
            // Bars point in any direction, so the corners have to be sorted; a box with swapped
            // edges would enclose nothing. It leaves out the half width w, which fill adds by hand
            // and glow covers with its margin.
            const Box b{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
            const Color col = i % 3 == 2 ? p.b : p.a;
            fill(c, sdf::segment(ax, ay, bx, by, w), {b.x0 - w, b.y0 - w, b.x1 + w, b.y1 + w}, col, 0.9f);
            glow(c, sdf::segment(ax, ay, bx, by, w), b, col, 0.5f, 0.3f, 6.f);
        }
    };
    if (p.layout == 0) {
        const float cx = p.u(135, 165), cy = p.u(106, 118);
        burst(cx, cy, 2 * p.pick(8, 10), 32, 108, 0, 2 * kPi, 6);
        fill(c, sdf::circle(cx, cy, 22), around(cx, cy, 22), p.d, 0.95f);
        dot(c, cx, cy, 10, pal::white, 0.9f);
    } else if (p.layout == 1) {
        const float cx = 150, cy = 186;
        // An odd count here: the half circle then begins and ends on a short bar and is
        // symmetrical.
        burst(cx, cy, 2 * p.pick(5, 7) + 1, 50, 170, kPi, 2 * kPi, 7);
        // The subtracted box begins at the centre's height and leaves the upper half of the disc,
        // a sun on the horizon.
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
        fill(c, sdf::circle(bx, by, br), around(bx, by, br), mix(pal::ground1, p.d, 0.2f), 1.f);
        // Tiles lie on a square 9-pixel grid, and those with a centre too near the rim are left
        // out, so the ball keeps its round edge.
        for (float y = by - br + 5; y < by + br; y += 9)
            for (float x = bx - br + 5; x < bx + br; x += 9)
                if (std::hypot(x - bx, y - by) < br - 4)
                    glow(c, sdf::box(x, y, 3, 3, 1), around(x, y, 4), (int(x + y) / 9) % 3 ? p.d : pal::white, 0.7f,
                         0.15f, 3.f);
        laser(c, bx, 0, bx, by - br, p.d, 0.4f, 2);
    }
    if (p.alt) {
        if (p.layout == 1) {
            for (int i = 0; i < 6; ++i) sparkle(c, p.u(20, 280), p.u(14, 70), 7, p.d);
        } else {
            std::vector<float> g;
            // The product of two sines is a ripple with a period of about 69 pixels whose height
            // swells and fades twice across the picture.
            for (float x = 0; x <= 300; x += 3) g.insert(g.end(), {x, 222 + 8 * std::sin(x / 11) * std::sin(x / 47)});
            trace(c, g, p.d, 0.7f, 4.f, 2.f);
        }
    }
}

// A ride cymbal with brush sweeps, a snare under a brush's swirl over swung notes, or hi-hat and
// ride over a walking bass; swung notes along the bottom.
void swing(Pen& p) {
    Canvas& c = p.c;
    auto cymbal = [&](float x, float y, float rx, float tilt, Color col, float k) {
        // A height of about a quarter of the width shows the cymbal from a low angle. The grooves
        // use the same proportion and tilt, otherwise they would not lie on its surface.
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
        // Gaps alternate between 44 and 22 pixels, the two-to-one ratio of swung eighths. Dots
        // fall at 28, 72, 94, 138 and so on, with the large ones on the beats 66 pixels apart.
        for (int k = 0; k < 8; ++k) {
            dot(c, x, y, k % 2 ? 3.f : 5.f, col);
            x += k % 2 ? 22.f : 44.f;
        }
    };
    if (p.layout == 0) {
        const float cx = p.u(120, 160), cy = p.u(78, 98), tilt = p.u(-0.22f, 0.22f);
        laser(c, cx, cy, cx, kBottom, p.d, 0.5f, 3);
        cymbal(cx, cy, p.u(92, 110), tilt, p.a, 1.f);
        // The centre of the sweep lies below the picture, so just the upper part of these wide
        // arcs is seen, like the path of a brush.
        const float bx = p.u(150, 200), by = 250, a0 = p.u(-2.7f, -2.3f);
        for (int k = 0; k < 7; ++k)
            arc_light(c, bx, by, 80.f + 6 * k, a0 + 0.04f * k, a0 + 1.1f + 0.05f * k, p.b, 0.55f, 0.8f, 3);
        if (p.alt) swung(222, p.d);
    } else if (p.layout == 1) {
        const float cx = p.u(130, 170), cy = 110;
        glow(c, sdf::ring(cx, cy, 80, 2), around(cx, cy, 82), p.d, 1.3f, 0.5f, 5.f);
        // The arcs grow by 6.5 pixels and turn by 0.25 radians from one to the next, which joins
        // them into a swirl. The random start turns the whole figure.
        const float a0 = p.u(0, 2 * kPi);
        for (int k = 0; k < 9; ++k)
            arc_light(c, cx + 10, cy, 20.f + 6.5f * k, a0 + 0.25f * k, a0 + 0.25f * k + 2.2f, k % 3 == 2 ? p.b : p.a,
                      0.5f, 0.9f, 3);
        swung(222, p.b);
        // Goes to the side away from the drum: a drum right of the middle gets its cymbal on the
        // left.
        if (p.alt) cymbal(cx > 150 ? 50 : 250, 34, 40, 0.2f, p.b, 0.8f);
    } else {
        const float tilt = p.u(-0.15f, 0.15f);
        cymbal(88, 58, 58, tilt, p.b, 0.9f);
        // The same size as the cymbal above but tilted the other way and 12 pixels lower, so the
        // pair reads as an open hi-hat.
        cymbal(88, 70, 58, -tilt, p.b, 0.7f);
        cymbal(p.u(200, 220), p.u(110, 130), 74, -tilt * 2, p.a, 1.f);
        std::vector<float> walk;
        float y = p.u(180, 200);
        for (int k = 0; k < 9; ++k) {
            walk.insert(walk.end(), {24 + 31.f * k, y});
            // Each note steps 8 pixels up or down. At either limit the clamp holds the line, which
            // can repeat a note.
            y = std::clamp(y + (p.pick(0, 1) ? 8.f : -8.f), 165.f, 222.f);
        }
        trace(c, walk, p.d, 0.35f, 3.f, 1.f);
        for (std::size_t i = 0; i < walk.size(); i += 2) dot(c, walk[i], walk[i + 1], 4.5f, p.d);
        if (p.alt)
            for (int k = 0; k < 5; ++k) arc_light(c, 40, 250, 70.f + 7 * k, -1.4f, -0.5f, p.a, 0.45f, 0.8f, 3);
    }
}

// A conductor's baton, hand at (x, y), pointing along `angle`, with the sweep it leaves behind.
void baton(Canvas& c, float x, float y, float len, float angle, float sweep, Color col) {
    // The tip is worked out once, so the stick and the bright dot at its end meet. The sign of
    // sweep chooses the side the trail lies on, and the trail stops 0.08 radians short of the
    // stick.
    const float tx = x + len * std::cos(angle), ty = y + len * std::sin(angle);
    for (int k = 0; k < 3; ++k)
        arc_light(c, x, y, len * (1 - 0.1f * k), angle - sweep, angle - 0.08f, col, 0.8f - 0.25f * k, 1.6f - 0.4f * k,
                  5);
    laser(c, x, y, tx, ty, pal::white, 0.9f, 3);
    dot(c, x, y, 5, col);
    dot(c, tx, ty, 4, pal::white, 1.2f);
}

// A curtain of string lines, shaped like a harp or swaying, under a conductor's sweep, or the
// orchestra seen from above round the podium; a stage curtain's swags over it.
void orchestral(Pen& p) {
    Canvas& c = p.c;
    if (p.layout < 2) {
        const int n = p.pick(16, 24);
        const bool harp = p.layout == 0;
        const float peak = p.u(0, 1);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / float(n - 1), x = 24 + 252 * t;
            // As a harp, the strings are longest at peak and shorten to both sides: with peak 0.5
            // they start at y 46 in the middle and at 111 at the ends. Otherwise the tops sway
            // between 94 and 146, and peak only shifts the phase.
            const float top = harp ? 46 + 130 * std::abs(t - peak) : 120 + 26 * std::sin(t * 7 + peak * 6);
            laser(c, x, top, x, kBottom, mix(p.a, p.b, 0.5f * t), 0.45f, 2.5f);
            dot(c, x, top, 2, pal::white, 0.6f);
        }
        if (harp) {
            const float cx = p.u(100, 200), r = p.u(100, 125);
            arc_light(c, cx, 160, r, -2.6f, -0.55f, p.d, 0.9f, 1.8f, 6);
            // Uses the arc's end angle of -0.55, so the two values must change together for the
            // point to stay on the tip.
            dot(c, cx + r * std::cos(-0.55f), 160 + r * std::sin(-0.55f), 4, pal::white, 1.2f);
        } else {
            const bool left = p.pick(0, 1);
            // The right-hand version is the mirror image: the angle is reflected about the
            // vertical and the sweep changes sign.
            baton(c, left ? 70.f : 230.f, 100, 86, left ? -0.7f : -kPi + 0.7f, left ? 1.3f : -1.3f, p.d);
        }
    } else {
        const float cx = 150, cy = 222;
        const Color cols[4] = {p.a, p.a, p.b, p.d};
        for (int row = 0; row < 4; ++row) {
            // Rows at radii 48, 90, 132 and 174 seat 5, 8, 11 and 14 players. Adding seats with
            // the radius keeps their spacing from opening up too far in the back rows.
            const float r = 48.f + 42 * row;
            const int n = 5 + 3 * row;
            for (int i = 0; i < n; ++i) {
                const float a = kPi * (1.1f + 0.8f * float(i) / float(n - 1));
                dot(c, cx + r * std::cos(a), cy + r * std::sin(a), 4.f + 0.5f * row, cols[row], 0.8f);
            }
            arc_light(c, cx, cy, r, kPi * 1.08f, kPi * 1.92f, cols[row], 0.12f, 0.6f, 3);
        }
        // The conductor on the podium, the baton's sweep arching over the players.
        dot(c, cx, cy - 12, 7, pal::white);
        const bool right = p.pick(0, 1);
        // The baton leans 0.2 to 0.7 radians from the vertical to either side. The sweep is the
        // radian behind it, on the far side from the lean, at radius 196 and so outside the last
        // row.
        const float a1 = -kPi / 2 + (right ? 1 : -1) * p.u(0.2f, 0.7f);
        arc_light(c, cx, cy, 196, right ? a1 - 1.f : a1, right ? a1 : a1 + 1.f, p.d, 0.8f, 1.6f, 5);
        dot(c, cx + 196 * std::cos(a1), cy + 196 * std::sin(a1), 4, pal::white, 1.2f);
    }
    if (p.alt) {
        const int swags = p.pick(3, 4);
        const float w = 300.f / float(swags);
        for (int k = 0; k < swags; ++k) {
            const float x = w * (float(k) + 0.5f);
            // The circle's centre lies above the picture, so only its lowest part hangs into view:
            // with three swags of 100 pixels each one reaches y 30.
            arc_light(c, x, -w * 0.25f, w * 0.55f, 0.45f, kPi - 0.45f, p.b, 0.8f, 1.6f, 4);
        }
        laser(c, 0, 3, 300, 3, p.b, 0.6f, 3);
    }
}

// A circle dance of six in 6/8 (two strong steps), two rings turning against each other, or a
// garland of steps in threes; bunting over it.
void folk(Pen& p) {
    Canvas& c = p.c;
    // The dancers are a sixth of a turn apart, so a turn of up to pi / 3 covers the positions they
    // can take.
    const float rot = p.u(0, kPi / 3);
    if (p.layout == 0) {
        const float cx = p.u(130, 170), cy = 120, r = p.u(66, 78);
        for (int k = 0; k < 6; ++k) {
            const float a = rot + k * kPi / 3;
            // The arc keeps 0.2 radians away from the dancers at both ends, so the dots stay
            // separate from the line.
            arc_light(c, cx, cy, r, a + 0.2f, a + kPi / 3 - 0.2f, p.a, 0.6f, 1.2f, 4);
            dot(c, cx + r * std::cos(a), cy + r * std::sin(a), k % 3 == 0 ? 11.f : 7.f,
                k % 3 == 0 ? mix(p.a, pal::white, 0.4f) : p.a);
        }
        const std::vector<float> flame = {cx,      cy - 30, cx + 13, cy + 4,  cx + 8,
                                          cy + 16, cx - 8,  cy + 16, cx - 13, cy + 4};
        glow(c, rounded(sdf::polygon(flame), 3), bbox(flame), p.b, 1.f, 0.5f, 8.f);
    } else if (p.layout == 1) {
        const float cx = 150, cy = 120;
        for (int ring_i = 0; ring_i < 2; ++ring_i) {
            // The outer ring is offset by half a step so that its dots face the inner ring's gaps.
            // dir puts its trails on the opposite side of the dots, which makes the rings turn
            // against each other.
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
            // Ten extra pixels after the sixth dot split the row into two bars of six. The wave's
            // height repeats every six dots as well.
            const float x = 20 + 24 * float(k) + (k >= 6 ? 10 : 0), y = 172 + amp * std::sin(k * kPi / 3 + ph);
            dot(c, x, y, k % 3 == 0 ? 8.f : 5.f, k % 3 == 0 ? mix(p.a, pal::white, 0.4f) : p.a);
        }
        // The period of 144 matches six dots 24 apart. The added quarter turn makes the line weave
        // across the dots instead of threading them.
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
            // k % 5 starts a new swag every 150 pixels: the line is at y 10 for k 0, 5 and 10 and
            // hangs to about 19.5 in between.
            const float x = 30.f * k, y = 10 + 10 * std::sin(kPi * float(k % 5) / 5);
            line.insert(line.end(), {x, y});
            if (k < 10) {
                // The same formula for the next knot, so a flag's upper corners follow the line.
                // The last knot has no successor and gets no flag.
                const float nx = 30.f * (k + 1), ny = 10 + 10 * std::sin(kPi * float((k + 1) % 5) / 5);
                const std::vector<float> flag = {x + 4, y + 1, nx - 4, ny + 1, (x + nx) / 2, (y + ny) / 2 + 16};
                glow(c, sdf::polygon(flag), bbox(flag), k % 2 ? p.b : p.d, 0.9f, 0.3f, 3.f);
            }
        }
        trace(c, line, pal::white, 0.3f, 2.f, 0.8f);
    }
}

// Fractured data: a grid of blocks torn sideways with its colours split, a stream of records, or a
// disc broken into blocks; a scan band tearing across.
void glitch(Pen& p) {
    Canvas& c = p.c;
    if (p.layout == 0) {
        // Blocks of 12 pixels make a grid of 18 by 14, blocks of 16 one of 13 by 10.
        const float s = p.pick(0, 1) ? 12.f : 16.f;
        const int cols = int(220 / s), rows = int(170 / s);
        for (int j = 0; j < rows; ++j) {
            // About one row in four is torn sideways. A nonzero shift also turns on the colour
            // split, so rows in place stay in one piece.
            const float dx = p.pick(0, 3) ? 0 : p.u(-36, 36);
            const bool split = std::abs(dx) > 0;
            for (int i = 0; i < cols; ++i) {
                if (p.pick(0, 9) < 4) continue;
                const float x = 40 + s * i + dx + s / 2, y = 28 + s * j + s / 2, h = s / 2 - 1.5f;
                if (split) {
                    // The magenta and cyan ghosts lie 4 pixels to either side and are drawn before
                    // the block. The block is more transparent in torn rows, which lets them show
                    // through.
                    glow(c, sdf::box(x - 4, y, h, h), around(x - 4, y, h), pal::magenta, 0.5f, 0.f, 3.f);
                    glow(c, sdf::box(x + 4, y, h, h), around(x + 4, y, h), pal::cyan, 0.5f, 0.f, 3.f);
                }
                fill(c, sdf::box(x, y, h, h), around(x, y, h), (i + j) % 5 ? p.a : pal::white, split ? 0.6f : 0.85f);
            }
        }
    } else if (p.layout == 1) {
        const float tear = p.u(80, 160);
        for (int j = 0; j < 16; ++j) {
            const float y = 16 + 13.f * j, shift = std::abs(y - tear) < 26 ? p.u(20, 60) : 0;
            // Rows near the tear start 60 pixels further left, so the shift does not leave a hole
            // at the edge: a shift of 40 starts at -12. Pieces starting at or left of 0 are not
            // drawn.
            for (float x = 8 + shift - 60 * (shift > 0); x < 292;) {
                // About one piece in five is long, which breaks the even rhythm of short ones.
                const float w = p.pick(0, 4) ? p.u(3, 14) : p.u(24, 60);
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
                // Judged by the cell's centre, so the disc has a stepped edge made of whole
                // blocks.
                if (std::hypot(x + s / 2 - cx, y + s / 2 - cy) > r) continue;
                // One roll of 0 to 11 decides the cell's fate: 0 leaves a hole, 1 shifts it
                // sideways, 2 up or down, both in white, and 3 and 4 take the second colour. A 3
                // in the lower half also drips.
                const int roll = p.pick(0, 11);
                if (roll == 0) continue;
                const float ox = roll == 1 ? p.u(-30, 30) : 0, oy = roll == 2 ? p.u(-20, 20) : 0;
                const Color col = roll < 3 ? pal::white : roll < 5 ? p.b : p.a;
                fill(c, sdf::box(x + s / 2 + ox, y + s / 2 + oy, s / 2 - 1, s / 2 - 1),
                     around(x + ox, y + oy, s * 1.5f), col, 0.9f);
                if (roll == 3 && y > cy)
                    glow(c, sdf::box(x + s / 2, y + s / 2 + 30, 2, 30), around(x + s / 2, y + 30, 34), p.d, 0.5f, 0.1f,
                         3.f);
            }
    }
    if (p.alt) {
        const float y = p.u(60, 180);
        // The box is given by hand so that the wide bands light just 8 pixels above and below y.
        c.light(sdf::box(150, y, 150, 5), pal::magenta, 0.5f, 0.f, 2.f, {0, y - 8, 300, y + 8});
        c.light(sdf::box(156, y + 3, 150, 3), pal::cyan, 0.5f, 0.f, 2.f, {0, y - 8, 300, y + 8});
        laser(c, 0, y, 300, y, pal::white, 0.6f, 3);
    }
}

// Soft supersaw waves under a hexagon, a honeycomb over a wobble, or a wobbling ring; sparkles.
void future_bass(Pen& p) {
    Canvas& c = p.c;
    auto hexagon = [&](float x, float y, float r, Color col, float k, float fill_a) {
        // The polygon is built 5 pixels too small and the rounding adds them back. r must
        // therefore be above 5; the smallest caller uses 7.
        const Sdf h = rounded(sdf::polygon(ngon(x, y, r - 5, 6, kPi / 6)), 5);
        if (fill_a > 0) glow(c, h, around(x, y, r), col, fill_a, 0.f, 4.f);
        glow(c, sdf::outline(h, 1.4f), around(x, y, r), col, 1.5f * k, 0.6f * k, 7.f);
    };
    if (p.layout == 0) {
        const int n = p.pick(5, 7);
        const float per = p.u(120, 170);
        // Each copy lies 4 pixels lower and has a 3 percent longer period, so the lines run close
        // together at first and drift apart to the right.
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
        // Entry 0 is the middle cell, so drawing from 1 to 6 always leaves it standing and removes
        // one of its neighbours.
        const int skip = p.pick(1, 6);
        for (int k = 0; k < 7; ++k) {
            if (k == skip) continue;
            const float x = cx + dirs[k][1] * r * 1.8f, y = cy + dirs[k][0] * r * 1.8f;
            hexagon(x, y, r - 2, k == 0 ? pal::white : k % 3 == 1 ? p.b : p.a, k == 0 ? 1.2f : 0.8f, 0.14f);
        }
        std::vector<float> wob;
        // The slow sine is 0 at both edges and 1 in the middle, so the wobble swells and dies away
        // within the picture.
        for (float x = 0; x <= 300; x += 3)
            wob.insert(wob.end(), {x, 212 + 14 * std::sin(x / 9) * std::sin(x / 300 * kPi)});
        trace(c, wob, p.d, 0.5f, 5.f, 1.4f);
    } else {
        // The number of lobes has to be whole: the angle jumps from pi to -pi on the left side,
        // and the wavy ring closes there only if a full turn holds complete waves.
        const float cx = p.u(130, 170), cy = 115, lobes = float(p.pick(4, 6)), ph = p.u(0, 6.28f);
        for (int k = 0; k < 3; ++k) {
            const float r = 70.f + 6 * k, a = 8.f - 2 * k, off = ph + 0.3f * k;
            const Color col = k == 2 ? p.b : p.a;
            glow(
                c,
                [=](float x, float y) {
                    const float th = std::atan2(y - cy, x - cx);
                    // Distance along the radius, not the true distance to the curve. The waves are
                    // at most 8 pixels high on a radius of 70 or more, so the line's thickness
                    // hardly varies.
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

// Rows of chevrons marching, banners on poles, or a snare drum with crossed sticks; drum
// chevrons along the bottom.
void march(Pen& p) {
    Canvas& c = p.c;
    auto chev = [&](float x, float y, float s, float angle, Color col, float k) {
        const std::vector<float> v = chevron(x, y, 14 * s, 34 * s, 6 * s, angle);
        fill(c, sdf::polygon(v), bbox(v), col, 0.85f);
        glow(c, sdf::polygon(v), bbox(v), col, 0.6f * k, 0.3f * k, 4.f);
    };
    if (p.layout == 0) {
        const int cols = p.pick(4, 6);
        const Color row_col[3] = {p.a, p.a, p.b};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < cols; ++i) {
                // Centres the row on x 150: four columns stand at -90, -30, 30 and 90 from it.
                // Alternate rows move 12 pixels left or right, which staggers them by 24.
                const float x = 150 + (float(i) - (cols - 1) / 2.f) * (240.f / cols) + (r % 2 ? 12 : -12);
                chev(x, 60 + 58.f * r, 1.3f, -kPi / 2, r == 0 ? mix(p.a, pal::white, 0.3f) : row_col[r],
                     1.f - 0.2f * r);
            }
    } else if (p.layout == 1) {
        const int n = p.pick(4, 5);
        for (int k = 0; k < n; ++k) {
            // The pole's position; the flag hangs to its right, and the -18 roughly centres the
            // two together. With five banners the tops are at 88, 64, 40, 64 and 88, highest in
            // the middle.
            const float x = 40 + 220.f * float(k) / float(n - 1) - 18,
                        top = 40 + 12.f * std::abs(k - (n - 1) / 2.f) * 2;
            laser(c, x, top - 6, x, 200, pal::white, 0.4f, 2);
            dot(c, x, top - 8, 3, pal::white);
            const Color col = k == n / 2 ? p.b : p.a;
            // The point at top + 44 cuts the notch into the banner's lower edge.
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
        // Nine points alternate between the upper and lower edge of the shell and draw the cords
        // as one line.
        for (int k = 0; k <= 8; ++k)
            zig.insert(zig.end(), {cx - hw + 2 * hw * float(k) / 8, k % 2 ? cy + hh - 6 : cy - hh + 8});
        trace(c, zig, p.a, 0.7f, 3.f);
        for (int s : {-1, 1}) {
            // Each stick starts on one side and ends 20 pixels past the middle on the other, so
            // the two cross above the drumhead.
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

// A slow horizon with sparse stars, a moon over its reflection, or wide ripples on still water; a
// planet's rim across the sky.
void ambient(Pen& p) {
    Canvas& c = p.c;
    // Drawn first, so the scene lies on top of the planet.
    if (p.alt) {
        const float px = p.u(40, 260);
        // A circle of radius 560 centred at y -520 reaches down to y 40, and 100 pixels to the
        // side its rim is at 31: a barely curved edge. The box covers the visible strip alone, as
        // the circle's own would be far larger than the picture.
        glow(c, sdf::ring(px, -520, 560, 1.f), {0, 0, 300, 80}, p.b, 1.f, 0.45f, 6.f);
        glow(c, sdf::circle(px, -520, 560), {0, 0, 300, 60}, p.b, 0.08f, 0.f, 4.f);
    }
    if (p.layout == 0) {
        const float hz = p.u(165, 195), gx = p.u(70, 230);
        c.light_field([=](float x, float y) {
            if (y >= kBottom) return Color{0, 0, 0};
            const float dx = x - gx, dy = y - hz;
            // The horizon is a band a few pixels thick that brightens towards gx. sun adds a wide,
            // flattened glow around the same point, and below the horizon it keeps 0.35 of its
            // strength, as if reflected.
            const float band =
                std::exp(-dy * dy / (2 * 2.5f * 2.5f)) * (0.5f + 0.9f * std::exp(-dx * dx / (2 * 90.f * 90.f)));
            const float sun = std::exp(-(dx * dx + dy * dy * 2.5f) / (2 * 55.f * 55.f));
            return p.a * (0.9f * band + 0.7f * sun * (y < hz ? 1.f : 0.35f));
        });
        dot(c, gx, hz - 4, 5, pal::white, 1.f);
        Rng r(p.rng.next());
        stars(c, r, p.pick(10, 16), hz - 40, p.d);
    } else if (p.layout == 1) {
        // With the planet's rim in the sky the moon moves lower: its top is then at 58 or below,
        // clear of the rim at 40.
        const float hz = p.u(140, 165), mx = p.u(70, 230), my = p.alt ? p.u(84, 96) : p.u(60, 80);
        fill(c, sdf::circle(mx, my, 26), around(mx, my, 26), mix(pal::ground1, p.a, 0.35f), 1.f);
        glow(c, sdf::circle(mx, my, 26), around(mx, my, 26), p.a, 0.3f, 0.45f, 16.f);
        ring(c, mx, my, 26, pal::white, 0.7f, 1.f, 6);
        laser(c, 0, hz, 300, hz, p.a, 0.45f, 4);
        for (int k = 0; k < 7; ++k) {
            // The reflection tapers from a half width of 26 to 11, and the random 3 pixels either
            // way make its edge shimmer.
            const float y = hz + 10 + 10.f * k, w = 26.f - 2.5f * k + p.u(-3, 3);
            laser(c, mx - w, y, mx + w, y, p.a, 0.45f - 0.04f * k, 2);
        }
        Rng r(p.rng.next());
        stars(c, r, p.pick(8, 13), hz - 20, p.d);
    } else {
        const float hz = p.u(110, 130), cx = p.u(100, 200);
        laser(c, 0, hz, 300, hz, p.a, 0.35f, 5);
        for (int k = 0; k < 4; ++k) {
            // Each ripple's centre moves down by 20 while its half height grows by 11, so the
            // upper edges also step down, by 9, and none crosses the horizon.
            const float rx = 40.f + 48 * k, ry = 8.f + 11 * k;
            glow(c, ellipse_ring(cx, hz + 22 + 20 * k, rx, ry, 0.8f), around(cx, hz + 22 + 20 * k, rx + 2),
                 k == 2 ? p.b : p.a, 0.9f - 0.15f * k, 0.3f, 4.f);
        }
        dot(c, cx, p.u(40, 70), 5, pal::white, 1.2f);
        Rng r(p.rng.next());
        stars(c, r, p.pick(6, 10), hz - 20, p.d);
    }
}

// An odd metre of 5 or 7: a ring of segments grouped as the bar is (3+2, 2+2+3, ...), a staircase
// of grouped bars, or a star polygon through its beats; a ring of four set against it.
void odd(Pen& p) {
    Canvas& c = p.c;
    // The song's own metre wins if it is 5 or 7; otherwise a random draw picks one. That draw
    // happens only in the second case, so the metre also affects the values that follow.
    const int n = (p.beats == 5 || p.beats == 7) ? p.beats : p.pick(0, 1) ? 7 : 5;
    std::vector<int> groups;
    if (n == 5)
        groups = p.pick(0, 1) ? std::vector<int>{3, 2} : std::vector<int>{2, 3};
    else {
        const int g = p.pick(0, 2);
        groups = g == 0 ? std::vector<int>{2, 2, 3} : g == 1 ? std::vector<int>{3, 2, 2} : std::vector<int>{2, 3, 2};
    }
    const Color gcol[3] = {p.a, p.b, p.d};
    // One entry per beat. For the grouping 2+2+3, group_of is 0 0 1 1 2 2 2 and pos_in is 0 1 0 1
    // 0 1 2, so pos_in 0 marks the first beat of a group.
    std::vector<int> group_of, pos_in;
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (int k = 0; k < groups[g]; ++k) group_of.push_back(int(g)), pos_in.push_back(k);
    const float rot = p.u(0, 2 * kPi);
    auto four = [&](float cx, float cy, float r) {
        ring(c, cx, cy, r, p.d, 0.3f, 0.7f, 3);
        for (int k = 0; k < 4; ++k)
            dot(c, cx + r * std::cos(rot + k * kPi / 2), cy + r * std::sin(rot + k * kPi / 2), 3.5f, p.d);
    };
    if (p.layout == 0) {
        const float cx = 150, cy = 116, r = p.u(70, 84);
        const float gap = 0.24f, group_gap = 0.62f;
        // What is left of the circle after the gaps, shared by the beats. For five beats in two
        // groups it is (6.28 - 3 * 0.24 - 2 * 0.62) / 5, about 0.86 radians.
        const float len = (2 * kPi - gap * float(n - int(groups.size())) - group_gap * float(groups.size())) / float(n);
        float a = rot;
        for (int k = 0; k < n; ++k) {
            arc_light(c, cx, cy, r, a, a + len, gcol[group_of[k]], pos_in[k] == 0 ? 1.4f : 0.9f, 6.f, 5);
            // The last beat is followed by a group gap too, which brings the ring back to its
            // start exactly. Testing k + 1 == n first keeps group_of[k + 1] within range.
            a += len + (k + 1 == n || group_of[k + 1] != group_of[k] ? group_gap : gap);
        }
        dot(c, cx + r * std::cos(rot), cy + r * std::sin(rot), 7, pal::white);
        if (p.alt)
            four(cx, cy, 40);
        else
            for (int k = 0; k < n; ++k) {
                const float b = rot + 2 * kPi * float(k) / float(n);
                dot(c, cx + 34 * std::cos(b), cy + 34 * std::sin(b), k == 0 ? 5.f : 3.f, gcol[group_of[k]], 0.8f);
            }
    } else if (p.layout == 1) {
        // An empty slot between groups counts like a bar. Seven beats in three groups share 240
        // pixels in 9 steps of 26.7, so the bars stand at 30, 57, then 110 and onwards.
        const float step = 240.f / float(n + int(groups.size()) - 1);
        float x = 30;
        for (int k = 0; k < n; ++k) {
            if (k > 0 && pos_in[k] == 0) x += step;
            // Bars climb within a group, with heights of 60, 74 and 108. The first gets 20 extra
            // so that the strong beat is not too small. The bases stay at y 220.
            const float h = 40 + 34.f * pos_in[k] + (pos_in[k] == 0 ? 20 : 0), y = kBottom - 14 - h / 2;
            const Color col = gcol[group_of[k]];
            fill(c, sdf::box(x, y, 10, h / 2, 6), around(x, y, h / 2 + 10), col, 0.9f);
            glow(c, sdf::box(x, y, 10, h / 2, 6), around(x, y, h / 2 + 10), col, 0.4f, 0.3f, 6.f);
            x += step;
        }
        const float rx = p.u(60, 240);
        for (int k = 0; k < n; ++k) {
            const float b = rot + 2 * kPi * float(k) / float(n);
            dot(c, rx + 22 * std::cos(b), 40 + 22 * std::sin(b), k == 0 ? 4.5f : 3.f, gcol[group_of[k]]);
        }
        if (p.alt) four(rx, 40, 34);
    } else {
        // Seven beats as the star {7/3}; five as a pentagon with spokes to the first beat of
        // each group.
        const float cx = 150, cy = 116, r = 92;
        // Joining each point to the third one after it gives the star. As 7 is prime, the lines
        // form one closed path through 0, 3, 6, 2, 5, 1 and 4. A step of 1 gives the pentagon's
        // sides.
        const int skip = n == 5 ? 1 : 3;
        const std::vector<float> v = ngon(cx, cy, r, n, rot);
        for (int k = 0; k < n; ++k) {
            const int j = (k + skip) % n;
            laser(c, v[2 * k], v[2 * k + 1], v[2 * j], v[2 * j + 1], gcol[group_of[k]], 0.6f, 4);
            // Spokes go to the five points, but those to the first beat of a group are three times
            // as strong.
            if (n == 5) laser(c, cx, cy, v[2 * k], v[2 * k + 1], gcol[group_of[k]], pos_in[k] == 0 ? 0.6f : 0.2f, 3);
        }
        for (int k = 0; k < n; ++k)
            dot(c, v[2 * k], v[2 * k + 1], k == 0 ? 8.f : 5.f, k == 0 ? pal::white : gcol[group_of[k]]);
        if (p.alt) four(cx, cy, 24);
    }
}

// A style the pictures have no image for: a level meter.
void neutral(Pen& p) {
    Canvas& c = p.c;
    for (int i = 0; i < 12; ++i) {
        // h is half the bar's height: with its centre at 200 - h, the bar stands on y 200 and
        // rises 40 to 180 pixels. This picture ignores layout and alt.
        const float x = 30 + 22.f * i, h = p.u(20, 90);
        fill(c, sdf::box(x, 200 - h, 7, h, 3), around(x, 200 - h, h + 7), i % 3 == 2 ? p.b : p.a, 0.85f);
    }
}

struct StyleMotif {
    // Has to be written the way picture_style writes it, in lower case with underscores, or no
    // song can reach the entry.
    const char* name;
    void (*draw)(Pen&);
};

// Searched by both public functions: a style missing here gets an empty key from the first and the
// level meter from the second. The names are unique, so their order does not matter.
constexpr StyleMotif kMotifs[] = {
    {"synthwave", synthwave},
    {"dnb", dnb},
    {"chiptune", chiptune},
    {"trance", trance},
    {"waltz", waltz},
    {"ballad", ballad},
    {"breakcore", breakcore},
    {"shift", shift},
    {"hardstyle", hardstyle},
    {"lofi", lofi},
    {"funk", funk},
    {"swing", swing},
    {"orchestral", orchestral},
    {"folk", folk},
    {"glitch", glitch},
    {"future_bass", future_bass},
    {"march", march},
    {"ambient", ambient},
    {"odd", odd},
};

}  // namespace

// Gives songs of one style the same key however it is spelled: "Lo-Fi" becomes "lo_fi" and then
// "lofi". The result is a name from kMotifs or an empty string, which seeded_motif accepts as
// well.
std::string picture_style(const std::string& style) {
    std::string s;
    for (char ch : style) s += ch == '-' || ch == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(ch)));
    static const std::pair<const char*, const char*> aliases[] = {
        {"jazz", "swing"}, {"idm", "glitch"},    {"lo_fi", "lofi"},    {"futurebass", "future_bass"},
        {"math", "odd"},   {"math_rock", "odd"}, {"odd_meter", "odd"}, {"drum_and_bass", "dnb"},
    };
    // No alias leads to another alias, so one pass in any order gives the final name.
    for (auto [from, to] : aliases)
        if (s == from) s = to;
    for (const StyleMotif& m : kMotifs)
        if (s == m.name) return s;
    return "";
}

// Expects a key from picture_style, since names are compared exactly. It draws over what the
// canvas already holds and adds no text.
void seeded_motif(Canvas& c, const std::string& style, const MotifLook& look) {
    const Color order[3] = {pal::violet, pal::magenta, pal::cyan};
    // Brings any number into 0 to 2, negative ones included: -1 becomes 2.
    const int l = ((look.lead % 3) + 3) % 3;
    // The three colours rotate, so they are always different: lead 1 gives magenta, then cyan,
    // then violet. The values follow the order of Pen's fields.
    Pen p{c,        order[l],  order[(l + 1) % 3], order[(l + 2) % 3], Rng(look.seed), look.layout % kLayouts,
          look.alt, look.beats};
    // Stays in place if no name matches, so draw is never null.
    void (*draw)(Pen&) = neutral;
    for (const StyleMotif& m : kMotifs)
        if (style == m.name) draw = m.draw;
    draw(p);
    if (!look.flip) return;
    // Mirrors the canvas by swapping pixels from both sides up to the middle; going the full width
    // would swap them back. What is already on the canvas is mirrored too, so text must be drawn
    // after this call, as song_pictures does.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width() / 2; ++x) {
            float* a = c.px(x, y);
            float* b = c.px(c.width() - 1 - x, y);
            for (int k = 0; k < 4; ++k) std::swap(a[k], b[k]);
        }
}

}  // namespace content::art
