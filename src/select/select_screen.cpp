// Creation, the update order and the two ways out of the song select screen. Each frame:
//   1 list easing        5 panel slide         9 tabs                13 counters
//   2 start button       6 leave to the title  10 speed buttons
//   3 list input         7 background flicker  11 tab easing
//   4 timed creations    8 panel buttons       12 starting
#include "select/select_screen.h"

#include <algorithm>
#include <cmath>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "select/select_button_back.h"
#include "select/select_effects.h"
#include "select/select_layout.h"
#include "select/select_steps.h"
#include "select/song_list.h"
#include "state/game_state.h"
#include "display/later_screens_wait.h"
#include "state/screens.h"

namespace {
constexpr double kFadeOutMs = 1000;
constexpr double kLeaveFrames = 70;
constexpr double kStartFrames = 100;
constexpr int kSpeedMin = 1, kSpeedMax = 16;

std::function<void()> title_screen_destination() {
    return [] { pf::world().goto_screen(rTitle); };
}

std::function<void()>& back_destination() {
    static std::function<void()> go = title_screen_destination();
    return go;
}

double w() { return pf::screen_w(); }
double h() { return pf::screen_h(); }

// A catalogue row as the song handed to the play, at the chosen chart's level. The game's own
// catalogue numbers its songs from 10000 on.
ChosenSong chosen_song(const catalogue::SongRow& row, double level) {
    return {static_cast<int>(row.song_id), row.song_name, row.song_artist, level, row.song_keyword, row.song_length};
}

void press_start(select_screen& s) {
    const catalogue::SongRow* row = s.selected();
    const select_layout::Area a = select_layout::start_press_area();
    if (!released_inside(a.left, a.top, a.right, a.bottom)) return;
    if (s.dif_switch != 1 || s.startflag != 0 || !row) return;
    GameState& g = gs();
    const double level = chart_level(*row, g.SONG_HARD);
    if (level <= 0) return;
    // A song whose files have not come cannot start; a press asks again after a failure.
    if (!pf::want_song(row->song_keyword).ready()) return;
    s.startflag = 1;
    pf::audio_set_gain(s.bgm_play, 0, kFadeOutMs);
    start_burst();
    g.chosen_song() = chosen_song(*row, level);
}

// Panel difficulty squares and the tabs of the bottom bar: a release inside chooses.
void difficulty_buttons(const select_screen& s) {
    GameState& g = gs();
    using namespace select_layout;
    for (int d = 0; d < 4; ++d) {
        const PanelPoint c = panel_button_centre(d, s.dif_x);
        if (released_inside(c.x - kPanelButtonHalf, c.y - kPanelButtonHalf, c.x + kPanelButtonHalf,
                            c.y + kPanelButtonHalf))
            g.SONG_HARD = d;
    }
    for (int i = 0; i < 4; ++i) {
        const double cx = tab_x(i);
        if (released_inside(cx - kTabHalfWidth, h() - kTabHeight, cx + kTabHalfWidth, h())) g.SONG_HARD = i;
    }
}

void speed_buttons(const select_screen& s) {
    if (!dmcr(0)) return;
    GameState& g = gs();
    if (select_layout::on_speed_button(0, s.dif_x, dmx(0), dmy(0)) && g.SPEED > kSpeedMin) g.SPEED -= 1;
    if (select_layout::on_speed_button(1, s.dif_x, dmx(0), dmy(0)) && g.SPEED < kSpeedMax) g.SPEED += 1;
}
}  // namespace

double select_rows_visible() { return h() / 120 - 2; }

PanelPoint panel_button_centre(int d, double dif_x) {
    // Easy and Normal above the middle line, Hard and Ultra below it.
    return {w() * (9 + d % 2) / 8 - dif_x, h() / 2 + (d < 2 ? -120 : 120)};
}

double chart_level(const catalogue::SongRow& row, double hard) {
    if (hard < 0 || hard > 3) return 0;
    return row.song_hard[static_cast<int>(hard)];
}

void select_screen::set_back_destination(std::function<void()> go) {
    back_destination() = go ? std::move(go) : title_screen_destination();
}

const catalogue::SongRow* select_screen::selected() const {
    if (select < 0 || select >= song_num) return nullptr;
    return &songs[static_cast<std::size_t>(select)];
}

void select_screen::on_create() {
    if (later_screens_wait::hold(rSelect)) return destroy();
    // The pictures come after this screen's files: asked for here should that fetch have failed.
    pf::want_pictures();
    songs = load_song_list();
    song_num = static_cast<double>(songs.size());
    images = load_select_images();
    pf::set_background(pf::image("select_back"), 0);
}

void select_screen::on_step() {
    const GameState& g = gs();
    ease_list(*this);
    press_start(*this);
    list_input(*this);
    start_waiting_preview(*this);
    hold_preview_while_away(*this);
    launch_frame_segments(timeline);
    if (timeline == 100) pf::world().create<select_button_back>(10000, h() - 60);
    dif_x -= (dif_x - (dif_switch == 1 ? select_layout::panel_open_x() : 0)) * 0.2;
    if (backflag != 0) count_leave();
    pf::set_background_alpha(std::min(flicker({0.5, 0.5, 0.5, 0.4, 0.4}), timeline / 100));
    difficulty_buttons(*this);
    speed_buttons(*this);
    for (int i = 0; i < 4; ++i) song_hard_y[i] -= (song_hard_y[i] - select_layout::tab_rest_y(i == g.SONG_HARD)) * 0.2;
    if (startflag != 0) count_start();
    info_timer += 1;
    timeline += 1;
}

void select_screen::count_leave() {
    backtimer += 1;
    if (backtimer == 1) pf::audio_set_gain(bgm_play, 0, kFadeOutMs);
    if (backtimer == kLeaveFrames) {
        release_preview();
        back_destination()();
    }
}

void select_screen::count_start() {
    starttimer += 1;
    if (starttimer == kStartFrames) {
        release_preview();
        pf::world().goto_screen(rGame);
    }
}

void select_screen::release_preview() {
    pf::audio_stop_all();
    pf::audio_destroy_stream(bgm);
    bgm = pf::kNone;
    bgm_play = pf::kNone;
}

void select_screen::on_destroy() { pf::audio_destroy_stream(bgm); }
