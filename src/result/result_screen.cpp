// Creation and the update of the result screen. Each frame, in this order:
//   1 the two buttons (release inside, from frame 181 on)   5 the laser frame around the panel
//   2 the timing box's advice (the same rule)               6 the experience count-up
//   3 the score count-up                                    7 the leave fade
//   4 the buttons sliding in                                8 the frame counter
#include "result/result_screen.h"

#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "result/result_frame.h"
#include "state/game_state.h"
#include "display/later_screens_wait.h"
#include "state/screens.h"

namespace {
constexpr double kUncover = 180;  // the cover goes: the buttons count and the score is exact
constexpr double kCountFrom = 30;
constexpr double kExpFrom = 300;
constexpr int kLeaveFrames = 60;
constexpr double kMusicFadeMs = 1000;

double w() { return pf::screen_w(); }
double h() { return pf::screen_h(); }

void go_to_select() { pf::world().goto_screen(rSelect); }

void choose(result_screen& s, int countdown) {
    s.alarm[countdown] = kLeaveFrames;
    s.fade_flag = 1;
    // The music is not stopped here: it fades out while the screen does.
    pf::audio_set_gain(s.bgm_play, 0, kMusicFadeMs);
}

bool released_on(const result_rect& r) { return released_inside(r.left, r.top, r.right, r.bottom); }
}  // namespace

result_route result_back_route = go_to_select;

result_rect retry_button_rect(const result_screen& s) {
    return {s.dButtonX[0] - 800, h() - 360, s.dButtonX[0], h() - 240};
}

result_rect back_button_rect(const result_screen& s) {
    return {s.dButtonX[1] - 800, h() - 180, s.dButtonX[1], h() - 60};
}

void result_screen::on_create() {
    pf::mode3d_end();
    // The play is evaluated once the screen opens for good: a wait for its files comes first.
    if (later_screens_wait::hold(rResult)) return destroy();
    static_cast<result_evaluation&>(*this) = evaluate_play();
    timing = summarize_timing(gs().HIT_TIMING, gs().AUTOPLAY);
    offset_advice = offer_offset_advice(timing, gs().OFFSET_GB);

    const pf::ImageId maru = pf::image("result_maru");
    for (int k = 0; k < 3; ++k) p_maru[k] = {maru, k};
    pf::set_background(pf::image("result_back"), 0.5);
    timeline = 0;
    fade_flag = 0;
    fade_timer = 0;
    bgm_play = pf::audio_play(gs().BGM_RESULT, pf::kMusicPriority, false);
    dSCORE = 0;
    dButtonX[0] = w() + 1500;
    dButtonX[1] = w() + 2500;
}

void result_screen::on_alarm(int index) {
    if (index == 0) pf::world().goto_screen(rGame);  // the song in the global state is played again
    if (index == 1) result_back_route();
}

void result_screen::on_step() {
    GameState& g = gs();
    const double t = timeline;

    if (t > kUncover && fade_flag == 0 && released_on(retry_button_rect(*this))) {
        choose(*this, 0);
        g.RETRY_TIMES += 1;
    }
    if (t > kUncover && fade_flag == 0 && released_on(back_button_rect(*this))) choose(*this, 1);
    if (t > kUncover && fade_flag == 0 && offset_advice.offered && released_on(timing_box_rect(timing, offset_advice)))
        touch_offset_advice(offset_advice);

    if (t < kUncover) {
        if (t > kCountFrom) dSCORE -= (dSCORE - g.SCORE) * 0.05;
    } else {
        dSCORE = g.SCORE;
    }

    if (t > kUncover) {
        dButtonX[0] -= (dButtonX[0] - (w() + 150)) * 0.2;
        dButtonX[1] -= (dButtonX[1] - (w() + 50)) * 0.2;
    }

    launch_result_frame(t);

    if (t > kExpFrom) dEXP -= (dEXP - g.PLAYEREXP) * 0.05;
    if (fade_flag == 1) fade_timer += 1;
    timeline += 1;
}

// The backdrop belongs to this screen: the drawing state would otherwise carry it to the next one.
void result_screen::on_destroy() { pf::set_background(pf::kNone, 0); }
