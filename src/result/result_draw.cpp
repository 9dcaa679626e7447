// The result screen's drawing, in world drawing order:
//   1 the black cover (to frame 179)   6 the buttons
//   2 the song texts                   7 the player panel
//   3 the score ring                   8 the experience bar
//   4 the large score digits           9 the white flash
//   5 the counts and labels           10 the credit line
// with the play's timing (result_timing_draw.cpp) after the experience bar, under the flash;
// then, at the end of the frame, the fade-in and the leave fade.
#include <cmath>
#include <string>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/text.h"
#include "platform/window.h"
#include "result/result_screen.h"
#include "state/game_state.h"
#include "state/level.h"

namespace {
constexpr double kUncover = 180;
constexpr double kPi = 3.14159265358979323846;
constexpr pf::Rgb kGainBody{255, 153, 153};
constexpr pf::Rgb kGainOutline{255, 0, 0};

double w() { return pf::screen_w(); }
double h() { return pf::screen_h(); }

double div_mod10(double v, double d) { return std::fmod(std::trunc(v / d), 10); }

void song_texts(double t) {
    const GameState& g = gs();
    const pf::Rgb outline = dif_to_color(g.SONG_HARD);
    draw_leftup();
    pf::set_alpha(1);
    pf::set_font(g.FONT_M);
    draw_text_light_ext(20, 7, reveal(g.SONG_NAME, reveal_per_two_frames(t, 200)), pf::kWhite, outline);
    pf::set_font(g.FONT_S);
    draw_text_light_ext(20, 46, reveal(g.SONG_ARTIST, reveal_per_two_frames(t, 220)), pf::kWhite, outline);
    draw_text_light_ext(20, 73, reveal(difficulty_line(g.SONG_HARD, g.SONG_RANK), reveal_per_two_frames(t, 240)),
                        dif_to_color_light(g.SONG_HARD), outline);
}

// 100 segments between radii 200 and 500, clockwise from the top.
void score_ring(const result_screen& s, double t) {
    const double cx = w() / 2, cy = h() / 2;
    const int full = (t > kUncover && s.dSCORE >= 100) ? 1 : 0;
    for (int i = 0; i < 100; ++i) {
        const double a1 = (90 - 3.6 * i) * kPi / 180, a2 = (90 - 3.6 * (i + 1)) * kPi / 180;
        const result_screen::maru_texture& tex = s.p_maru[(s.dSCORE >= i + 1 ? 1 : 0) + full];
        pf::strip_begin(tex.image, tex.frame);
        pf::strip_vertex(cx + 500 * std::cos(a1), cy - 500 * std::sin(a1), 0, 0);
        pf::strip_vertex(cx + 500 * std::cos(a2), cy - 500 * std::sin(a2), 1, 0);
        pf::strip_vertex(cx + 200 * std::cos(a1), cy - 200 * std::sin(a1), 0, 1);
        pf::strip_vertex(cx + 200 * std::cos(a2), cy - 200 * std::sin(a2), 1, 1);
        pf::strip_end();
    }
}

void score_digits(const result_screen& s) {
    const bool full = s.dSCORE >= 100;
    const pf::ImageId digits = pf::image(full ? "result_number_large_full" : "result_number_large");
    const pf::ImageId marks = pf::image(full ? "result_mark_full" : "result_mark");
    const double cx = w() / 2, cy = h() / 2;
    if (full) pf::draw_image(digits, 1, cx - 600, cy - 136, 0.8, 1);  // the leading 1 stands taller
    pf::draw_image(digits, div_mod10(s.dSCORE, 10), cx - 400, cy - 100, 0.8, 0.8);
    pf::draw_image(digits, div_mod10(s.dSCORE, 1), cx - 200, cy - 100, 0.8, 0.8);
    pf::draw_image(digits, div_mod10(s.dSCORE * 10, 1), cx + 200, cy - 100, 0.8, 0.8);
    pf::draw_image(marks, 1, cx, cy - 100, 0.8, 0.8);
    pf::draw_image(marks, 0, cx + 450, cy - 100, 0.5, 0.5);
}

double flickering() { return flicker({1, 1, 1, 0.8, 0.8}); }

// The decimal digits of n, the leading one at x0 + 50 and each following one 50 further right.
void small_number(double n, double x0, double y) {
    const pf::ImageId digits = pf::image("result_number_small");
    const int count = pf::utf8_length(pf::number_text(n));
    for (int i = 0; i < count; ++i)
        pf::draw_image(digits, div_mod10(n, std::pow(10, i)), x0 + (count - i) * 50, y, 0.5, 0.5, 0, pf::kWhite,
                       flickering());
}

void counts_and_labels(const result_screen& s) {
    const GameState& g = gs();
    const pf::ImageId text = pf::image("result_text");
    const double labels[6] = {0, 1, 2, 3.0 + (g.AUTOPLAY ? 1 : 0), 5 + s.hiscore_flag, 7.0 + (g.SCORE >= 100 ? 1 : 0)};
    for (int row = 0; row < 6; ++row)
        pf::draw_image(text, labels[row], 50, h() - 420 + 60 * row, 0.5, 0.5, 0, pf::kWhite, flickering());
    small_number(g.HIT, 350, h() - 420);
    small_number(g.ONPU_CNT - g.HIT, 350, h() - 360);
    small_number(g.MAXCOMBO, 350, h() - 300);
    const double m = pf::utf8_length(pf::number_text(g.MAXCOMBO));
    pf::draw_image(pf::image("result_number_small"), 10, 400 + 50 * m, h() - 300, 0.5, 0.5, 0, pf::kWhite,
                   flickering());
    small_number(g.ONPU_CNT, 400 + 50 * m, h() - 300);
}

bool held_on(const result_rect& r) { return held_inside(r.left, r.top, r.right, r.bottom); }

void buttons(const result_screen& s) {
    const pf::ImageId img = pf::image("result_buttton");
    pf::draw_image(img, held_on(retry_button_rect(s)) ? 1 : 0, s.dButtonX[0], h() - 300);
    pf::draw_image(img, held_on(back_button_rect(s)) ? 3 : 2, s.dButtonX[1], h() - 120);
}

void player_panel(const result_screen& s, double t) {
    const GameState& g = gs();
    pf::set_font(g.FONT_S);
    pf::set_color(pf::kWhite);
    const std::string a = player_name_line(g.PLAYERNAME);
    const std::string b = player_level_line(g.PLAYEREXP);
    const double len_a = pf::utf8_length(a), len_b = pf::utf8_length(b);
    draw_text_light(w() - 500, 100, reveal(a, t - 200));
    draw_text_light(w() - 500, 140, reveal(b, t - 200 - len_a));
    if (g.AUTOPLAY) return;
    // The gain types out once t passes 200 plus the length of b, while b may still be typing.
    const std::string c = "  + " + pf::number_text(s.exp_up);
    draw_text_light_ext(w() - 500 + pf::text_width(b), 140, reveal(c, t - 200 - len_b), kGainBody, kGainOutline);
}

// Frame 1 marks the share held before the play while the shown experience stays in the old
// level; frame 2 the progress beyond it, or all of it once a new level is reached.
void experience_bar(const result_screen& s, double t) {
    const pf::ImageId cell = pf::image("result_exp");
    const double shown = 100 * exptopercent(s.dEXP), held = 100 * exptopercent(s.oldEXP);
    const bool same_level = exptolevel(s.oldEXP) == exptolevel(s.dEXP);
    pf::set_blend(pf::Blend::Add);
    for (int i = 0; i < 100 && (t - 250) * 2 > i; ++i) {
        int d = i + 0.5 <= shown ? 2 : 0;
        if (i + 0.5 <= held && same_level) d = 1;
        pf::draw_image(cell, d, w() - 498 + 4 * i, 232);
    }
    pf::set_blend(pf::Blend::Normal);
}

void credit_line() {
    pf::set_font(gs().FONT_S);
    pf::set_color(pf::kWhite);
    draw_leftup();
    draw_text_light(20, h() - 40, "♪ st016 -Pellwick");
}
}  // namespace

void result_screen::on_draw() {
    const double t = timeline;
    if (t < kUncover) fade_screen_black(1);
    song_texts(t);
    score_ring(*this, t);
    score_digits(*this);
    if (t > kUncover) counts_and_labels(*this);
    buttons(*this);
    player_panel(*this, t);
    experience_bar(*this, t);
    draw_play_timing(timing, offset_advice, t);
    draw_rect_white(0, 0, w(), h(), t < kUncover ? 0.1 * t - 17 : 19 - 0.1 * t);
    credit_line();
}

void result_screen::on_draw_end() {
    fade_screen_black(1 - timeline / 20);
    fade_screen_black(fade_timer / 60);
}
