// The title screen: banner, boxes or blocks along the bottom, balls, arrows, diagonal
// decorations, the subtitle, the two buttons and the leave bars.
#include <string>

#include "look.h"
#include "modules.h"

namespace content::art {
namespace {

Sprite banner(Typesetter& type) {
    // Drawn from its top-left and revealed left to right, 550 × 90.
    Sprite s = make_sprite("title_logo", 1, 550, 90, 0, 0);
    Canvas& c = s.frames[0];
    laser(c, 12, 14, 538, 14, pal::violet, 0.8f, 3);
    laser(c, 12, 76, 538, 76, pal::violet, 0.8f, 3);
    TextStyle st = label_style(30, pal::cyan);
    st.spacing = 6;
    type.draw(c, "TOUCH  RHYTHM  GAME", 275, 45, st);
    return s;
}

Sprite box(Typesetter&) {
    Sprite s = make_sprite("title_box", 1, 120, 120, 0, 0);
    Canvas& c = s.frames[0];
    const Sdf sq = sdf::box(60, 60, 52, 52, 6);
    // A faint fill goes under the brighter outline of the same shape, so the box reads as glass
    // with a glowing rim.
    c.light(sq, pal::violet, 0.18f, 0, 1);
    c.light(sdf::outline(sq, 1.2f), pal::violet, 1.6f, 0.5f, 4.f);
    c.light(sdf::circle(60, 60, 3), pal::cyan, 1.2f, 0.5f, 5.f);
    return s;
}

Sprite block(Typesetter&) {
    // Stands on the bottom edge: its origin is the bottom-left corner.
    Sprite s = make_sprite("title_block", 1, 120, 120, 0, 120);
    Canvas& c = s.frames[0];
    // The light fades with the square of the height left: 0.28 at the top, 0.07 halfway down and
    // nothing at y = 120, so the block melts into the bottom edge.
    c.light_field([](float, float y) { return pal::violet * (0.28f * (1 - y / 120.f) * (1 - y / 120.f)); });
    laser(c, 6, 4, 114, 4, pal::cyan, 0.9f, 3);
    laser(c, 4, 4, 4, 40, pal::violet, 0.5f, 3);
    laser(c, 116, 4, 116, 40, pal::violet, 0.5f, 3);
    return s;
}

Sprite ball(Typesetter&) {
    // Frame 1 is the one the title shows; frame 0 is its dim form.
    Sprite s = centered_sprite("title_ball", 2, 64, 64);
    for (int f = 0; f < 2; ++f) {
        // k scales every light of the ball alike, so the dim frame keeps the same balance between
        // body, rim and highlight.
        const float k = f ? 1.f : 0.45f;
        Canvas& c = s.frames[f];
        c.light(sdf::circle(32, 32, 20), pal::magenta, 0.45f * k, 0, 1);
        c.light(sdf::ring(32, 32, 22, 1.5f), mix(pal::magenta, pal::white, 0.3f), 1.8f * k, 0.6f * k, 4.f);
        c.light(sdf::circle(26, 26, 5), pal::white, 1.2f * k, 0.4f * k, 4.f);
    }
    return s;
}

Sprite arrow(Typesetter&) {
    Sprite s = centered_sprite("title_yajirushi", 1, 256, 96);
    Canvas& c = s.frames[0];
    for (int k = 0; k < 3; ++k) {
        // Three chevrons at x = 70, 122 and 174 grow in strength from 0.4 through 0.7 to 1.0,
        // which leads the eye to the right even in a still frame.
        const float x = 70.f + 52 * k, f = 0.4f + 0.3f * k;
        laser(c, x, 20, x + 34, 48, pal::cyan, f, 4);
        laser(c, x + 34, 48, x, 76, pal::cyan, f, 4);
    }
    laser(c, 16, 48, 60, 48, pal::violet, 0.5f, 3);
    return s;
}

Sprite naname(Typesetter&) {
    // Drawn at twice its size: three parallel rising strokes.
    Sprite s = centered_sprite("title_naname", 1, 200, 270);
    for (int k = 0; k < 3; ++k) {
        // Only x is shifted, by -40, 0 and 40, so the strokes stay parallel. The outer ones start
        // at x = -10 and end at x = 210, just past the 200-pixel frame, and are cut by its sides.
        const float o = -40.f + 40 * k;
        laser(s.frames[0], 30 + o, 250, 170 + o, 20, k == 1 ? pal::cyan : pal::violet, 0.6f, 4);
    }
    return s;
}

Sprite subtitle(Typesetter& type) {
    Sprite s = centered_sprite("title_name", 1, 480, 72);
    TextStyle st = label_style(44, pal::magenta);
    st.spacing = 10;
    // The text is five katakana of three bytes each, which utf8_decode() turns into five code
    // points. The source has to stay saved as UTF-8 for that.
    type.draw(s.frames[0], "テッソリア", 240, 36, st);
    return s;
}

// Both title buttons share this layout and differ in name, text and colour; frame 1 is the lit
// state.
Sprite title_button(const std::string& name, const std::string& text, Color col, Typesetter& type) {
    Sprite s = centered_sprite(name, 2, 500, 100);
    for (int f = 0; f < 2; ++f) {
        Canvas& c = s.frames[f];
        neon_panel(c, {8, 8, 492, 92}, 20, col, 0.8f, f == 1);
        TextStyle st = label_style(50, col);
        st.spacing = 12;
        type.draw(c, text, 250, 50, st);
    }
    return s;
}

Sprite leave_bar(Typesetter&) {
    Sprite s = centered_sprite("title_fadenaname", 1, 360, 1500);
    Canvas& c = s.frames[0];
    // Corner points as x, y pairs. The band is 240 pixels wide at both ends and leans 80 pixels to
    // the left on its way down. The two lasers below repeat its slanted edges, so a change here
    // must be made there as well.
    const std::vector<float> band = {100, 0, 340, 0, 260, 1500, 20, 1500};
    c.light(sdf::polygon(band), pal::violet, 0.45f, 0.1f, 6.f);
    laser(c, 100, 0, 20, 1500, pal::magenta, 0.8f, 5);
    laser(c, 340, 0, 260, 1500, pal::cyan, 0.8f, 5);
    return s;
}

}  // namespace

std::vector<SpriteMaker> title_sprites() {
    std::vector<SpriteMaker> out = {banner, box, block, ball, arrow, naname, subtitle, leave_bar};
    // title_button() takes more than a Typesetter, so lambdas supply its other arguments; the
    // makers above fit the list as they are.
    out.push_back([](Typesetter& t) { return title_button("title_button", "START", pal::cyan, t); });
    out.push_back([](Typesetter& t) { return title_button("title_option", "OPTION", pal::violet, t); });
    return out;
}

}  // namespace content::art
