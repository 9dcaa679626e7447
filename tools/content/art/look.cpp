/*
 * Builds the recurring looks of the art from canvas shapes: glowing lines, framed panels, a text
 * style and full backgrounds. Each drawing function paints its dark ground first, if it has one,
 * and adds light after, since paint would cover light already there. Nothing is kept between
 * calls, so the same arguments give the same picture.
 */
#include "look.h"

#include <algorithm>
#include <cmath>

namespace content::art {

void laser(Canvas& c, float ax, float ay, float bx, float by, Color col, float strength, float sigma) {
    // Past this margin the halo is too faint to see. With sigma 5 it is 19.5 pixels, 18.1 beyond
    // the core's edge, where the falloff is about 0.0014.
    const float r = sigma * 3.5f + 2;
    const Box bounds{std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
    c.light(sdf::segment(ax, ay, bx, by, 1.4f), col, 2.6f * strength, 0.85f * strength, sigma, bounds);
}

void neon_panel(Canvas& c, Box b, float radius, Color edge, float fill_alpha, bool lit) {
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2, hw = (b.x1 - b.x0) / 2, hh = (b.y1 - b.y0) / 2;
    const Sdf body = sdf::box(cx, cy, hw, hh, radius);
    // 20 pixels is five times the edge light's sigma of 4, so the glow fades out before the bounds
    // cut it.
    const Box near{b.x0 - 20, b.y0 - 20, b.x1 + 20, b.y1 + 20};
    c.paint(body, mix(pal::ground1, edge, lit ? 0.35f : 0.08f), lit ? std::min(1.f, fill_alpha + 0.2f) : fill_alpha, near);
    // A faint sheen on the upper half keeps large faces from looking flat.
    c.paint(sdf::subtract(body, sdf::box(cx, b.y1, hw + 2, hh)), pal::white, lit ? 0.10f : 0.05f, near);
    const float k = lit ? 1.5f : 1.f;
    c.light(sdf::outline(body, 1.2f), edge, 1.8f * k, 0.55f * k, 4.f, near);
}

TextStyle label_style(float size, Color glow, bool bold) {
    TextStyle s;
    s.size = size;
    s.bold = bold;
    // The lower limits keep small text readable: size 36 gets an outline of 2, while size 18 gets
    // 1.5 instead of 1.
    s.outline = std::max(1.5f, size / 18);
    s.outline_color = mix(glow, pal::black, 0.45f);
    s.glow = 0.55f;
    s.glow_sigma = std::max(3.f, size / 7);
    s.glow_color = glow;
    return s;
}

Canvas backdrop(int w, int h, unsigned seed, Color tint) {
    Canvas c(w, h);
    c.fill(pal::ground0);
    // One pass for the ground: a vertical gradient, broad soft light in two corners and a
    // lattice of faint diagonal lines (distance to the nearest line x + y = k·step).
    const float fw = float(w), fh = float(h), step = fh / 6.f;
    const float s1 = 2 * (fh * 0.35f) * (fh * 0.35f), s2 = 2 * (fh * 0.3f) * (fh * 0.3f);
    c.light_field([=](float x, float y) {
        // m is how far x + y lies past the last line; the factor 1/√2 turns that into a
        // perpendicular distance. At height 720 the step is 120, so the point (100, 30) has m = 10
        // and d = 7.07.
        const float m = std::fmod(x + y, step), d = std::min(m, step - m) * 0.7071f;
        const float dx1 = x - fw * 0.85f, dy1 = y - fh * 0.15f, dx2 = x - fw * 0.1f, dy2 = y - fh * 0.95f;
        const Color ground = mix(pal::ground1, pal::ground0, y / fh) * 0.6f;
        const Color glow = tint * (0.10f * std::exp(-(dx1 * dx1 + dy1 * dy1) / s1)) +
                           pal::cyan * (0.06f * std::exp(-(dx2 * dx2 + dy2 * dy2) / s2));
        const Color lines = tint * (0.06f * std::exp(-d * d / 8.f) + (d < 0.8f ? 0.05f : 0.f));
        return ground + glow + lines;
    });
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        // The three draws per square follow a fixed order; adding or moving one changes the layout
        // for every seed.
        const float x = rng.uniform(0, fw), y = rng.uniform(0, fh), s = rng.uniform(40, 160);
        const Box bb{x - s - 16, y - s - 16, x + s + 16, y + s + 16};
        // Every third square, from i = 0, is magenta: five of the 14.
        c.light(sdf::outline(sdf::box(x, y, s, s, 0), 0.7f), i % 3 ? tint : pal::magenta, 0.35f, 0.12f, 4.f, bb);
    }
    return c;
}

}  // namespace content::art
