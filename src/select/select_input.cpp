// The list's scrolling and its gestures with pointer 0, and the selection of a row.
#include "select/select_steps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "input/list_fling.h"
#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/window.h"

namespace {
constexpr double kRowHeight = 120;
constexpr double kTapDistance = 10;  // a release this close to the press is a tap
constexpr double kPreviewRiseMs = 1000;

void fling(select_screen& s) { fling_list(s.list_ym, s.list_speed, s.list_friction); }

void tap_row(select_screen& s) {
    const double r = std::trunc((s.touch_point_y - kRowHeight + s.list_y) / kRowHeight);
    // Taps on the empty space beside a short list, or past an end while it eases back, name
    // no row.
    if (r < 0 || r >= s.song_num) return;
    if (r != s.select)
        select_row(s, static_cast<int>(r));
    else
        s.dif_switch = 1;
}

void start_preview(select_screen& s) {
    const catalogue::SongRow& row = *s.selected();
    // Music that cannot be opened gives a silent preview of the song's length.
    s.bgm = pf::audio_create_stream("ogg/" + row.song_keyword + ".ogg", row.song_length);
    s.bgm_play = pf::audio_play(s.bgm, pf::kMusicPriority, false);
    pf::audio_set_position(s.bgm_play, row.song_preview);
    pf::audio_set_gain(s.bgm_play, 0, 0);
    pf::audio_set_gain(s.bgm_play, 1, kPreviewRiseMs);
}

void release(select_screen& s) {
    s.list_touch = 0;
    s.list_speed = s.touch_old_y - dmy(0);
    s.list_ym += 2 * s.list_speed;
    if (std::hypot(dmx(0) - s.touch_point_x, dmy(0) - s.touch_point_y) < kTapDistance) tap_row(s);
}
}  // namespace

void ease_list(select_screen& s) {
    if (s.list_touch != 0) return;
    const double rows = select_rows_visible();
    s.list_ym = std::min(std::max(s.list_ym, 0.0), (s.song_num - rows) * kRowHeight);
    const double aim = s.dif_switch == 1 ? (s.select - (rows / 2 - 0.5)) * kRowHeight : s.list_ym;
    s.list_y -= (s.list_y - aim) * 0.5;
}

void list_input(select_screen& s) {
    if (s.dif_switch != 0 || s.backflag != 0) return;
    const double w = pf::screen_w(), h = pf::screen_h();
    if (dmcp(0) && mouse_in(w * 3 / 8, kRowHeight, w, h - kRowHeight)) {
        s.list_touch = 1;
        s.list_speed = 0;
        s.touch_point_x = dmx(0);
        s.touch_point_y = dmy(0);
        // A press and release within one frame must not fling by a stale last position.
        s.touch_old_y = dmy(0);
    }
    fling(s);
    if (dmcr(0) && s.list_touch == 1) release(s);
    if (dmc(0) && s.list_touch == 1 && !dmcp(0)) {
        s.list_ym -= dmy(0) - s.touch_old_y;
        s.list_y = s.list_ym;
    }
    if (dmc(0)) s.touch_old_y = dmy(0);
}

void select_row(select_screen& s, int r) {
    pf::audio_stop_all();
    if (s.bgm != pf::kNone) pf::audio_destroy_stream(s.bgm);
    s.bgm = pf::kNone;
    s.bgm_play = pf::kNone;
    s.select = r;
    s.info_timer = 0;
    s.preview_waiting = !pf::want_song(s.songs[r].song_keyword).ready();
    if (!s.preview_waiting) start_preview(s);
}

void start_waiting_preview(select_screen& s) {
    const catalogue::SongRow* row = s.selected();
    if (!s.preview_waiting || !row || !pf::song_content(row->song_keyword).ready()) return;
    s.preview_waiting = false;
    start_preview(s);
}
