// The song select screen: song pictures, level digits, the panel's difficulty buttons and
// marks, the tabs, speed controls, start button, row shine, back button and background.
#include <cmath>
#include <string>

#include "look.h"
#include "modules.h"
#include "song_art.h"

namespace content::art {
namespace {

// These three tables share the index d, 0 to 3, with pal::difficulty(), so their order has to
// change together.
const char* const kDifNames[4] = {"EASY", "NORMAL", "HARD", "ULTRA"};
const char* const kDigitNames[4] = {"select_number_easy", "select_number_normal", "select_number_hard",
                                    "select_number_ultra"};
const char* const kWakuNames[4] = {"select_waku_easy", "select_waku_normal", "select_waku_hard",
                                   "select_waku_ultra"};

// Frame k shows the number k; levels and speeds stay far below 100.
Sprite level_digits(int d, Typesetter& type) {
    Sprite s = centered_sprite(kDigitNames[d], 100, 120, 96);
    TextStyle st = label_style(76, pal::difficulty(d));
    st.fill = mix(pal::difficulty_light(d), pal::white, 0.35f);
    st.glow = 0.8f;
    // Leaves 4 pixels free on each side of the 120-pixel frame. Typesetter::draw() shrinks a
    // number that is wider, so two-digit levels may come out smaller than single digits.
    st.max_width = 112;
    for (int k = 0; k < 100; ++k) type.draw(s.frames[k], std::to_string(k), 60, 48, st);
    return s;
}

Sprite dif_buttons(Typesetter&) {
    Sprite s = centered_sprite("select_dif", 4, 210, 210);
    for (int d = 0; d < 4; ++d) {
        Canvas& c = s.frames[d];
        neon_panel(c, {8, 8, 202, 202}, 20, pal::difficulty(d), 0.75f);
        // Small ticks on the inner corners frame the level and the name drawn over the face.
        for (float x : {30.f, 180.f})
            for (float y : {30.f, 180.f}) c.light(sdf::circle(x, y, 2.5f), pal::difficulty_light(d), 1.4f, 0.5f, 4.f);
    }
    return s;
}

Sprite dif_titles(Typesetter& type) {
    Sprite s = centered_sprite("select_dif_title", 4, 200, 48);
    for (int d = 0; d < 4; ++d) {
        TextStyle st = label_style(34, pal::difficulty(d));
        st.fill = pal::difficulty_light(d);
        st.spacing = 3;
        // The names stand on the panel's buttons and on the tabs, which are only 128 wide
        // inside their frame: "NORMAL" at full size would run into its neighbours there.
        st.max_width = 116;
        type.draw(s.frames[d], kDifNames[d], 100, 24, st);
    }
    return s;
}

// The chosen difficulty's mark: corner brackets that breathe and a light running round.
Sprite waku(int d) {
    // The frames form a loop: phase runs from 0 to 7/8, and the step after the last frame would be
    // frame 0 again. Both the brackets and the runner depend on phase, so the count can change
    // without breaking the cycle.
    constexpr int kFrames = 8;
    Sprite s = centered_sprite(kWakuNames[d], kFrames, 240, 240);
    const Color col = mix(pal::difficulty(d), pal::white, 0.15f);
    for (int f = 0; f < kFrames; ++f) {
        Canvas& c = s.frames[f];
        const float phase = float(f) / kFrames;
        // One full cosine turn per cycle: the strength is 1.2 in frame 0, falls to 0.4 in frame 4
        // and rises again.
        const float k = 0.8f + 0.4f * std::cos(phase * 6.2832f);
        // e is the distance from the centre to each side, which puts the corners at 8 and 232 in
        // the 240-pixel frame; l is the length of a bracket's arm.
        const float e = 112, l = 34;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                // Subtracting sx * l and sy * l turns both arms inwards at each corner. At the
                // left, sx = -1 gives cx = 8 and an arm that ends at 42.
                const float cx = 120 + sx * e, cy = 120 + sy * e;
                laser(c, cx, cy, cx - sx * l, cy, col, k, 4);
                laser(c, cx, cy, cx, cy - sy * l, col, k, 4);
            }
        // The runner travels the square's perimeter once per cycle.
        const float t = phase * 4, side = std::floor(t), u = t - side;
        // t counts sides travelled: its whole part picks the side and u is the fraction along it,
        // clockwise from the top left. Frame 3 has t = 1.5, so side 1 and u = 0.5, and the light
        // sits halfway down the right side at (232, 120). Since phase stays below 1, the default
        // case is side 3 alone.
        float px = 0, py = 0;
        switch (int(side)) {
            case 0: px = -e + 2 * e * u, py = -e; break;
            case 1: px = e, py = -e + 2 * e * u; break;
            case 2: px = e - 2 * e * u, py = e; break;
            default: px = -e, py = e - 2 * e * u; break;
        }
        c.light(sdf::circle(120 + px, 120 + py, 3), pal::white, 2.f, 1.f, 7.f);
    }
    return s;
}

Sprite tabs(Typesetter&) {
    Sprite s = centered_sprite("select_dif_button", 4, 140, 100);
    // The panel's lower edge at 130 lies below the 100-pixel frame, so a tab shows its top and
    // sides but no closing line at the bottom.
    for (int d = 0; d < 4; ++d) neon_panel(s.frames[d], {6, 6, 134, 130}, 16, pal::difficulty(d), 0.6f);
    return s;
}

Sprite speed_label(Typesetter& type) {
    // The origin is at the right edge, halfway down, so the label extends to the left of the point
    // where it is placed.
    Sprite s = make_sprite("select_speed", 1, 200, 60, 200, 30);
    TextStyle st = label_style(40, pal::cyan);
    st.halign = HAlign::Right;
    st.spacing = 3;
    type.draw(s.frames[0], "SPEED", 188, 30, st);
    return s;
}

Sprite speed_buttons(Typesetter&) {
    Sprite s = centered_sprite("select_speed_pm", 4, 100, 100);
    // Each pass fills two frames: the sign's face in f (0 is minus, 1 is plus) and a dark base in
    // f + 2. The two bases are identical, which lets a face and its base be found with the same
    // offset.
    for (int f = 0; f < 2; ++f) {
        Canvas& face = s.frames[f];
        face.paint(sdf::circle(50, 50, 40), mix(pal::ground1, pal::cyan, 0.25f));
        face.light(sdf::ring(50, 50, 40, 1.4f), pal::cyan, 1.6f, 0.5f, 3.f);
        face.paint(sdf::box(50, 50, 20, 4, 2), pal::white);
        // The plus is the minus with an upright bar added.
        if (f == 1) face.paint(sdf::box(50, 50, 4, 20, 2), pal::white);
        Canvas& base = s.frames[f + 2];
        base.paint(sdf::circle(50, 50, 42), hex(0x05030a), 0.9f);
        base.light(sdf::ring(50, 50, 41, 1.f), pal::violet, 0.8f, 0.3f, 3.f);
    }
    return s;
}

Sprite start_button(Typesetter& type) {
    Sprite s = centered_sprite("select_start", 3, 700, 140);
    const Color cols[3] = {hex(0x605870), pal::magenta, pal::magenta};
    // Frame 0 is the grey form, without glow or chevrons; frame 1 is the coloured one and frame 2
    // the same with a lit panel.
    for (int f = 0; f < 3; ++f) {
        Canvas& c = s.frames[f];
        neon_panel(c, {10, 10, 690, 130}, 26, cols[f], f == 0 ? 0.7f : 0.85f, f == 2);
        TextStyle st = label_style(64, cols[f]);
        st.spacing = 16;
        // A glow of 0 makes Typesetter::draw() skip the glow pass altogether.
        if (f == 0) st.fill = hex(0x8c8498), st.glow = 0;
        type.draw(c, "START", 350, 70, st);
        if (f > 0)
            for (int k = 0; k < 3; ++k) {
                const float x = 520 + 26.f * k;
                laser(c, x, 50, x + 18, 70, pal::white, 0.5f, 3);
                laser(c, x + 18, 70, x, 90, pal::white, 0.5f, 3);
            }
    }
    return s;
}

// Drawn over the selected row, frames cross-faded: a soft band of light sweeping across it.
Sprite row_shine(Typesetter&) {
    constexpr int kFrames = 12;
    Sprite s = make_sprite("select_shine", kFrames, 1200, 120, 0, 0);
    for (int f = 0; f < kFrames; ++f) {
        // The band's centre starts 200 pixels left of the row and moves about 133 pixels per
        // frame, reaching about 1267 in frame 11. That step is less than the band's width, so
        // neighbouring frames overlap and can be cross-faded without a gap.
        const float cx = -200 + 1600.f * float(f) / kFrames;
        s.frames[f].light_field([cx](float x, float y) {
            // The term in y slants the band: its centre is 36 pixels further right at the top of
            // the row than at the middle, and 36 further left at the bottom.
            const float d = (x - cx) + (y - 60) * 0.6f;
            const float band = std::exp(-d * d / (2 * 90.f * 90.f));
            // Two thin lines along the row's top and bottom, at y = 2 and y = 118. The 0.3 added
            // to band below keeps them faintly visible where the band is not passing.
            const float edge = std::exp(-(y - 2) * (y - 2) / 8.f) + std::exp(-(y - 118) * (y - 118) / 8.f);
            return mix(pal::violet, pal::cyan, x / 1200.f) * (0.35f * band + 0.5f * edge * (0.3f + band));
        });
    }
    return s;
}

}  // namespace

// Kept out of the unnamed namespace because the options screen builds its own back button with it
// under another name.
Sprite back_button_sprite(const std::string& name, Typesetter& type) {
    Sprite s = centered_sprite(name, 2, 300, 100);
    for (int f = 0; f < 2; ++f) {
        Canvas& c = s.frames[f];
        neon_panel(c, {8, 8, 292, 92}, 18, pal::violet, 0.8f, f == 1);
        laser(c, 62, 34, 44, 50, pal::cyan, 0.7f, 3);
        laser(c, 44, 50, 62, 66, pal::cyan, 0.7f, 3);
        TextStyle st = label_style(44, pal::violet);
        st.spacing = 6;
        // The label is centred at 165 instead of the frame's middle, 150, to make room for the
        // arrow at its left.
        type.draw(c, "BACK", 165, 50, st);
    }
    return s;
}


std::vector<SpriteMaker> select_sprites(const std::vector<SongInfo>& listed) {
    std::vector<SpriteMaker> out;
    // The list is captured by value, so the maker keeps its own copy and can run after the
    // caller's vector is gone.
    out.push_back([listed](Typesetter& t) { return song_pictures(listed, t); });
    for (int d = 0; d < 4; ++d) {
        // d must be captured by value too, as the loop variable no longer exists when the maker
        // runs.
        out.push_back([d](Typesetter& t) { return level_digits(d, t); });
        out.push_back([d](Typesetter&) { return waku(d); });
    }
    // The braced list needs a single element type, which is why makers that draw no text still
    // take a Typesetter&.
    for (auto f : {dif_buttons, dif_titles, tabs, speed_label, speed_buttons, start_button, row_shine})
        out.push_back(f);
    out.push_back([](Typesetter& t) { return back_button_sprite("select_button_back", t); });
    out.push_back([](Typesetter&) {
        Sprite s = make_sprite("select_back", 1, 1920, 1080, 0, 0);
        s.frames[0] = backdrop(1920, 1080, 1, pal::violet);
        return s;
    });
    return out;
}

}  // namespace content::art
