// Creation and the update order of the options screen. Each frame, after the open item's
// controls in the early update:
//   1 speed help        4 back button at frame 100   7 background flicker
//   2 list easing       5 panel counter              8 counter
//   3 list input        6 leave to the title
#include "options/option_screen.h"

#include <algorithm>

#include "draw/helpers.h"
#include "options/calibration_screen.h"
#include "options/option_button_back.h"
#include "options/option_steps.h"
#include "platform/draw.h"
#include "platform/haptics.h"
#include "platform/window.h"
#include "state/game_state.h"
#include "display/later_screens_wait.h"
#include "state/save_data.h"
#include "state/screens.h"

namespace {
constexpr double kLeaveFrames = 70;
constexpr double kButtonFrame = 100;
}  // namespace

void OptionTexts::build(double start_time, double all_time) {
    for (int l = 0; l < kOptionLanguages; ++l) {
        for (int i = 0; i < kOptionItems; ++i) read[l][i] = text_read_fixed[l][i];
        date[l] = text_date(start_time, l);
        playtime[l] = text_playtime(all_time, l);
    }
}

void OptionTexts::rebuild_speed_help(double speed) {
    for (int l = 0; l < kOptionLanguages; ++l) read[l][kSpeedHelpItem] = speed_help(speed, l);
}

double option_row_top(const option_screen& s, double i) { return 120 - s.list_y + 120 * i; }

int option_language() { return index(gs().LANGUAGE); }

void option_screen::on_create() {
    if (later_screens_wait::hold(rOption)) return destroy();
    GameState& g = gs();
    g.SPEED = std::max(1, g.SPEED);
    texts.build(g.START_TIME, g.ALL_TIME);
    texts.rebuild_speed_help(g.SPEED);
    rows = option_rows(pf::window_dense_drawing_choice(), pf::vibration_available());
    list_max = rows.count;
    pf::set_background(pf::image("option_back"), 0);
    // Back from the calibration: its panel stands open again, with the values it set.
    if (option_reopen_offset) select = 3;
    option_reopen_offset = false;
}

void option_screen::on_step_begin() {
    closed_this_frame = false;
    held_by_nickname = option_nickname_step(*this);
    if (!held_by_nickname) option_item_controls(*this);
}

void option_screen::on_step() {
    if (held_by_nickname) return;
    texts.rebuild_speed_help(gs().SPEED);
    ease_option_list(*this);
    if (select == -1 && backflag == 0 && !closed_this_frame) option_list_input(*this);
    if (timeline == kButtonFrame) pf::world().create<option_button_back>(10000, pf::screen_h() - 60);
    select_timeline = select != -1 ? select_timeline + 1 : 0;
    if (select == -1) reset_failed = false;
    if (backflag != 0) {
        backtimer += 1;
        if (backtimer == kLeaveFrames) {
            save_data();
            pf::world().goto_screen(rTitle);
        }
    }
    pf::set_background_alpha(std::min(flicker({0.5, 0.5, 0.5, 0.4, 0.4}), timeline / 100));
    timeline += 1;
}

void option_screen::on_draw_gui() {
    if (backtimer > 10) fade_overlay_black((backtimer - 10) / 60);
}
