/*
 * Runs a demo scene from one step counter, timeline, which on_step advances and the drawing code
 * turns into image frames, typed-in text and the opening fade. Each on_draw paints the 3D lane
 * field first, then the image rows and the texts over it, and on_draw_gui lays the black fade on
 * the overlay. The field moves by the program clock instead of timeline. The draw methods share
 * the platform's drawing state, so each sets the blending, font or alignment it needs.
 */
#include "display/showcase_screen.h"

#include <cmath>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/window.h"
#include "state/game_state.h"
#include "state/level.h"

namespace {
// Images worth a look, drawn in a row each; missing ones are skipped.
const char* const kGallery[] = {"songimage",        "title_logo",      "game_combo",     "game_score",
                                "result_maru",      "game_onpu",       "game_hantei_hit", "game_lazer_point",
                                "select_start",     "select_dif_button", "result_number_large", "title_ball",
                                "title_box",        "game_getready",   "game_allcombo",  "select_waku_hard"};

double time_s() { return pf::current_time_ms() / 1000.0; }
}  // namespace

void showcase_screen::on_create() {
    pf::audio_play(gs().BGM_TITLE, 0, true);
    // draw_texts reads both values back from the game state for its header line.
    gs().PLAYERNAME = "Player1";
    gs().PLAYEREXP = 12;
}

void showcase_screen::on_step() {
    if (pf::key_pressed(pf::Key::Escape)) pf::world().quit();
    timeline += 1;
}

void showcase_screen::draw_field() const {
    const double w = pf::screen_w(), h = pf::screen_h();
    pf::mode3d_begin();
    const double clock = time_s() * 1000;
    // The sideways part of the up vector swings between -0.2 and 0.2, which rocks the view about
    // once every 19 seconds.
    pf::set_projection_perspective({0, 800, -1200}, {0, 0, 2400}, {std::cos(clock / 3000) * 0.2, 1, 0}, 45,
                                   w / h, 10, 20000);
    pf::set_depth_test(true);
    pf::set_culling(true);
    pf::set_lighting(true);
    pf::set_light_directional({0, 0, -100}, pf::kWhite);
    pf::set_flat_shading(true);
    pf::set_fog(true, pf::kBlack, 6000, 16000);
    pf::set_blend(pf::Blend::Add);
    const pf::ImageId rail = pf::image("game_line");
    // Sixteen lanes of 100 units need 17 rails, from x = -800 to x = 800.
    for (int lane = 0; lane <= 16; ++lane) {
        const double x = -800 + lane * 100;
        pf::strip_begin(rail, 0);
        pf::strip_vertex3d(x - 3, 0, 16000, 0, 1, 0, 0, 0, {160, 64, 255});
        pf::strip_vertex3d(x + 3, 0, 16000, 0, 1, 0, 1, 0, {160, 64, 255});
        pf::strip_vertex3d(x - 3, 0, 0, 0, 1, 0, 0, 1, {64, 224, 255});
        pf::strip_vertex3d(x + 3, 0, 0, 0, 1, 0, 1, 1, {64, 224, 255});
        pf::strip_end();
    }
    for (int i = 0; i < 24; ++i) {
        const double z = std::fmod(i * 700 - clock * 1.2, 16800);
        // Steps of 5 modulo 14 visit all 14 start lanes before one repeats: i = 3 gives 15 % 14 =
        // 1, so x = -700. The last start lane, 13, puts the 200-wide bar at 500 to 700, still
        // within the rails.
        const double x = -800 + ((i * 5) % 14) * 100;
        pf::strip_begin(pf::image("fade_white"), 0);
        pf::strip_vertex3d(x, 4, z + 64, 0, 1, 0, 0, 0, {255, 64, 192});
        pf::strip_vertex3d(x + 200, 4, z + 64, 0, 1, 0, 1, 0, {255, 64, 192});
        pf::strip_vertex3d(x, 4, z - 64, 0, 1, 0, 0, 1, {255, 160, 224});
        pf::strip_vertex3d(x + 200, 4, z - 64, 0, 1, 0, 1, 1, {255, 160, 224});
        pf::strip_end();
    }
    // The gallery and the texts come next in flat screen coordinates, so blending, fog, lighting
    // and depth testing are set back here along with the projection.
    pf::set_blend(pf::Blend::Normal);
    pf::set_fog(false, pf::kBlack, 0, 0);
    pf::set_lighting(false);
    pf::set_projection_ortho(0, 0, w, h, 0);
    pf::set_depth_test(false);
    pf::mode3d_end();
}

void showcase_screen::draw_gallery() const {
    double x = 40, y = 140, row_h = 0;
    for (const char* name : kGallery) {
        const pf::ImageId img = pf::image(name);
        if (img == pf::kNone) continue;
        const double iw = pf::image_width(img), ih = pf::image_height(img);
        // The longer side is brought down to 220 and smaller images keep their size: 880 x 440
        // gets 0.25 and becomes 220 x 110.
        const double s = std::min(1.0, 220 / std::max(iw, ih));
        // An image that would pass x = 760 opens a new row, placed below the tallest image of the
        // row just ended. The test comes before drawing, so x and y are final when the image is
        // drawn.
        if (x + iw * s > 760) x = 40, y += row_h + 30, row_h = 0;
        const double frame = std::floor(timeline / 20);
        pf::set_blend(pf::Blend::Add);
        // Adding the scaled origin puts the image's top left corner at (x, y), whatever its origin
        // is.
        pf::draw_image(img, frame, x + pf::image_xorigin(img) * s, y + pf::image_yorigin(img) * s, s, s);
        pf::set_blend(pf::Blend::Normal);
        x += iw * s + 30;
        row_h = std::max(row_h, ih * s);
    }
}

void showcase_screen::draw_texts() const {
    GameState& g = gs();
    const double w = pf::screen_w(), h = pf::screen_h();
    pf::set_alpha(1);
    // draw_text_light takes its body colour from the current colour, so white has to be set before
    // the first text.
    pf::set_color(pf::kWhite);
    draw_leftup();
    pf::set_font(g.FONT_S);
    pf::set_blend(pf::Blend::Add);
    draw_text_light(20, 20, reveal(player_header_line(g.PLAYERNAME, g.PLAYEREXP), timeline - 20));
    pf::set_blend(pf::Blend::Normal);
    pf::set_halign(pf::HAlign::Right);
    draw_text_light(w - 20, 20, clock_text());
    draw_leftup();
    pf::set_font(g.FONT_L);
    draw_text_light_ext(w - 900, 160, "Tessoria", pf::kWhite, dif_to_color(3));
    pf::set_font(g.FONT_M);
    for (int d = 0; d < 4; ++d)
        draw_text_light_ext(w - 900, 240 + d * 44, difficulty_line(d, 3 + d * 3), dif_to_color_light(d), dif_to_color(d));
    draw_text_light(w - 900, 440, "ノーツが判定ラインに重なる瞬間にタッチ！");
    draw_text_light(w - 900, 490, "在音符到达判定线时触摸屏幕！");
    // One more character every two steps from step 60 on: at timeline 80 ten are shown, and all 44
    // at 148.
    draw_text_light(w - 900, 540, reveal("Touch the lanes as the notes cross the line!", reveal_per_two_frames(timeline, 60)));
    pf::set_font(g.FONT_S);
    draw_text_light(w - 900, 600, "設定 · 遊ぶ · 難易度 · ■ ♪ · Esc to quit");
    // Each held pointer gets a half-opaque 60 x 60 square centred on it.
    for (int d = 0; d < pf::kPointerDevices; ++d)
        if (dmc(d)) draw_rect_white(dmx(d) - 30, dmy(d) - 30, 60, 60, 0.5, {64, 224, 255});
    (void)h;
}

void showcase_screen::on_draw() {
    draw_field();
    draw_gallery();
    draw_texts();
}

void showcase_screen::on_draw_gui() {
    // The black starts opaque, is at half at step 20 and reaches 0 at step 40.
    fade_overlay_black(1 - timeline / 40);
}
