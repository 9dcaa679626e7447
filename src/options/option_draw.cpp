// World and overlay drawing of the options screen, in the order the layers stack:
//   1 value column (texts only)   4 open item's panel    7 title
//   2 row lines                   5 top and bottom bars  8 clock
//   3 item labels and values      6 bar lines (additive)
// Every text is looked up when drawn, so a language change shows in the next drawing.
#include <algorithm>
#include <string>

#include "draw/helpers.h"
#include "options/option_screen.h"
#include "options/option_steps.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "state/game_state.h"

namespace {
double w() { return pf::screen_w(); }
double h() { return pf::screen_h(); }
double line_flicker() { return flicker({0.7, 0.7, 0.8, 0.8, 1}); }

void draw_row_lines(const option_screen& s) {
    pf::set_blend(pf::Blend::Normal);
    // One line more than there are rows, so the last row also gets a lower edge.
    for (int i = 0; i <= s.list_max; ++i) {
        const double y = option_row_top(s, i);
        if (y <= 0 || y >= h()) continue;
        // Row i starts at frame 20 + 2i and grows 100 pixels a frame: at timeline 30, row 3 has
        // (30 - 20 - 6) * 100 = 400 pixels. The clamp keeps rows that have not started at zero
        // length.
        const double length = std::clamp((s.timeline - 20 - 2 * i) * 100, 0.0, w());
        draw_line_h(0, y, length, line_flicker());
    }
}

void draw_items(const option_screen& s) {
    const int l = option_language();
    pf::set_font(gs().FONT_L);
    pf::set_color(pf::kWhite);
    pf::set_alpha(1);
    pf::set_valign(pf::VAlign::Middle);
    for (int i = 0; i < s.list_max; ++i) {
        const double y = option_row_top(s, i);
        // How far the row's texts are revealed: row 0 starts after frame 50 and each later row two
        // frames after the one above, which makes the list appear from the top down.
        const double n = s.timeline - 50 - 2 * i;
        if (y <= 0 || y >= h() - 120 || n <= 0) continue;
        // Labels and values are stored by item number, not by row. The two differ once the
        // volumes, vibration and high resolution rows begin, so the lookup has to go through rows.
        const int item = s.rows.item[i];
        pf::set_halign(pf::HAlign::Left);
        draw_text_light(100, y + 60, reveal(std::string("■ ") + text_list[l][item], n));
        // Items 1, 8 and 9 get no text in fill_value_column, so their rows show only a label.
        if (s.testing[item].empty()) continue;
        pf::set_halign(pf::HAlign::Center);
        draw_text_light(w() * 3 / 4, y + 60, reveal(s.testing[item], n));
    }
}

void draw_open_item(const option_screen& s) {
    if (s.select == -1) return;
    const double t = s.select_timeline;
    pf::set_blend(pf::Blend::Normal);
    // Covers from y = 240 down to the bottom bar, fading in over frames 10 to 30. The strip from
    // 120 to 240 stays clear because ease_option_list brings the opened row to exactly that place.
    draw_rect_black(0, 240, w(), h() - 360, (t - 10) / 20);
    draw_item_panel(s);
    pf::set_font(gs().FONT_S);
    pf::set_alpha(1);
    pf::set_color(pf::kWhite);
    pf::set_halign(pf::HAlign::Left);
    pf::set_valign(pf::VAlign::Bottom);
    const int item = static_cast<int>(s.select);
    // A failed deletion replaces the help line until the item is closed, when on_step clears the
    // flag.
    if (s.reset_failed) {
        draw_text_light_ext(20, h() - 140, std::string("■ ") + text_reset_failed[option_language()], pf::kWhite,
                            pf::Rgb{255, 0, 0});
        return;
    }
    draw_text_light(20, h() - 140, reveal("■ " + s.texts.read[option_language()][item], t - 100));
}

// The bars grow in from the sides, 100 pixels a frame, with a glowing line on their inner edges.
void draw_bars(const option_screen& s) {
    const double bar = std::min(s.timeline * 100, w());
    pf::set_alpha(1);
    pf::set_blend(pf::Blend::Normal);
    draw_rect_black(0, 0, bar, 120, 1);
    draw_rect_black(w() - bar, h() - 120, bar, 120, 1);
    pf::set_blend(pf::Blend::Add);
    draw_line_h(0, 120, bar, line_flicker());
    draw_line_h(w() - bar, h() - 120, bar, line_flicker());
    // draw_title_and_clock sets no blend mode of its own, so without this its texts would be drawn
    // additively.
    pf::set_blend(pf::Blend::Normal);
}

void draw_title_and_clock(const option_screen& s) {
    pf::set_font(gs().FONT_M);
    pf::set_color(pf::kWhite);
    draw_leftup();
    draw_text_light(20, 20, reveal(text_title[option_language()], s.timeline - 100));
    if (s.timeline > 100) {
        pf::set_halign(pf::HAlign::Right);
        pf::set_valign(pf::VAlign::Middle);
        draw_text_light(w() - 20, 60, clock_text());
    }
}
}  // namespace

// Refills the texts from the game state at each drawing. It has to run before the layers: the rows
// and the open item's steppers both read testing, so a value changed in the panel shows in both at
// once.
void fill_value_column(option_screen& s) {
    const GameState& g = gs();
    const int l = option_language();
    s.testing[0] = text_dif[l][table_row(g.GAME_DIF, 3)];
    s.testing[2] = "SPEED " + pf::number_text(g.SPEED) + "x";
    s.testing[3] = "OFFSET " + pf::number_text(g.OFFSET_GB) + "ms";
    s.testing[4] = text_railnum[l][table_row(g.RAIL_NUMBER, 5)];
    s.testing[5] = text_switch[l][table_row(g.AUTO_RESET, 2)];
    s.testing[6] = text_switch[l][table_row(g.AUTOPLAY, 2)];
    s.testing[7] = text_language[l];
    s.testing[kHighResItem] = text_switch[l][g.HIGH_RES ? 1 : 0];
    s.testing[kMusicVolumeItem] = "MUSIC " + pf::number_text(g.VOLUME_MUSIC) + "%";
    s.testing[kNoteSoundsItem] = text_switch[l][g.NOTE_SOUNDS ? 1 : 0];
    s.testing[kNoteVolumeItem] = "NOTES " + pf::number_text(g.VOLUME_NOTES) + "%";
    s.testing[kVibrationItem] = text_switch[l][g.VIBRATION ? 1 : 0];
    s.testing[kScreenVolumeItem] = "SCREENS " + pf::number_text(g.VOLUME_SCREENS) + "%";
}

void option_screen::on_draw() {
    fill_value_column(*this);
    draw_row_lines(*this);
    draw_items(*this);
    draw_open_item(*this);
    draw_bars(*this);
    draw_title_and_clock(*this);
    draw_leftup();
    pf::set_blend(pf::Blend::Normal);
}
