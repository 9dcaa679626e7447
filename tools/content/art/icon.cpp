// art::icon: the application icon for desktop menus, in the game's look: a dark rounded square
// with four lanes running to a vanishing point, the cyan judgement line and a magenta note on its
// way down. Drawn at every size from the same geometry (a 256-unit square) rather than scaled, so
// the small sizes stay sharp.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "common/png_writer.h"
#include "content.h"

namespace content::art {
namespace {

constexpr std::array kSizes{48, 128, 192, 256, 512};

// The play field in icon units: lanes meet at the vanishing point and spread to kNearHalf either
// side of the centre at the near end.
constexpr float kVanishX = 128, kVanishY = 34;
constexpr float kFarY = 60, kNearY = 236, kNearHalf = 124;
constexpr float kJudgeY = 204;
constexpr int kLanes = 4;

// The x of lane divider i (0..kLanes) at height y.
float divider_x(int i, float y) {
    const float spread = (y - kVanishY) / (kNearY - kVanishY);
    return kVanishX + (float(i) / kLanes * 2 - 1) * kNearHalf * spread;
}

// A note head lying across lanes [first, last) between heights y0 and y1, inset from the dividers.
std::vector<float> note_quad(int first, int last, float y0, float y1, float k) {
    const float inset = 4;
    return {divider_x(first, y0) * k + inset * k, y0 * k, divider_x(last, y0) * k - inset * k, y0 * k,
            divider_x(last, y1) * k - inset * k,  y1 * k, divider_x(first, y1) * k + inset * k, y1 * k};
}

void draw_note(Canvas& c, int first, int last, float y0, float y1, Color col, float k) {
    const Sdf body = sdf::polygon(note_quad(first, last, y0, y1, k));
    const float mid = (y0 + y1) / 2;
    c.light(body, col, 0.3f, 0.45f, 10 * k);  // the note's glow on the lanes around it
    c.paint(body, mix(col, pal::black, 0.15f));
    c.light(sdf::outline(body, 1.1f * k), mix(col, pal::white, 0.45f), 1.4f, 0.5f, 2.5f * k);
    const float x0 = divider_x(first, mid) + 12, x1 = divider_x(last, mid) - 12;
    c.light(sdf::segment(x0 * k, mid * k, x1 * k, mid * k, 1.2f * k), pal::white, 1.6f, 0.6f, 2.5f * k);
}

Canvas draw_icon(int size) {
    const float k = float(size) / 256;
    Canvas c(size, size);
    const Sdf square = sdf::box(128 * k, 128 * k, 116 * k, 116 * k, 44 * k);
    c.paint_vgradient(square, pal::ground1, pal::ground0);

    // The lane pads, the horizon's glow and the dividers in one pass: violet far, cyan near.
    c.light_field([k](float px, float py) {
        const float x = px / k, y = py / k;
        const float hx = x - kVanishX, hy = y - kVanishY - 18;
        Color out = pal::violet * (0.28f * std::exp(-(hx * hx / 5000 + hy * hy / 700)));
        if (y < kFarY - 12 || y > kNearY) return out;
        const float v = std::clamp((y - kFarY) / (kNearY - kFarY), 0.f, 1.f);
        const float fade = std::clamp((y - (kFarY - 12)) / 24, 0.f, 1.f) * (0.35f + 0.65f * v);
        const Color tone = mix(pal::violet, pal::cyan, v);
        for (int i = 0; i <= kLanes; ++i) {
            const float slope = (divider_x(i, kNearY) - divider_x(i, kVanishY)) / (kNearY - kVanishY);
            const float d = std::abs(x - divider_x(i, y)) / std::sqrt(1 + slope * slope) * k;  // in pixels
            const float core = std::clamp(1.2f * k + 0.5f - d, 0.f, 1.f);
            out = out + tone * (fade * (1.3f * core + 0.45f * std::exp(-d * d / (18 * k * k))));
        }
        if (x > divider_x(1, y) && x < divider_x(2, y)) out = out + pal::violet * (0.07f * v);
        if (x > divider_x(3, y) && x < divider_x(4, y)) out = out + pal::violet * (0.07f * v);
        return out;
    });

    const float jx0 = divider_x(0, kJudgeY), jx1 = divider_x(kLanes, kJudgeY);
    c.light(sdf::segment(jx0 * k, kJudgeY * k, jx1 * k, kJudgeY * k, 2.2f * k), mix(pal::cyan, pal::white, 0.2f),
            2.4f, 0.8f, 6 * k);
    draw_note(c, 0, 1, 90, 100, pal::cyan, k);
    draw_note(c, 1, 3, 146, 166, pal::magenta, k);

    c.light(sdf::outline(square, 1.6f * k), mix(pal::violet, pal::magenta, 0.35f), 1.8f, 0.6f, 5 * k);

    // Nothing outside the rounded square: scaling premultiplied pixels by coverage clips cleanly.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float cover = std::clamp(0.5f - square(x + 0.5f, y + 0.5f), 0.f, 1.f);
            float* p = c.px(x, y);
            for (int ch = 0; ch < 4; ++ch) p[ch] *= cover;
        }
    return c;
}

}  // namespace

bool icon(const Paths& paths) {
    bool ok = true;
    for (const int size : kSizes) {
        const std::string png = encode_png(size, size, draw_icon(size).to_rgba8());
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        if (png.empty()) {
            std::fprintf(stderr, "content: cannot encode the %s icon\n", dim.c_str());
            ok = false;
            continue;
        }
        ok = write_file_if_changed(paths.icons + "/hicolor/" + dim + "/apps/tessoria.png", png) && ok;
    }
    return ok;
}

}  // namespace content::art
