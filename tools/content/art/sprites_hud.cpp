// The play screen's flat layer: start image, tutorial captions, pause button and menu, the
// resume countdown's label and the all-combo banner.
#include <string>

#include "captions.h"
#include "look.h"
#include "modules.h"

namespace content::art {
namespace {

// The two horizontal lines and the four slanted ones meet at (60, 40), (840, 40), (60, 220) and
// (840, 220), with points at x = 40 and x = 860. Together they close a long hexagon around the
// text, so moving one end means moving its partner too.
Sprite start_image(Typesetter& type) {
    Sprite s = centered_sprite("game_init", 1, 900, 260);
    Canvas& c = s.frames[0];
    laser(c, 60, 40, 840, 40, pal::violet);
    laser(c, 60, 220, 840, 220, pal::violet);
    laser(c, 40, 130, 60, 40, pal::cyan, 0.8f);
    laser(c, 40, 130, 60, 220, pal::cyan, 0.8f);
    laser(c, 860, 130, 840, 40, pal::cyan, 0.8f);
    laser(c, 860, 130, 840, 220, pal::cyan, 0.8f);
    TextStyle st = label_style(104, pal::violet);
    st.spacing = 14;
    type.draw(c, "TESSORIA", 450, 118, st);
    TextStyle sub = label_style(30, pal::cyan);
    sub.spacing = 10;
    type.draw(c, "TOUCH THE LIGHT", 450, 190, sub);
    return s;
}

// The 24 frames are three sets of eight steps, stored set by set: step i of set l is frame i + 8 *
// l, so set 2, step 7 is frame 23. captions() has to provide the same 3 by 8 layout.
Sprite tutorial(Typesetter& type) {
    Sprite s = centered_sprite("game_tutorial", 24, 1500, 180);
    Canvas panel(1500, 180);
    neon_panel(panel, {20, 14, 1480, 166}, 22, pal::cyan, 0.8f);
    // The step number sits in a ring at the left.
    panel.light(sdf::ring(96, 90, 44, 1.2f), pal::violet, 1.6f, 0.5f, 4.f, {40, 30, 152, 150});
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < 8; ++i) {
            Canvas& c = s.frames[i + 8 * l];
            const Caption& cap = captions()[l][i];
            // The background is drawn once and copied into each frame. The copy replaces the whole
            // canvas, so it must come before the text and the panel must keep the frame's size.
            c = panel;
            TextStyle num = label_style(48, pal::violet);
            type.draw(c, std::to_string(i + 1), 96, 90, num);
            TextStyle head = label_style(50, pal::violet);
            // Centred on x = 810, a width of 1270 spans 175 to 1445, which clears the ring on the
            // left and stays within the panel's right edge at 1480.
            head.max_width = 1270;
            type.draw(c, cap.head, 810, 64, head);
            TextStyle body = label_style(36, pal::cyan, false);
            body.fill = hex(0xd8f4ff);
            body.max_width = 1270;
            type.draw(c, cap.body, 810, 124, body);
        }
    return s;
}

Sprite pause_button(Typesetter&) {
    Sprite s = centered_sprite("game_pause_button", 2, 120, 120);
    for (int f = 0; f < 2; ++f) {
        Canvas& c = s.frames[f];
        const float k = f ? 1.5f : 1.f;
        c.paint(sdf::circle(60, 60, 46), pal::ground1, f ? 0.9f : 0.7f);
        c.light(sdf::ring(60, 60, 46, 1.5f), pal::cyan, 1.8f * k, 0.6f * k, 4.f);
        c.paint(sdf::box(46, 60, 7, 22, 2), pal::white);
        c.paint(sdf::box(74, 60, 7, 22, 2), pal::white);
        c.light(sdf::unite(sdf::box(46, 60, 7, 22, 2), sdf::box(74, 60, 7, 22, 2)), pal::cyan, 0, 0.5f * k, 5.f);
    }
    return s;
}

Sprite pause_menu(Typesetter& type) {
    Sprite s = centered_sprite("game_pause_menu", 6, 400, 120);
    const char* labels[3] = {"RESUME", "RETRY", "BACK"};
    const Color cols[3] = {pal::cyan, pal::violet, pal::magenta};
    // Frames come in pairs per label, plain then lit: f / 2 picks the text and colour, f % 2 the
    // state. Frame 3 is therefore "RETRY" lit.
    for (int f = 0; f < 6; ++f) {
        Canvas& c = s.frames[f];
        const bool lit = f % 2 == 1;
        neon_panel(c, {8, 8, 392, 112}, 18, cols[f / 2], 0.85f, lit);
        TextStyle st = label_style(52, cols[f / 2]);
        st.spacing = 4;
        type.draw(c, labels[f / 2], 200, 60, st);
    }
    return s;
}

Sprite get_ready(Typesetter& type) {
    Sprite s = centered_sprite("game_getready", 1, 420, 100);
    TextStyle st = label_style(54, pal::cyan);
    st.spacing = 6;
    type.draw(s.frames[0], "GET READY", 210, 50, st);
    return s;
}

Sprite all_combo(Typesetter& type) {
    const std::string letters[9] = {"A", "L", "L", "C", "O", "M", "B", "O", "!"};
    Sprite s = centered_sprite("game_allcombo", 9, 120, 160);
    for (int i = 0; i < 9; ++i) {
        // Dividing by 8 rather than 9 makes the last of the nine frames reach a full weight of 1.
        // Repeated letters need their own frames because the colour depends on the position in the
        // word.
        const Color glow = mix(pal::magenta, pal::cyan, float(i) / 8);
        TextStyle st = label_style(140, glow);
        st.glow = 1.f;
        st.glow_sigma = 10;
        st.fill = mix(glow, pal::white, 0.7f);
        type.draw(s.frames[i], letters[i], 60, 80, st);
    }
    return s;
}

}  // namespace

std::vector<SpriteMaker> hud_sprites() {
    return {start_image, tutorial, pause_button, pause_menu, get_ready, all_combo};
}

}  // namespace content::art
