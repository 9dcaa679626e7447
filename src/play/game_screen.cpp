// Creation and update order of the play screen. The update runs, per frame, after a pause for an
// app sent away (interruption.h):
//   1 camera easing            6 fade-out timer           10 all-combo timer, pause (HUD)
//   2 first pending note       7 scoring                  11 song plate easing
//   3 start lock               8 effect ageing            12 touch x for the next frame
//   4 new-touch flags          9 all-combo decision       13 frame counter
//   5 once started: clock and drift, end flag, note sounds, hit lights, judgement (not while
//     paused), end detection.
#include "play/game_screen.h"

#include <algorithm>

#include "draw/helpers.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/system.h"
#include "platform/window.h"
#include "play/effect_pools.h"
#include "play/field_renderer.h"
#include "play/hit_timing.h"
#include "play/hud.h"
#include "play/interruption.h"
#include "play/judgement.h"
#include "play/note_cues.h"
#include "play/pause_menu.h"
#include "play/play_chart.h"
#include "play/progress.h"
#include "play/song_clock.h"
#include "play/song_music.h"
#include "play/touch_rules.h"
#include "state/game_state.h"
#include "state/screens.h"

using namespace play;

// The fresh record already holds the starting values of the clock, flow, judgement, pause and
// the empty pools; the rest follows in the game's creation order. The tutorial captions are a
// constant table, so they need no step here.
void game_screen::on_create() {
    GameState& g = gs();
    st = PlayState{};
    load_play_chart(st);
    pf::mode3d_begin();
    open_song_music(st);
    g.MAXCOMBO = g.COMBO = g.HIT = 0;
    g.SCORE = 0;
    g.HIT_TIMING.clear();
    measure_song_plate();
    count_play_start();
    st.max_touch = g.GAME_DIF == rule_set::two_touches ? 2 : 10;
    tex = load_field_textures();
}

void game_screen::count_play_start() {
    GameState& g = gs();
    // Out-of-range settings from an edited save file are not counted rather than written past
    // the arrays.
    if (g.SPEED >= 0 && g.SPEED <= 16) g.SPEED_TIMES[g.SPEED] += 1;
    if (g.SONG_HARD >= 0 && g.SONG_HARD <= 3) g.HARD_TIMES[g.SONG_HARD] += 1;
    if (g.GAME_DIF >= 0 && g.GAME_DIF <= 2) g.DIF_TIMES[g.GAME_DIF] += 1;
    g.add_song_time(g.SONG_ID);
}

void game_screen::measure_song_plate() {
    const pf::FontId was = pf::font();
    pf::set_font(gs().FONT_M);
    const double name_w = pf::text_width(gs().SONG_NAME);
    pf::set_font(gs().FONT_S);
    const double artist_w = pf::text_width(gs().SONG_ARTIST);
    pf::set_font(was);
    st.song_info_wmax = std::max(name_w, artist_w) + 200;
}

void game_screen::on_step() {
    follow_app_away(st, pf::current_time_ms());
    ease_camera(st);
    onpu_first(st);
    if (advance_start_lock(st, pf::current_time_ms())) st.bgm_play = pf::audio_play(st.bgm, pf::kMusicPriority, false, pf::SoundGroup::kMusic);
    update_touch_flags(st);
    remember_press_points(st);
    if (st.start_flag == 1) run_playing_steps();
    if (st.fade_flag == 1) st.fade_timer += 1;
    update_score(st);
    age_effect_pools(st);
    decide_allcombo(st);
    update_pause(st, [this](int countdown) { start_leave(countdown); });
    ease_song_plate(st);
    remember_touch_x(st);
    st.timeline += 1;
}

void game_screen::run_playing_steps() {
    const GameState& g = gs();
    const double now = pf::current_time_ms();
    update_song_clock(st, now, song_music_position(st, now), g.OFFSET_GB, g.AUTO_RESET);
    play_note_sounds(st);
    emit_hit_lights(st);
    if (st.pause == 0) judge_notes(st);
    if (detect_song_end(st, song_music_position(st, now))) alarm[kLeaveToResult] = kLeaveFrames;
}

void game_screen::start_leave(int countdown) {
    st.fade_flag = 1;
    alarm[countdown] = kLeaveFrames;
}

void game_screen::on_alarm(int index) {
    static constexpr pf::ScreenId kTargets[] = {rResult, rGame, rSelect};
    if (index < kLeaveToResult || index > kLeaveToSelect) return;
    // Two countdowns may run out in the same frame (retry and back chosen together): the first
    // one leaves, the second finds the screen already left.
    if (released_) return;
    release();
    pf::world().goto_screen(kTargets[index]);
}

void game_screen::release() {
    if (released_) return;
    released_ = true;
    close_song_music(st);
    pf::mode3d_end();
}

void game_screen::on_destroy() { release(); }

void game_screen::on_draw() {
    draw_field(st, tex);
    draw_hud(st, tex);
}

void game_screen::on_draw_end() {
    draw_allcombo_flash(st);
    const double fade_in = 1 - st.timeline / 20;
    if (fade_in > 0) fade_screen_black(fade_in);
    const double fade_out = st.fade_timer / 20;
    if (fade_out > 0) fade_screen_black(fade_out);
}
