// The play field's textures (the 3D pass). Each strip maps a whole frame: u runs left to right,
// v from the far end (top of the frame) to the near end (bottom), as the strips' corners do.
#include <algorithm>
#include <cmath>
#include <string>

#include "look.h"
#include "modules.h"

namespace content::art {
namespace {

// A frame-wide text image in white, so that the vertex colour of the walls tints it.
Sprite wall_text(const std::string& name, const std::string& text, int w, int h, Typesetter& type, float size) {
    // The letters carry a dark outline that stays dark under any tint. The width limit leaves 8 px
    // at each side, so a 600 px frame allows 584 px of text.
    Sprite s = centered_sprite(name, 1, w, h);
    TextStyle st = label_style(size, pal::white);
    st.outline_color = hex(0x302040);
    st.glow = 0.35f;
    st.max_width = float(w) - 16;
    type.draw(s.frames[0], text, float(w) / 2, float(h) / 2, st);
    return s;
}

Sprite backdrop_tile() {
    // Tiles adjoin edge to edge, so lines on the border are drawn half on each side.
    Sprite s = make_sprite("game_back", 1, 512, 512, 0, 0);
    Canvas& c = s.frames[0];
    c.fill(hex(0x0c0718));
    for (int i = 0; i <= 4; ++i) {
        const float p = 128.f * float(i);
        const float k = (i % 2 == 0) ? 0.55f : 0.3f;
        c.light(sdf::box(p, 256, 0.8f, 400), pal::violet, k, k * 0.5f, 3.f, {p - 12, 0, p + 12, 512});
        c.light(sdf::box(256, p, 400, 0.8f), pal::violet, k, k * 0.5f, 3.f, {0, p - 12, 512, p + 12});
    }
    // Crossings alternate in colour like a chessboard. Column 0 and column 4 have the same parity,
    // as do rows 0 and 4, so the half dots on a border match those of the adjoining tile.
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            c.light(sdf::circle(128.f * i, 128.f * j, 1.5f), (i + j) % 2 ? pal::cyan : pal::magenta, 1.2f, 0.5f, 4.f,
                    {128.f * i - 16, 128.f * j - 16, 128.f * i + 16, 128.f * j + 16});
    return s;
}

Sprite pad() {
    Sprite s = make_sprite("game_pad", 1, 256, 1024, 0, 0);
    Canvas& c = s.frames[0];
    // A constant distance of -1 counts as inside everywhere, so the gradient covers the whole
    // frame.
    c.paint_vgradient([](float, float) { return -1.f; }, hex(0x0c0616), hex(0x1c0c34), 0.82f);
    // Every other lane a shade lighter, and faint cross lines that scroll with nothing but help
    // the eye judge depth.
    for (int lane = 1; lane < 16; lane += 2)
        c.paint(sdf::box(8.f + 16.f * lane, 512, 8, 512), pal::violet, 0.05f);
    // Lines fall every 64 px from 64 to 960; the far and near ends themselves get none.
    for (int k = 1; k < 16; ++k) c.light(sdf::box(128, 64.f * k, 128, 0.6f), pal::violet, 0.12f, 0.05f, 2.f);
    // The sixth power holds the glow to the near end: at y = 512 it has under 2% of its full
    // strength, at y = 768 about 18%.
    c.light_field([](float, float y) {
        const float near = std::pow(y / 1024.f, 6.f);
        return pal::violet * (0.35f * near);
    });
    return s;
}

// The core is full within 1.2 px of the centre line and gone at 2.2 px, while the halo fades to
// almost nothing by the frame's sides, so no hard edge shows. Towards the near end the line turns
// from violet to cyan and brightens from 0.55 to 1.
Sprite divider() {
    Sprite s = make_sprite("game_line", 1, 32, 256, 0, 0);
    Canvas& c = s.frames[0];
    c.light_field([](float x, float y) {
        const float d = std::abs(x - 16);
        const float along = 0.55f + 0.45f * (y / 256.f);
        const float core = std::clamp(2.2f - d, 0.f, 1.f) * 1.6f;
        const float halo = std::exp(-d * d / 30.f) * 0.6f;
        return mix(pal::violet, pal::cyan, y / 256.f) * ((core + halo) * along);
    });
    return s;
}

// Both frames share one shape that spans the full width; frame 1 differs in being brighter and
// mixed halfway to magenta.
Sprite judgement_line() {
    Sprite s = make_sprite("game_pandingline", 2, 512, 32, 0, 0);
    for (int f = 0; f < 2; ++f) {
        Canvas& c = s.frames[f];
        const Color col = f == 0 ? pal::cyan : mix(pal::cyan, pal::magenta, 0.5f);
        c.light(sdf::box(256, 16, 256, 2.2f), col, f == 0 ? 2.6f : 3.2f, f == 0 ? 0.8f : 1.f, 5.f);
    }
    return s;
}

// Both rails use one profile, with x reversed for the right one, so the bright edge always faces
// the field.
Sprite rail(const std::string& name, bool left) {
    Sprite s = make_sprite(name, 1, 64, 256, 0, 0);
    s.frames[0].light_field([left](float x, float y) {
        const float inner = left ? x / 64.f : 1 - x / 64.f;  // 1 at the field's edge
        const float near = y / 256.f;
        // The edge drops fast: 16 px away from the field, inner is 0.75 and edge about 0.08. Along
        // the rail the light grows with the square of the distance from the far end, from 0.15 to
        // 1.
        const float edge = std::exp(-(1 - inner) * (1 - inner) * 40.f);
        return mix(pal::violet, pal::magenta, inner) * ((0.25f * inner + 1.1f * edge) * (0.15f + 0.85f * near * near));
    });
    return s;
}

// Three frames of one body that differ in colour and strength, frame 1 being the brightest and
// frame 2 the dimmest. Nothing varies with y, so the strip can be stretched lengthwise without a
// visible change.
Sprite hold_body() {
    Sprite s = make_sprite("game_nagaoshi", 3, 128, 128, 0, 0);
    const Color cols[3] = {pal::cyan, mix(pal::cyan, pal::white, 0.5f), pal::violet};
    const float k[3] = {0.55f, 0.95f, 0.38f};
    for (int f = 0; f < 3; ++f)
        s.frames[f].light_field([&, f](float x, float) {
            // u runs from -0.5 to 0.5, so the cosine is 0 at both sides and 1 in the middle: the
            // sides keep 75% of the brightness.
            const float u = x / 128.f - 0.5f;
            return cols[f] * (k[f] * (0.75f + 0.25f * std::cos(u * 3.14159f)));
        });
    return s;
}

// Frame 0 holds the left edge and frame 1 its mirror image, each 4 px in from its side. The
// half-length of 80 around y = 64 passes both ends of the frame, so the line has no visible caps.
Sprite hold_edges() {
    Sprite s = make_sprite("game_nagaoshi_kawa", 2, 32, 128, 0, 0);
    for (int f = 0; f < 2; ++f) {
        const float lx = f == 0 ? 4.f : 28.f;
        s.frames[f].light(sdf::box(lx, 64, 1.5f, 80), mix(pal::cyan, pal::white, 0.2f), 2.2f, 0.8f, 4.f);
    }
    return s;
}

// The layers go from the bottom up: a dark body, a lighter face 8 px smaller on each side, then
// the white bar and the rim light. Painting the face before the body would hide it. The body stops
// 4 px short of the sides and 6 px short of top and bottom, which leaves room for the rim's glow.
Sprite note_heads() {
    Sprite s = make_sprite("game_onpu", 2, 256, 64, 0, 0);
    const Color cols[2] = {pal::cyan, pal::magenta};
    for (int f = 0; f < 2; ++f) {
        Canvas& c = s.frames[f];
        const Sdf body = sdf::box(128, 32, 124, 26, 12);
        c.paint(body, mix(cols[f], pal::black, 0.35f));
        c.paint(sdf::box(128, 32, 116, 18, 8), mix(cols[f], pal::white, 0.15f));
        c.light(sdf::box(128, 32, 104, 3, 3), pal::white, 1.2f, 0.4f, 3.f);
        c.light(sdf::outline(body, 1.5f), mix(cols[f], pal::white, 0.4f), 1.2f, 0.3f, 2.f);
    }
    return s;
}

// The core is full within 6 px of the centre line and gone at 7 px. Squaring v keeps the beam
// faint until near the player: 0.1 at the far end, 0.325 halfway, 1 at the near end.
Sprite touch_marker() {
    Sprite s = make_sprite("game_touch", 1, 64, 512, 0, 0);
    s.frames[0].light_field([](float x, float y) {
        const float d = std::abs(x - 32), v = y / 512.f;
        const float core = std::clamp(7.f - d, 0.f, 1.f), halo = std::exp(-d * d / 160.f);
        return mix(pal::violet, pal::cyan, v) * ((0.9f * core + 0.5f * halo) * (0.1f + 0.9f * v * v));
    });
    return s;
}

// Frame k stands for strength k/10: frame 10 the fresh flash, frame 0 the last trace.
Sprite field_spark() {
    Sprite s = centered_sprite("game_lazer_point", 11, 128, 128);
    // Frame 0 is skipped and stays the blank canvas it was made with. As st falls, the core
    // shrinks while the cross and ring spread: reach goes from 18 px in frame 10 to 54 px in frame
    // 1, still inside the 64 px half-width.
    for (int k = 1; k <= 10; ++k) {
        Canvas& c = s.frames[k];
        const float st = float(k) / 10, reach = 18 + 40 * (1 - st);
        c.light(sdf::circle(64, 64, 3 + 6 * st), mix(pal::cyan, pal::white, 0.4f), 2.2f * st, 0.9f * st, 10 + 6 * (1 - st));
        c.light(sdf::segment(64 - reach, 64, 64 + reach, 64, 0.8f), pal::cyan, 1.5f * st, 0.5f * st, 3.f);
        c.light(sdf::segment(64, 64 - reach, 64, 64 + reach, 0.8f), pal::cyan, 1.5f * st, 0.5f * st, 3.f);
        c.light(sdf::ring(64, 64, 20 + 36 * (1 - st), 1.2f), pal::violet, 1.2f * st, 0.4f * st, 3.f);
    }
    return s;
}

// Drawn added onto the field: a saturated word over a streak of its colour.
Sprite popup(const std::string& name, const std::string& text, Color col, Typesetter& type) {
    // The picture is drawn once at full strength, streak first so that the word lies over it, and
    // the frames are derived from it; frame 0 stays blank.
    Sprite s = centered_sprite(name, 11, 256, 102);
    Canvas full(256, 102);
    laser(full, 24, 80, 232, 80, col, 0.7f, 4);
    TextStyle st = label_style(66, col);
    st.fill = mix(col, pal::white, 0.3f);
    st.outline_color = mix(col, pal::black, 0.2f);
    st.glow = 1.2f;
    type.draw(full, text, 128, 46, st);
    for (int k = 1; k <= 10; ++k) {
        // Each frame starts from a fresh copy, because scaling a frame that was already scaled
        // would multiply the factors. Frame 5 is the full picture times 0.5.
        s.frames[k] = full;
        s.frames[k].scale(float(k) / 10);
    }
    return s;
}

// A full-frame gradient with a magenta line near the bottom, set 6 px up so that part of its glow
// fits below it.
Sprite song_plate() {
    Sprite s = make_sprite("game_info", 1, 512, 128, 0, 0);
    Canvas& c = s.frames[0];
    c.paint_vgradient([](float, float) { return -1.f; }, hex(0x0a0612), hex(0x24103e), 0.88f);
    c.light(sdf::box(256, 122, 256, 1.5f), pal::magenta, 1.8f, 0.6f, 3.f);
    return s;
}

// The square covers 5 to 27 px, which leaves a 5 px margin for its glow.
Sprite ring_segment() {
    Sprite s = make_sprite("game_load", 1, 32, 32, 0, 0);
    s.frames[0].light(sdf::box(16, 16, 11, 11, 3), mix(pal::cyan, pal::white, 0.2f), 1.6f, 0.6f, 3.f);
    return s;
}

}  // namespace

// Nothing is drawn here: the list holds functions that draw when called. They capture nothing and
// share no state, so they can run in any order.
std::vector<SpriteMaker> field_sprites() {
    std::vector<SpriteMaker> out;
    out.push_back([](Typesetter&) { return backdrop_tile(); });
    out.push_back([](Typesetter&) { return pad(); });
    out.push_back([](Typesetter&) { return divider(); });
    out.push_back([](Typesetter&) { return judgement_line(); });
    out.push_back([](Typesetter&) { return rail("game_rail_left", true); });
    out.push_back([](Typesetter&) { return rail("game_rail_right", false); });
    out.push_back([](Typesetter&) { return hold_body(); });
    out.push_back([](Typesetter&) { return hold_edges(); });
    out.push_back([](Typesetter&) { return note_heads(); });
    out.push_back([](Typesetter& t) { return wall_text("game_combo", "COMBO", 600, 80, t, 76); });
    out.push_back([](Typesetter& t) { return wall_text("game_score", "SCORE", 600, 80, t, 76); });
    // The frame index is the digit itself. Each digit is centred in an equal cell, so changing one
    // does not move its neighbours.
    out.push_back([](Typesetter& t) {
        Sprite s = centered_sprite("game_number", 10, 160, 200);
        TextStyle st = label_style(236, pal::white);
        st.outline_color = hex(0x302040);
        for (int d = 0; d < 10; ++d) t.draw(s.frames[d], std::to_string(d), 80, 100, st);
        return s;
    });
    out.push_back([](Typesetter& t) {
        Sprite s = centered_sprite("game_mark", 2, 128, 128);
        TextStyle st = label_style(120, pal::white);
        st.outline_color = hex(0x302040);
        t.draw(s.frames[0], "%", 64, 64, st);
        // The alignment changes only after the percent sign is drawn, since both marks share this
        // style. The point then sits low, at y = 112, instead of in the middle.
        st.valign = VAlign::Bottom;
        t.draw(s.frames[1], ".", 64, 112, st);
        return s;
    });
    out.push_back([](Typesetter&) { return touch_marker(); });
    out.push_back([](Typesetter&) { return field_spark(); });
    out.push_back([](Typesetter& t) { return popup("game_hantei_hit", "HIT", pal::cyan, t); });
    out.push_back([](Typesetter& t) { return popup("game_hantei_miss", "MISS", pal::magenta, t); });
    out.push_back([](Typesetter&) { return song_plate(); });
    out.push_back([](Typesetter&) { return ring_segment(); });
    return out;
}

}  // namespace content::art
