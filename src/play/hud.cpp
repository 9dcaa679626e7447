/*
 * Draws the flat layer over the finished field, reading PlayState without changing it. Depth
 * testing is off here, so call order in draw_hud decides what covers what: the pause menu lies
 * over the song plate, and the all-combo banner over both. Animations are computed afresh from the
 * frame counters in the record, such as timeline, pause_timer and allcombo_timer.
 */
#include "play/hud.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/window.h"
#include "play/pause_menu.h"
#include "play/strip_quad.h"
#include "play/tutorial_captions.h"
#include "state/game_state.h"
#include "state/level.h"

namespace play {

namespace {

double deg(double d) { return d * std::numbers::pi / 180; }

bool held_in(const Rect& r) { return press_in_all(r.left, r.top, r.right, r.bottom); }

// A flickering fade: around 0.75 at first, then gone after the flicker's plateau ends.
double flicker_fade(double t, double span) { return std::cos(t) * 0.25 + std::min(0.75, 2 - t / span); }

void draw_song_plate(const PlayState& st, const FieldTextures& tex, double w, double timeline) {
    const GameState& g = gs();
    const double cx = w / 2, half = st.song_info_w / 2;
    // The plate is a trapezoid: its top edge reaches 104 units farther out on each side than its
    // bottom edge.
    quad2d(tex.p_info, cx - half - 64, -4, cx + half + 64, -4, cx - half + 40, 100, cx + half - 40, 100);
    pf::draw_image(tex.lazer_d128, 0, cx - half - 10, 50, 1.05, 1.05);
    pf::draw_image(tex.lazer_u128, 0, cx + half + 10, 50, 1.05, 1.05);

    const pf::Rgb outline = dif_to_color(g.SONG_HARD);
    pf::set_halign(pf::HAlign::Center);
    pf::set_valign(pf::VAlign::Top);
    struct Line {
        pf::FontId font;
        double y, start;
        std::string text;
        pf::Rgb body;
    };
    // Each line has its own start on the timeline, 20 apart, so title, artist and difficulty
    // appear one after another.
    const Line lines[] = {
        {g.FONT_M, 7, 100, g.SONG_NAME, pf::kWhite},
        {g.FONT_S, 46, 120, g.SONG_ARTIST, pf::kWhite},
        {g.FONT_S, 73, 140, difficulty_line(g.SONG_HARD, g.SONG_RANK), dif_to_color_light(g.SONG_HARD)},
    };
    for (const Line& l : lines) {
        const double n = reveal_per_two_frames(timeline, l.start);
        if (n <= 0) continue;
        pf::set_font(l.font);
        draw_text_light_ext(cx, l.y, reveal(l.text, n), l.body, outline);
    }
    pf::set_color(pf::kWhite);
    pf::set_halign(pf::HAlign::Left);
}

void draw_pause(const PlayState& st, const FieldTextures& tex, double w, double h) {
    if (st.pause == kPlaying)
        pf::draw_image(tex.game_pause_button, held_in(pause_button_rect()) ? 1 : 0, w - 100, 100, 1, 1, 0,
                       pf::kWhite, 0.6);
    // The menu stays drawn while leaving, so it remains visible under the fade-out.
    if (st.pause == kMenuOpen || st.pause == kLeaving)
        for (int item = 0; item < 3; ++item)
            pf::draw_image(tex.game_pause_menu, 2 * item + (held_in(pause_item_rect(item)) ? 1 : 0), w / 2,
                           h / 2 + 180.0 * (item - 1));
    if (st.pause == kResuming) {
        // The ring loses its last segment each frame: a gap opens at the top and widens clockwise.
        const double cx = w / 2, cy = h / 2;
        // Segments of 6 degrees run counterclockwise from the top. At pause_timer 15, 45 remain,
        // covering 90 to 360 degrees, and the gap is the quarter from the top to the right.
        for (int i = 0; i < 60 - st.pause_timer; ++i) {
            // The larger angle is passed first, so the corners run in the same sense as the song
            // plate's. Back-face culling stays on in this pass, and swapping the two would reverse
            // the winding.
            const double a2 = deg(90 + 6.0 * i), a1 = deg(90 + 6.0 * (i + 1));
            quad2d(tex.p_load, cx + 110 * std::cos(a1), cy - 110 * std::sin(a1), cx + 110 * std::cos(a2),
                   cy - 110 * std::sin(a2), cx + 100 * std::cos(a1), cy - 100 * std::sin(a1),
                   cx + 100 * std::cos(a2), cy - 100 * std::sin(a2));
        }
        // With span 30 the steady part holds 0.75 until pause_timer 37.5 and falls to 0 at 60, as
        // the countdown runs out.
        pf::draw_image(tex.game_getready, 0, cx, cy, 1, 1, 0, pf::kWhite, flicker_fade(st.pause_timer, 30));
    }
}

void draw_allcombo_banner(const PlayState& st, const FieldTextures& tex, double w, double h) {
    if (st.allcombo_flag != 2) return;
    const double t = st.allcombo_timer;
    // The bar grows from the centre by 100 units to each side per count. The nine frames below
    // spread with it, from 80 apart to 140 when the timer stops at 60; the middle one, i = 4,
    // stays in place.
    draw_rect_white(w / 2 - 100 * t, h / 2 - 1, 200 * t, 2, 1);
    for (int i = 0; i < 9; ++i)
        pf::draw_image(tex.game_allcombo, i, w / 2 + (i - 4) * (t + 80), h / 2, 1, 1, 0, pf::kWhite, 0.8);
}

void draw_status_lines(double w, double h, double timeline) {
    const GameState& g = gs();
    const double n = reveal_per_frame(timeline, 100);
    if (n <= 0) return;
    const std::string rates = "■ FPS : " + pf::number_text(pf::fps()) + "  ■ REAL FPS : " + pf::number_text(pf::fps_real());
    pf::set_blend(pf::Blend::Add);
    pf::set_font(g.FONT_S);
    pf::set_color(pf::kWhite);
    draw_leftup();
    draw_text_light(20, h - 60, reveal(player_header_line(g.PLAYERNAME, g.PLAYEREXP), n));
    draw_text_light(w - 360, h - 60, reveal(rates, n));
    pf::set_blend(pf::Blend::Normal);
}

}  // namespace

void draw_hud(const PlayState& st, const FieldTextures& tex) {
    const double w = pf::screen_w(), h = pf::screen_h();
    pf::set_blend(pf::Blend::Normal);
    // With span 50 the steady part of the fade starts to drop at frame 62.5 and reaches 0 at frame
    // 100.
    pf::draw_image(tex.game_init, 0, w / 2, h / 2, 1, 1, 0, pf::kWhite, flicker_fade(st.timeline, 50));
    if (gs().SONG_ID == kTutorialSongId)
        for (int frame : tutorial_caption_frames(st.SHINDO, gs().LANGUAGE))
            pf::draw_image(tex.game_tutorial, frame, w / 2, h * 0.2);
    draw_song_plate(st, tex, w, st.timeline);
    draw_pause(st, tex, w, h);
    draw_allcombo_banner(st, tex, w, h);
    draw_status_lines(w, h, st.timeline);
}

void draw_allcombo_flash(const PlayState& st) {
    // Starts at 0.5 and reaches 0 at count 30, while the banner's timer runs on to 60.
    const double alpha = 0.5 - st.allcombo_timer / 60;
    if (st.allcombo_flag != 2 || alpha <= 0) return;
    pf::set_color(pf::kWhite);
    draw_rect_white(0, 0, pf::screen_w(), pf::screen_h(), alpha);
}

}  // namespace play
