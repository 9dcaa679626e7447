/*
 * Runs the title screen on two frame counters. The first, timeline, drives the opening: a black
 * cover, a white flash peaking at frame 100, then the text, decorations and buttons. The second,
 * timer, stays at 0 until a button sets flag, then drives the way out through sliding bars, black
 * fades and the music's fade to the screen switch. Only the step raises the counters; the draw
 * methods derive their opacities and widths from them.
 */
#include "title/title_screen.h"

#include <algorithm>
#include <cmath>

#include "draw/helpers.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "state/game_state.h"
#include "state/level.h"
#include "state/screens.h"
#include "title/title_buttons.h"
#include "title/title_decor.h"
#include "title/title_wordmark.h"

namespace {
constexpr double kSetupFrame = 100;
constexpr int kDesignColumns = 16;  // the boxes and blocks cover the design width 1920
constexpr double kCell = 120;
constexpr double kGoldenAngle = 2.39996;  // radians: spreads the start points evenly
}  // namespace

void title_screen::on_create() {
    GameState& g = gs();
    pf::world().create<title_wordmark>();
    timeline = 0;
    flag = 0;
    timer = 0;
    bgm = pf::audio_play(g.BGM_TITLE, pf::kMusicPriority, true, pf::SoundGroup::kScreens);
    const double h = pf::screen_h();
    for (int k = 0; k < kDesignColumns; ++k) {
        if (h == 1080) {
            pf::world().create<title_block>(kCell * k, 1080);
        } else {
            for (int m = 0; m < 3; ++m) pf::world().create<title_box>(kCell * k, 1080 + kCell * m);
        }
    }
    // Clamped while still a double, because converting one beyond int's range is undefined; a
    // negative count gives no balls.
    const int balls = static_cast<int>(std::clamp(g.ALLCOMBO_NUM, 0.0, double(kMaxTitleBalls)));
    for (int i = 0; i < balls; ++i) {
        // Bodies on exactly one point would never part (the solver finds no direction between
        // them), so each starts a hair's breadth off the centre, on a spiral.
        const double angle = i * kGoldenAngle, r = 0.01 * (i + 1);
        const double bx = pf::screen_w() / 2.0 + r * std::cos(angle), by = h / 2 + r * std::sin(angle);
        // Each ball keeps a reference to physics, so this screen must outlive its balls.
        pf::world().create<title_ball>(physics, physics.add_ball(bx, by));
    }
}

void title_screen::on_step() {
    physics.follow_tilt();
    physics.step();
    spawn_arrows();
    // The exact comparison holds because timeline counts up from 0 in whole steps. The set-up runs
    // before the increment, so that frame's drawing already sees 101.
    if (timeline == kSetupFrame) frame100_setup();
    timeline += 1;
    leave_step();
}

// On average 0.18 arrows per frame: 1.8 tries, each one chance in ten.
void title_screen::spawn_arrows() {
    static constexpr int kTries[] = {1, 1, 2, 2, 3};
    const int tries = kTries[game_random_int(5)];
    for (int i = 0; i < tries; ++i)
        if (static_cast<int>(timeline) % 10 == game_random_int(10))
            pf::world().create<title_yajirushi>(-128, game_random01() * pf::screen_h());
}

void title_screen::frame100_setup() {
    const double half_w = pf::screen_w() / 2.0;
    place_wordmark_diagonals();
    pf::world().create<title_naname>(half_w - 42, 540);
    pf::world().create<title_naname>(half_w + 382, 540);
    // The buttons first exist here, so they cannot make a choice under the black cover.
    pf::world().create<title_button>();
    pf::world().create<title_option>();
    pf::world().create<title_name>(half_w + 400, 400);
}

// Twenty bars slide in from timer 20, the music fades from 100, and the switch follows at 141.
void title_screen::leave_step() {
    if (flag == 0) return;
    timer += 1;
    if (timer >= 20 && timer < 60 && static_cast<int>(timer) % 2 == 0) {
        const double half_w = pf::screen_w() / 2.0;
        // Targets lie 240 px apart: the bar of timer 20 heads for 2400 px left of the middle, that
        // of timer 58 for 2160 px right of it.
        pf::world().create<title_fadenaname>(half_w + 1000 + 100 * timer, pf::screen_h() / 2.0,
                                             (timer - 40) * 120 + half_w);
    }
    // Equality starts the fade once; a range would restart it every frame.
    if (timer == 100) pf::audio_set_gain(bgm, 0, 600);
    if (timer > 140) {
        pf::audio_stop(bgm);
        pf::world().goto_screen(flag == 1 ? rSelect : rOption);
    }
}

void title_screen::on_draw() {
    const double t = timeline, w = pf::screen_w(), h = pf::screen_h();
    // Frame 100 itself has neither cover nor text: the flash is fully white then.
    if (t < kSetupFrame) fade_screen_black(1);
    if (t <= kSetupFrame) return;
    const GameState& g = gs();
    pf::set_blend(pf::Blend::Add);
    pf::set_font(g.FONT_S);
    pf::set_color(pf::kWhite);
    draw_leftup();
    draw_text_light(20, 20, reveal(player_header_line(g.PLAYERNAME, g.PLAYEREXP), t - 100));
    // The banner is uncovered from its left edge, 55 px at frame 121 up to all 550 at 130.
    const double banner = std::clamp(55 * (t - 120), 0.0, 550.0);
    if (banner > 0) pf::draw_image_part(pf::image("title_logo"), 0, 0, 0, banner, 90, w / 2 - 275, h - 100);
    draw_text_light(20, h - 40, "♪ Tessoria Title BGM -Quillon");
    pf::set_halign(pf::HAlign::Right);
    draw_text_light(w - 20, 20, clock_text());
    pf::set_halign(pf::HAlign::Left);
    pf::set_blend(pf::Blend::Normal);
}

void title_screen::on_draw_end() {
    const double t = timeline;
    // Rises from 0.1 at frame 91 to 1 at 100, then falls to 0 at 110.
    const double flash = t < kSetupFrame ? 0.1 * t - 9 : 11 - 0.1 * t;
    if (flash > 0) draw_rect_white(0, 0, pf::screen_w(), pf::screen_h(), flash);
    if (timer > 10) fade_screen_black((timer - 10) / 60);
}

void title_screen::on_draw_gui_end() {
    // Reaches full black at timer 140, the last frame before the switch; the fade in on_draw_end
    // is full by 70.
    if (timer > 80) fade_overlay_black((timer - 80) / 60);
}
