// The result screen: score ring segments, large and small digits, marks, labels, buttons, the
// experience bar cell and the background.
#include <string>

#include "look.h"
#include "modules.h"

namespace content::art {
namespace {

// Ring segment, mapped u along the arc and v from the outer radius (top) to the inner one.
Sprite ring_segments(Typesetter&) {
    Sprite s = make_sprite("result_maru", 3, 32, 128, 0, 0);
    const Sdf bar = sdf::box(16, 64, 11, 60, 3);
    s.frames[0].paint(bar, mix(pal::ground1, pal::violet, 0.25f), 0.75f);
    s.frames[0].light(sdf::outline(bar, 0.8f), pal::violet, 0.5f, 0.1f, 2.f);
    s.frames[1].light(bar, pal::cyan, 1.1f, 0.4f, 3.f);
    s.frames[1].light(sdf::box(16, 64, 3, 54, 2), pal::white, 0.8f, 0.f, 1.f);
    s.frames[2].light(bar, pal::magenta, 1.3f, 0.5f, 3.f);
    s.frames[2].light(sdf::box(16, 64, 4, 54, 2), pal::white, 1.2f, 0.f, 1.f);
    return s;
}

// Large digits stand on a common baseline near the frame's bottom, so that the taller leading
// "1" (drawn unsquashed from 36 px higher) lines up with the others.
Sprite large_digits(const std::string& name, bool full, Typesetter& type) {
    Sprite s = make_sprite(name, 10, 180, 180, 0, 0);
    TextStyle st = label_style(232, full ? pal::magenta : pal::violet);
    st.fill = full ? hex(0xffe8f8) : pal::white;
    st.glow = full ? 1.f : 0.6f;
    st.valign = VAlign::Bottom;
    for (int d = 0; d < 10; ++d) type.draw(s.frames[d], std::to_string(d), 90, 172, st);
    return s;
}

Sprite marks(const std::string& name, bool full, Typesetter& type) {
    Sprite s = make_sprite(name, 2, 180, 180, 0, 0);
    TextStyle st = label_style(200, full ? pal::magenta : pal::violet);
    st.fill = full ? hex(0xffe8f8) : pal::white;
    st.glow = full ? 1.f : 0.6f;
    st.valign = VAlign::Bottom;
    type.draw(s.frames[0], "%", 90, 166, st);
    type.draw(s.frames[1], ".", 90, 172, st);
    return s;
}

Sprite labels(Typesetter& type) {
    Sprite s = make_sprite("result_text", 9, 700, 120, 0, 0);
    struct Label {
        const char* text;
        Color col;
        bool lit;
    };
    const Label l[9] = {
        {"HIT", pal::cyan, true},           {"MISS", pal::magenta, true},     {"MAX COMBO", pal::violet, true},
        {"NORMAL PLAY", pal::cyan, true},   {"AUTO PLAY", pal::magenta, true}, {"NEW RECORD -", hex(0x605870), false},
        {"NEW RECORD!", pal::magenta, true}, {"ALL COMBO -", hex(0x605870), false}, {"ALL COMBO!", pal::cyan, true},
    };
    for (int f = 0; f < 9; ++f) {
        TextStyle st = label_style(84, l[f].col);
        st.halign = HAlign::Left;
        st.spacing = 4;
        st.max_width = 660;
        if (!l[f].lit) st.fill = hex(0x9890a8), st.glow = 0.2f;
        type.draw(s.frames[f], l[f].text, 16, 60, st);
    }
    return s;
}

Sprite small_digits(Typesetter& type) {
    Sprite s = make_sprite("result_number_small", 11, 100, 120, 0, 0);
    TextStyle st = label_style(116, pal::violet);
    for (int d = 0; d < 11; ++d) type.draw(s.frames[d], d < 10 ? std::to_string(d) : "/", 50, 60, st);
    return s;
}

// The buttons hang from their right-hand anchor and partly stay beyond the screen's edge, so the
// label sits in the left part.
Sprite buttons(Typesetter& type) {
    Sprite s = make_sprite("result_buttton", 4, 800, 120, 800, 60);
    const char* text[2] = {"RETRY", "BACK"};
    const Color cols[2] = {pal::cyan, pal::violet};
    for (int f = 0; f < 4; ++f) {
        Canvas& c = s.frames[f];
        const int b = f / 2;
        neon_panel(c, {8, 8, 860, 112}, 24, cols[b], 0.85f, f % 2 == 1);
        TextStyle st = label_style(60, cols[b]);
        st.spacing = 10;
        st.halign = HAlign::Left;
        type.draw(c, text[b], 110, 60, st);
        for (int k = 0; k < 2; ++k) {
            const float x = 50 + 22.f * k;
            laser(c, x + 14, 40, x, 60, pal::white, 0.5f, 3);
            laser(c, x, 60, x + 14, 80, pal::white, 0.5f, 3);
        }
    }
    return s;
}

Sprite exp_cells(Typesetter&) {
    Sprite s = make_sprite("result_exp", 3, 4, 20, 0, 10);
    const Sdf cell = sdf::box(1.5f, 10, 1.5f, 8);
    s.frames[0].light(cell, pal::violet, 0.25f, 0, 1);
    s.frames[1].light(cell, pal::violet, 1.2f, 0, 1);
    s.frames[2].light(cell, mix(pal::cyan, pal::white, 0.3f), 1.3f, 0, 1);
    return s;
}

}  // namespace

std::vector<SpriteMaker> result_sprites() {
    std::vector<SpriteMaker> out = {ring_segments, labels, small_digits, buttons, exp_cells};
    out.push_back([](Typesetter& t) { return large_digits("result_number_large", false, t); });
    out.push_back([](Typesetter& t) { return large_digits("result_number_large_full", true, t); });
    out.push_back([](Typesetter& t) { return marks("result_mark", false, t); });
    out.push_back([](Typesetter& t) { return marks("result_mark_full", true, t); });
    out.push_back([](Typesetter&) {
        Sprite s = make_sprite("result_back", 1, 1920, 1080, 0, 0);
        s.frames[0] = backdrop(1920, 1080, 3, pal::magenta);
        return s;
    });
    return out;
}

}  // namespace content::art
