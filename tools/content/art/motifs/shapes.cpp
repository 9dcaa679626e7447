// The shapes the song pictures are drawn with.
#include "shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/look.h"

namespace content::art::motif {

Box around(float x, float y, float r) { return {x - r, y - r, x + r, y + r}; }

Box bbox(const std::vector<float>& xy) {
    // Starts inside out so that the first point sets all four sides. An empty list returns this
    // inverted box, and a lone last value without a partner is ignored.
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
    // The margin grows with the halo: sigma 6 gives 29 on each side. Light beyond it is cut off,
    // so b has to enclose the shape itself.
    const float m = sigma * 4.5f + 2;
    c.light(s, col, core, halo, sigma, {b.x0 - m, b.y0 - m, b.x1 + m, b.y1 + m});
}

void fill(Canvas& c, const Sdf& s, Box b, Color col, float alpha) {
    c.paint(s, col, alpha, {b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2});
}

void dot(Canvas& c, float x, float y, float r, Color col, float k) {
    // k scales core and halo alike. The halo follows the radius but is at least 3 wide, so small
    // dots still glow: r = 8 gives 7.2, r = 2 gives 3.
    glow(c, sdf::circle(x, y, r), around(x, y, r), col, 1.7f * k, 0.6f * k, std::max(3.f, r * 0.9f));
}

void ring(Canvas& c, float x, float y, float r, Color col, float k, float hw, float sigma) {
    glow(c, sdf::ring(x, y, r, hw), around(x, y, r + hw), col, 1.5f * k, 0.5f * k, sigma);
}

Sdf polyline(std::vector<float> xy, float hw) {
    // The points are moved into the closure, so the shape stays valid after the caller's list is
    // gone. With fewer than two points the loop doesn't run and the distance stays huge.
    return [xy = std::move(xy), hw](float x, float y) {
        float best = 1e30f;
        for (std::size_t i = 0; i + 3 < xy.size(); i += 2) {
            const float ax = xy[i], ay = xy[i + 1], dx = xy[i + 2] - ax, dy = xy[i + 3] - ay;
            const float px = x - ax, py = y - ay, len2 = dx * dx + dy * dy;
            // The nearest spot on the segment, held between its ends, which is what rounds caps
            // and joins. Two equal points would divide by zero, so they count as a single point.
            const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
            const float ex = px - dx * t, ey = py - dy * t;
            // Compares squared distances, so one square root at the end is enough.
            best = std::min(best, ex * ex + ey * ey);
        }
        return std::sqrt(best) - hw;
    };
}

void trace(Canvas& c, const std::vector<float>& xy, Color col, float k, float sigma, float hw) {
    // The box covers the points without the line's half width; glow's margin, 15.5 for sigma 3,
    // takes that in.
    glow(c, polyline(xy, hw), bbox(xy), col, 2.4f * k, 0.8f * k, sigma);
}

Sdf arc(float cx, float cy, float r, float hw, float a0, float a1) {
    const float mid = (a0 + a1) / 2, half = std::abs(a1 - a0) / 2;
    const float x0 = cx + r * std::cos(a0), y0 = cy + r * std::sin(a0);
    const float x1 = cx + r * std::cos(a1), y1 = cy + r * std::sin(a1);
    return [=](float x, float y) {
        // The angle from the arc's middle, folded into -kPi to kPi, so arcs may cross atan2's
        // jump. For kPi to 2 * kPi the middle is 1.5 * kPi; straight up is -kPi / 2, the
        // difference -2 * kPi folds to 0, and the point counts as inside.
        const float a = std::remainder(std::atan2(y - cy, x - cx) - mid, 2 * kPi);
        if (std::abs(a) <= half) return std::abs(std::hypot(x - cx, y - cy) - r) - hw;
        // Outside the arc's span the nearest point is one of its two ends, which gives the round
        // caps.
        return std::min(std::hypot(x - x0, y - y0), std::hypot(x - x1, y - y1)) - hw;
    };
}

void arc_light(Canvas& c, float cx, float cy, float r, float a0, float a1, Color col, float k, float hw,
               float sigma) {
    glow(c, arc(cx, cy, r, hw, a0, a1), around(cx, cy, r + hw), col, 1.8f * k, 0.6f * k, sigma);
}

Sdf ellipse_ring(float cx, float cy, float rx, float ry, float hw, float tilt) {
    const float cs = std::cos(tilt), sn = std::sin(tilt);
    return [=](float x, float y) {
        // Turns the point into the ellipse's own axes, so the rest can ignore the tilt.
        const float dx = (x - cx) * cs + (y - cy) * sn, dy = -(x - cx) * sn + (y - cy) * cs;
        const float q = std::hypot(dx / rx, dy / ry);
        // At the centre q is zero and the slope below would divide by it; the shorter radius is
        // the distance there.
        if (q < 1e-4f) return std::min(rx, ry) - hw;
        const float gx = dx / (rx * rx * q), gy = dy / (ry * ry * q);
        // q is 1 on the outline, and dividing q - 1 by its slope turns it into a length. For radii
        // 40 and 8 a point 44 along the long axis has q = 1.1 and slope 0.025, hence 4.
        return std::abs(q - 1) / std::max(1e-6f, std::hypot(gx, gy)) - hw;
    };
}

Sdf ellipse(float cx, float cy, float rx, float ry, float tilt) {
    const float cs = std::cos(tilt), sn = std::sin(tilt);
    return [=](float x, float y) {
        const float dx = (x - cx) * cs + (y - cy) * sn, dy = -(x - cx) * sn + (y - cy) * cs;
        const float q = std::hypot(dx / rx, dy / ry);
        if (q < 1e-4f) return -std::min(rx, ry);
        const float gx = dx / (rx * rx * q), gy = dy / (ry * ry * q);
        // As in ellipse_ring but without the absolute value, so the inside is negative and the
        // shape is filled.
        return (q - 1) / std::max(1e-6f, std::hypot(gx, gy));
    };
}

std::vector<float> ngon(float cx, float cy, float r, int n, float rot) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        // The first vertex lies at angle rot. The result is x and y in turn, so vertex k is at 2 *
        // k and 2 * k + 1.
        const float a = rot + 2 * kPi * float(i) / float(n);
        v.push_back(cx + r * std::cos(a));
        v.push_back(cy + r * std::sin(a));
    }
    return v;
}

Sdf rounded(Sdf s, float r) {
    // Lowering the distance by r moves the edge outwards by r and rounds the corners, so the shape
    // grows.
    return [s = std::move(s), r](float x, float y) { return s(x, y) - r; };
}

std::vector<float> chevron(float cx, float cy, float w, float h, float t, float angle) {
    const float x0 = -w / 2, x1 = w / 2 - t;
    // Six corners in order around the outline, ending at the inner notch. For w = 14 and t = 4 the
    // back is at -7, the notch at 3 and the tip at 7; t is measured along the pointing direction.
    const std::array<float, 12> p = {x0, -h / 2, x0 + t, -h / 2, x1 + t, 0, x0 + t, h / 2, x0, h / 2, x1, 0};
    const float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<float> v;
    for (std::size_t i = 0; i < p.size(); i += 2) {
        v.push_back(cx + p[i] * cs - p[i + 1] * sn);
        v.push_back(cy + p[i] * sn + p[i + 1] * cs);
    }
    return v;
}

std::vector<float> wave(float x0, float x1, float y, float amp, float period, float phase, float step) {
    std::vector<float> v;
    // The small allowance keeps rounding from losing the point at x1. If the span isn't a multiple
    // of step, the line ends less than a step short.
    for (float x = x0; x <= x1 + 0.01f; x += step) {
        v.push_back(x);
        v.push_back(y + amp * std::sin(2 * kPi * (x - x0) / period + phase));
    }
    return v;
}

void pixel(Canvas& c, float x, float y, float size, Color col) {
    // One less than half the cell on each side leaves a gap of 2 between neighbours: size 10 gives
    // squares 8 wide.
    const float h = size / 2 - 1;
    fill(c, sdf::box(x, y, h, h, 1), around(x, y, h), col, 0.9f);
    glow(c, sdf::box(x, y, h, h, 1), around(x, y, h), col, 0.f, 0.22f, 4.f);
}

void pixel_art(Canvas& c, const std::vector<const char*>& rows, float cx, float cy, float size, Color a, Color b) {
    // The first row sets the width for centring, so there must be at least one row, and rows of
    // equal length keep the picture centred.
    const float h = float(rows.size()), w = float(std::char_traits<char>::length(rows[0]));
    for (std::size_t j = 0; j < rows.size(); ++j)
        for (std::size_t i = 0; rows[j][i]; ++i) {
            if (rows[j][i] == '.') continue;
            // Offsets count from the middle of the grid: in a row of 5 the first column lies 2
            // cells left of cx, the last 2 cells right.
            pixel(c, cx + (float(i) - (w - 1) / 2) * size, cy + (float(j) - (h - 1) / 2) * size, size,
                  rows[j][i] == '#' ? a : b);
        }
}

void stars(Canvas& c, Rng& rng, int n, float y1, Color col) {
    for (int i = 0; i < n; ++i) {
        const float x = rng.uniform(12, 288), y = rng.uniform(10, y1), k = rng.uniform(0.3f, 1.f);
        // The radius is at most 1.9, within the box of 2. k makes larger stars brighter too, and
        // every third one, from the first, takes the given colour.
        glow(c, sdf::circle(x, y, 0.9f + k), around(x, y, 2), i % 3 ? pal::white : col, 1.4f * k, 0.5f * k, 3.f);
    }
}

void sparkle(Canvas& c, float x, float y, float s, Color col, float k) {
    laser(c, x - s, y, x + s, y, col, 0.45f * k, 2);
    laser(c, x, y - s, x, y + s, col, 0.45f * k, 2);
    dot(c, x, y, 1.6f, pal::white, 0.8f * k);
}

}  // namespace content::art::motif
