/*
 * Draws pictures into a float RGBA buffer and turns them into 8-bit pixels. Shapes are functions
 * giving the signed distance to an edge, negative inside, and the sdf helpers build and combine
 * them. Painting composites a colour premultiplied by its alpha, while the light calls add colour
 * and leave alpha alone, so light must come after any paint that would cover it. Channels may pass
 * 1 until to_rgba8 settles brightness and alpha. Blur and distance_outside work on separate
 * row-major masks, the layout paint_mask and light_mask read.
 */
#include "canvas.h"

#include <algorithm>

namespace content::art {

// Bits above the low 24 are ignored, and bytes are only divided by 255, with no gamma step:
// 0xff8040 gives about 1, 0.502, 0.251.
Color hex(std::uint32_t rgb) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f};
}
Color mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

namespace pal {
Color difficulty(int d) {
    switch (d) {
        case 0: return hex(0x0080ff);
        case 1: return hex(0xff8040);
        case 2: return hex(0xff0000);
        default: return hex(0x8000ff);
    }
}
// Each colour lies halfway from its difficulty() partner to white, so a change there needs one
// here. The default likewise takes every value but 0, 1 and 2.
Color difficulty_light(int d) {
    switch (d) {
        case 0: return hex(0x80c0ff);
        case 1: return hex(0xffc0a0);
        case 2: return hex(0xff8080);
        default: return hex(0xc080ff);
    }
}
}  // namespace pal

Canvas::Canvas(int w, int h) : w_(w), h_(h), p_(std::size_t(w) * h * 4, 0.f) {}

namespace {

struct Span {
    int x0, y0, x1, y1;
};

Span clip(Box b, int w, int h) {
    return {std::max(0, int(std::floor(b.x0))), std::max(0, int(std::floor(b.y0))),
            std::min(w, int(std::ceil(b.x1)) + 1), std::min(h, int(std::ceil(b.y1)) + 1)};
}

// The stored colour is already multiplied by its alpha, so only the new colour is multiplied by a
// here.
void over(float* d, Color c, float a) {
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
}

float coverage(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

}  // namespace

void Canvas::fill(Color c, float alpha) {
    for (std::size_t i = 0; i < p_.size(); i += 4) over(&p_[i], c, alpha);
}

void Canvas::paint(const Sdf& shape, Color c, float alpha, Box bounds) {
    const Span s = clip(bounds, w_, h_);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const float a = coverage(shape(x + 0.5f, y + 0.5f)) * alpha;
            if (a > 0) over(px(x, y), c, a);
        }
}

void Canvas::paint_vgradient(const Sdf& shape, Color top, Color bottom, float alpha) {
    for (int y = 0; y < h_; ++y) {
        // The gradient spans the whole canvas, not the shape. A canvas one row high takes the top
        // colour instead of dividing by zero.
        const Color c = mix(top, bottom, h_ > 1 ? float(y) / float(h_ - 1) : 0.f);
        for (int x = 0; x < w_; ++x) {
            const float a = coverage(shape(x + 0.5f, y + 0.5f)) * alpha;
            if (a > 0) over(px(x, y), c, a);
        }
    }
}

// The halo stays at full strength inside the shape, so the interior receives core + halo. Outside
// it falls as a Gaussian, to about 0.61 at one sigma and 0.011 at three. Bounds must leave room
// for that tail, or the glow ends in a straight cut.
void Canvas::light(const Sdf& shape, Color c, float core, float halo, float sigma, Box bounds) {
    const Span s = clip(bounds, w_, h_);
    const float k = 1.f / (2 * sigma * sigma);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const float d = shape(x + 0.5f, y + 0.5f);
            const float in = coverage(d);
            const float out = d > 0 ? std::exp(-d * d * k) : 1.f;
            const float e = core * in + halo * out;
            if (e <= 1e-5f) continue;
            float* p = px(x, y);
            p[0] += c.r * e;
            p[1] += c.g * e;
            p[2] += c.b * e;
        }
}

void Canvas::light_field(const std::function<Color(float, float)>& f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            const Color c = f(x + 0.5f, y + 0.5f);
            float* p = px(x, y);
            p[0] += c.r;
            p[1] += c.g;
            p[2] += c.b;
        }
}

// The mask's top left corner lands on x0, y0, which may be negative; pixels that fall off the
// canvas are skipped.
void Canvas::paint_mask(const std::vector<float>& mask, int mw, int mh, int x0, int y0, Color c, float alpha) {
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const float a = mask[std::size_t(y) * mw + x] * alpha;
            if (a > 0) over(px(tx, ty), c, a);
        }
}

void Canvas::light_mask(const std::vector<float>& mask, int mw, int mh, int x0, int y0, Color c, float strength) {
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x) {
            const int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const float e = mask[std::size_t(y) * mw + x] * strength;
            float* p = px(tx, ty);
            p[0] += c.r * e;
            p[1] += c.g * e;
            p[2] += c.b * e;
        }
}

// Alpha is scaled with the colour, so a premultiplied pixel fades without changing hue.
void Canvas::scale(float k) {
    for (float& v : p_) v *= k;
}

std::vector<std::uint8_t> Canvas::to_rgba8() const {
    std::vector<std::uint8_t> out(p_.size());
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (std::size_t i = 0; i < p_.size(); i += 4) {
        float r = p_[i], g = p_[i + 1], b = p_[i + 2];
        const float a0 = std::clamp(p_[i + 3], 0.f, 1.f);
        const float m = std::max({r, g, b});
        if (m > 1) {
            // Light beyond full brightness turns white, as an over-exposed core does.
            const float t = std::clamp((m - 1) / 1.5f, 0.f, 1.f);
            // The hue is first brought back to a peak of 1, then moved towards white, fully so
            // from a peak of 2.5. For example 2, 1, 0.5 has t = 0.667 and becomes 1, 0.833, 0.75.
            r = (r / m) + (1 - r / m) * t;
            g = (g / m) + (1 - g / m) * t;
            b = (b / m) + (1 - b / m) * t;
        }
        // Added light carries no alpha, so the brightest channel supplies it; this also keeps the
        // divisions below at 1 or less. Light of 0.5, 0.25, 0 on an empty pixel is stored as 255,
        // 128, 0 with alpha 128.
        const float a = std::max(a0, std::max({r, g, b}));
        if (a <= 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        out[i] = byte(r / a);
        out[i + 1] = byte(g / a);
        out[i + 2] = byte(b / a);
        out[i + 3] = byte(a);
    }
    return out;
}

namespace sdf {

Sdf circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// hw and hh are half the outer size, rounding included, so radius should not exceed the smaller
// one. With hw 10, hh 5 and radius 2, a point 12 right of the centre has qx 4 and qy -3, giving 4
// - 2 = 2 outside.
Sdf box(float cx, float cy, float hw, float hh, float radius) {
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hw + radius, qy = std::abs(y - cy) - hh + radius;
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

Sdf segment(float ax, float ay, float bx, float by, float half_width) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const float len2 = dx * dx + dy * dy;
        // Clamping t gives the line round ends, and a segment of zero length becomes a dot.
        const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.f, 1.f) : 0.f;
        return std::hypot(px - dx * t, py - dy * t) - half_width;
    };
}

// Takes x, y pairs; the last point joins the first by itself, and either winding works.
Sdf polygon(std::vector<float> v) {
    return [v = std::move(v)](float x, float y) {
        const std::size_t n = v.size() / 2;
        float d = 1e30f, s = 1;
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float ex = v[2 * j] - v[2 * i], ey = v[2 * j + 1] - v[2 * i + 1];
            const float wx = x - v[2 * i], wy = y - v[2 * i + 1];
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
            const float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // Each edge crossed by a ray from the point along its row flips the sign, so an odd
            // count means inside. Pairing >= with < counts a vertex shared by two edges once.
            const bool c1 = y >= v[2 * i + 1], c2 = y < v[2 * j + 1], c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf ring(float cx, float cy, float r, float half_width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - half_width; };
}

// The band lies on both sides of the old edge, so its full width is twice half_width.
Sdf outline(Sdf s, float half_width) {
    return [s = std::move(s), half_width](float x, float y) { return std::abs(s(x, y)) - half_width; };
}

Sdf unite(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// The zero edge is right, but away from it the result can be less than the true distance, which
// makes a halo around a cut shape wider there.
Sdf subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

}  // namespace sdf

namespace {

// One pass of a running-sum box filter of half-width r over `n` values `stride` apart.
void box_pass(float* v, int n, int stride, int r, std::vector<float>& tmp) {
    tmp.assign(std::size_t(n), 0.f);
    float acc = 0;
    const float inv = 1.f / float(2 * r + 1);
    // Values beyond the ends count as zero, so a mask darkens near its borders. Results go to tmp
    // because the sliding sum still needs the old values behind it. With r = 1, 0 0 3 0 0 becomes
    // 0 1 1 1 0.
    for (int i = -r; i <= r; ++i) acc += (i >= 0 && i < n) ? v[std::size_t(i) * stride] : 0.f;
    for (int i = 0; i < n; ++i) {
        tmp[std::size_t(i)] = acc * inv;
        const int add = i + r + 1, sub = i - r;
        if (add < n) acc += v[std::size_t(add) * stride];
        if (sub >= 0) acc -= v[std::size_t(sub) * stride];
    }
    for (int i = 0; i < n; ++i) v[std::size_t(i) * stride] = tmp[std::size_t(i)];
}

}  // namespace

// Three boxes of width 2r + 1 have a combined variance of ((2r + 1)^2 - 1) / 4; r solves that for
// sigma squared, rounded. Sigma 10 gives r = 10. As r is at least 1, even a sigma of 0 softens the
// mask.
std::vector<float> blur(const std::vector<float>& mask, int w, int h, float sigma) {
    // Three box passes per axis come within a few per cent of a Gaussian and cost the same at
    // any radius.
    const int r = std::max(1, int(std::lround(std::sqrt(4.f * sigma * sigma + 1) / 2 - 0.5f)));
    std::vector<float> out = mask, tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) box_pass(&out[std::size_t(y) * w], w, 1, r, tmp);
        for (int x = 0; x < w; ++x) box_pass(&out[std::size_t(x)], h, w, r, tmp);
    }
    return out;
}

std::vector<float> distance_outside(const std::vector<float>& mask, int w, int h) {
    // Felzenszwalb and Huttenlocher's exact squared distance transform, one axis at a time.
    constexpr float kInf = 1e20f;
    std::vector<float> d(mask.size());
    // Uses a large finite number because subtracting two infinities below would give NaN. A mask
    // with nothing at 0.5 or above ends at about 1e10 everywhere.
    for (std::size_t i = 0; i < mask.size(); ++i) d[i] = mask[i] >= 0.5f ? 0.f : kInf;
    const int n = std::max(w, h);
    // Scratch space shared by both axes, hence the longer side. z holds the borders between
    // parabolas, one more than there are parabolas.
    std::vector<float> f(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n) + 1), out(static_cast<std::size_t>(n));
    std::vector<int> v(static_cast<std::size_t>(n));
    auto pass = [&](float* line, int len, int stride) {
        for (int i = 0; i < len; ++i) f[i] = line[std::size_t(i) * stride];
        int k = 0;
        v[0] = 0;
        z[0] = -kInf;
        z[1] = kInf;
        for (int q = 1; q < len; ++q) {
            float s;
            while (true) {
                // s is where the parabola rooted at q meets the last one kept. If that is at or
                // before the start of the last one's stretch, the last one is nowhere lowest and
                // is dropped.
                s = ((f[q] + float(q) * q) - (f[v[k]] + float(v[k]) * v[k])) / (2.f * float(q - v[k]));
                if (s <= z[k] && k > 0) --k;
                else break;
            }
            if (s <= z[k]) {  // k == 0 and the new parabola is lower everywhere
                v[0] = q;
                z[1] = kInf;
                continue;
            }
            ++k;
            v[k] = q;
            z[k] = s;
            z[k + 1] = kInf;
        }
        // Both q and the borders rise, so k only moves forward and the pass stays linear. A line
        // of inf, 0, inf, inf becomes 1, 0, 1, 4.
        k = 0;
        for (int q = 0; q < len; ++q) {
            while (z[k + 1] < float(q)) ++k;
            const float dq = float(q - v[k]);
            out[q] = dq * dq + f[v[k]];
        }
        for (int i = 0; i < len; ++i) line[std::size_t(i) * stride] = out[i];
    };
    // The row pass adds to the squares left by the column pass, so the root must wait until both
    // are done. A set pixel 3 columns and 4 rows away gives 16, then 9 + 16 = 25, then 5.
    for (int x = 0; x < w; ++x) pass(&d[std::size_t(x)], h, w);
    for (int y = 0; y < h; ++y) pass(&d[std::size_t(y) * w], w, 1);
    for (float& e : d) e = std::sqrt(e);
    return d;
}

}  // namespace content::art
