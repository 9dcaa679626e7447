// The list's scrolling and its gestures with pointer 0, and the selection of a row.
#include "select/select_steps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "input/list_drag.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/window.h"
#include "select/select_layout.h"

namespace {
using select_layout::kRowHeight;
constexpr double kPreviewRiseMs = 1000;

void tap_row(select_screen& s) {
    const double r = select_layout::row_at(s.list_y, s.touch_point_y);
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
    s.bgm_play = pf::audio_play(s.bgm, pf::kMusicPriority, false, pf::SoundGroup::kMusic);
    pf::audio_set_position(s.bgm_play, row.song_preview);
    pf::audio_set_gain(s.bgm_play, 0, 0);
    pf::audio_set_gain(s.bgm_play, 1, kPreviewRiseMs);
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
    if (step_list_drag(s, w * 3 / 8, kRowHeight, w, h - kRowHeight)) tap_row(s);
}

void select_row(select_screen& s, int r) {
    pf::audio_stop_all();
    if (s.bgm != pf::kNone) pf::audio_destroy_stream(s.bgm);
    s.bgm = pf::kNone;
    s.bgm_play = pf::kNone;
    s.select = r;
    // A tap asks again for pictures that could not be fetched, as for a song.
    if (pf::pictures_content().state == pf::Content::State::failed) pf::want_pictures();
    s.info_timer = 0;
    s.preview_waiting = !pf::want_song(s.songs[r].song_keyword).ready();
    if (!s.preview_waiting) start_preview(s);
}

void hold_preview_while_away(select_screen& s) {
    if (pf::app_away()) {
        if (pf::audio_is_playing(s.bgm_play) && !pf::audio_is_paused(s.bgm_play)) {
            pf::audio_pause(s.bgm_play);
            s.preview_held = s.bgm_play;
        }
    } else if (s.preview_held != pf::kNone) {
        pf::audio_resume(s.preview_held);
        s.preview_held = pf::kNone;
    }
}

void start_waiting_preview(select_screen& s) {
    const catalogue::SongRow* row = s.selected();
    if (!s.preview_waiting || !row || !pf::song_content(row->song_keyword).ready()) return;
    s.preview_waiting = false;
    start_preview(s);
}
