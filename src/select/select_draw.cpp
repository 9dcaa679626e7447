// World and overlay drawing of the song select screen, in the order the layers stack:
//   1 row lines and rows (additive)      7 start button
//   2 panel dimming                      8 middle border line (additive)
//   3 selected row highlight (additive)  9 top and bottom bars
//   4 picture and facts column          10 border and bar lines (additive)
//   5 speed controls                    11 top bar texts (additive)
//   6 panel difficulty buttons (add.)   12 tabs (additive)
// Everything that slides is drawn at its resting x minus dif_x.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/content.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "select/select_draw.h"
#include "select/select_layout.h"
#include "select/select_screen.h"
#include "state/fetch_text.h"
#include "state/game_state.h"
#include "state/level.h"

namespace {
constexpr pf::Rgb kSelectedTint{128, 0, 128};

double w() { return pf::screen_w(); }
double h() { return pf::screen_h(); }
double row_top(const select_screen& s, double i) { return select_layout::row_top(s.list_y, i); }
double line_flicker() { return flicker({0.7, 0.7, 0.8, 0.8, 1}); }

// A song whose files are on their way, or could not be fetched, says so at the right of its
// row; the way there also runs as a line along the row's foot.
void draw_fetch(const catalogue::SongRow& row, double y, double dx) {
    const pf::Content c = pf::song_content(row.song_keyword);
    const std::string line = fetch_line(c, gs().LANGUAGE, 1);
    // An empty line means there is nothing to report for this song, so the progress line is
    // skipped too.
    if (line.empty()) return;
    pf::set_font(gs().FONT_S);
    pf::set_halign(pf::HAlign::Right);
    draw_text_light(w() - 24 - dx, y + 76, line);
    // Left alignment has to come back here: draw_rows sets it once before its loop, and the next
    // row's name and artist rely on it.
    pf::set_halign(pf::HAlign::Left);
    // The line's full length is the row's width, 5/8 of the screen: at 1920 wide and fraction 0.5
    // it runs 600 of 1200 pixels.
    if (c.state == pf::Content::State::fetching) draw_line_h(w() * 3 / 8 - dx, y + 116, c.fraction * w() * 5 / 8);
}

void draw_rows(const select_screen& s, const SelectImages& img) {
    const double dx = s.dif_x;
    pf::set_blend(pf::Blend::Add);
    for (int i = 0; i <= s.song_num; ++i) {
        const double y = row_top(s, i);
        if (y <= 0 || y >= h()) continue;
        const double length = std::max(std::min((s.timeline - 20 - 2 * i) * 100, w() * 5 / 8), 0.0);
        draw_line_h(w() * 3 / 8 - dx, y, length, line_flicker());
    }
    const double hard = gs().SONG_HARD;
    draw_leftup();
    pf::set_color(pf::kWhite);
    for (int i = 0; i < s.song_num; ++i) {
        const double y = row_top(s, i);
        // A row's texts begin 30 frames after its line does, and n is also the count handed to
        // reveal.
        const double n = s.timeline - 50 - 2 * i;
        // A row whose top lies in the lowest 120 pixels would be hidden by the bottom bar, which
        // is drawn later and is opaque, so it is left out whole.
        if (y <= 0 || y >= h() - 120 || n <= 0) continue;
        const catalogue::SongRow& row = s.songs[i];
        // The chart level is itself the frame number. Rows use the digits of index 3 whatever
        // difficulty is chosen, while the panel buttons take a set per difficulty.
        pf::draw_image(img.number[3], chart_level(row, hard), w() * 3 / 8 + 50 - dx, y + 60, 0.8, 0.8, 0, pf::kWhite,
                       flicker({0.8, 0.8, 0.8, 0.7, 0.7}));
        pf::set_font(gs().FONT_L);
        draw_text_light(w() * 3 / 8 + 166 - dx, y + 10, reveal("■ " + row.song_name, n));
        pf::set_font(gs().FONT_M);
        draw_text_light(w() * 3 / 8 + 176 - dx, y + 70, reveal("    " + row.song_artist, n));
        draw_fetch(row, y, dx);
    }
}

void draw_dimming_and_highlight(const select_screen& s, const SelectImages& img) {
    const double dx = s.dif_x;
    pf::set_blend(pf::Blend::Normal);
    // The dimming follows the slide: 0 at rest, 0.5 when dx is 3/16 of the width, and 1 at 3/8.
    const double dim = dx / (w() * 3 / 8);
    // The two rectangles leave a band open around the middle, where ease_list aims the selected
    // row while the panel is open. At 1080 high they cover 1 to 479 and 601 to 1079, which leaves
    // room for a 120 pixel row from 480 to 600.
    draw_rect_black(w() * 3 / 8 - dx + 1, 1, w() * 5 / 8 - 2, h() / 2 - 62, dim);
    draw_rect_black(w() * 3 / 8 - dx + 1, h() / 2 + 61, w() * 5 / 8 - 2, h() / 2 - 62, dim);
    if (!s.selected()) return;
    const double y = row_top(s, s.select);
    if (y <= 0 || y >= h() - 120) return;
    pf::set_blend(pf::Blend::Add);
    draw_rect_white(w() * 3 / 8 - dx, y, w() * 5 / 8, 120, flicker({0.7, 0.7, 0.6, 0.6, 0.6}), kSelectedTint);
    draw_sprite_hahaha(img.shine, s.timeline / 6, w() * 3 / 8 - dx, y);
}

void draw_facts(const select_screen& s, const SelectImages& img) {
    const catalogue::SongRow* row = s.selected();
    if (!row) return;
    const double dx = s.dif_x;
    pf::set_blend(pf::Blend::Normal);
    // select_row sets info_timer back to 0, so each new selection flickers the picture for 20
    // counts and types the facts out again.
    const double alpha = s.info_timer < 20 ? flicker({0.5, 0.5, 0.7, 0.7, 0.8}) : 0.8;
    // The pictures come after the rest of the screen's files: until they are here the frame
    // stands empty, as it does where the pictures' file is missing (and the image is not read
    // before its file is here, which would leave it blank for the run).
    if (pf::pictures_content().ready()) pf::draw_image(img.songimage, s.select, 210 - dx, 250, 1, 1, 0, pf::kWhite, alpha);
    const double hard = gs().SONG_HARD;
    // The range check guards the array index: a SONG_HARD outside 0 to 3 shows a best score of 0.
    const double best = hard >= 0 && hard <= 3 ? row->song_hiscore[static_cast<int>(hard)] : 0;
    // The length is split into whole minutes and the remaining seconds: 125 becomes 2 and 5.
    const std::string lines[5] = {
        "■ " + row->song_name,
        "■ " + row->song_artist,
        "■ BPM : " + row->song_bpm,
        "■ Time : " + pf::number_text(std::trunc(row->song_length / 60)) + " m " +
            pf::number_text(std::fmod(row->song_length, 60)) + " s",
        "■ Best Score : " + pf::number_text(best) + " %",
    };
    pf::set_font(gs().FONT_M);
    pf::set_color(pf::kWhite);
    draw_leftup();
    for (int k = 0; k < 5; ++k) {
        // The offset of 5k staggers the five lines, so that they start one after another.
        const double n = reveal_per_two_frames(s.info_timer, 5 * k);
        if (n > 0) draw_text_light(186 - dx, 600 + 50 * k, reveal(lines[k], n));
    }
}

void draw_speed(const select_screen& s, const SelectImages& img) {
    const double dx = s.dif_x;
    pf::set_blend(pf::Blend::Normal);
    using namespace select_layout;
    pf::draw_image(img.speed, 0, speed_label_x(dx), kSpeedY);
    pf::draw_image(img.number[3], gs().SPEED, speed_number_x(dx), kSpeedY);
    // Frames 0 and 1 are the minus and plus faces, 2 and 3 their bases; a pressed face sinks.
    for (int k = 0; k < 2; ++k) {
        const double x = speed_button_x(k, dx);
        const bool pressed = dmc(0) && on_speed_button(k, dx, dmx(0), dmy(0));
        pf::draw_image(img.speed_pm, 2 + k, x, kSpeedY + 4);
        // The face goes over its base, so the base must be drawn first. A press moves the face
        // down 8 pixels, onto the base's own y.
        pf::draw_image(img.speed_pm, k, x, pressed ? kSpeedY + 4 : kSpeedY - 4);
    }
}

void draw_panel_buttons(const select_screen& s, const SelectImages& img) {
    const catalogue::SongRow* row = s.selected();
    if (!row) return;
    pf::set_blend(pf::Blend::Add);
    for (int d = 0; d < 4; ++d) {
        const auto [cx, cy] = panel_button_centre(d, s.dif_x);
        constexpr double r = select_layout::kPanelButtonHalf;
        // The light square goes under the digits and labels, so they stay readable while the
        // button is held.
        if (held_inside(cx - r, cy - r, cx + r, cy + r)) draw_rect_white(cx - r, cy - r, 2 * r, 2 * r, 0.5);
        pf::draw_image(img.number[d], row->song_hard[d], cx, cy + 30);
        pf::draw_image(img.dif, d, cx, cy);
        pf::draw_image(img.dif_title, d, cx, cy - 50);
        if (d == gs().SONG_HARD) pf::draw_image(img.waku[d], std::trunc(s.timeline / 4), cx, cy);
    }
}

void draw_start(const select_screen& s, const SelectImages& img) {
    const catalogue::SongRow* row = s.selected();
    if (!row || s.startflag != 0) return;
    const double x = select_layout::start_x(s.dif_x), y = select_layout::start_y();
    const select_layout::Area held = select_layout::start_held_area(s.dif_x);
    pf::set_blend(pf::Blend::Normal);
    // This test comes before the held one, so a song without a chart at this difficulty, or whose
    // files are not ready, keeps frame 0 even under a finger.
    if (chart_level(*row, gs().SONG_HARD) <= 0 || !pf::song_content(row->song_keyword).ready())
        pf::draw_image(img.start, 0, x, y);
    else if (held_inside(held.left, held.top, held.right, held.bottom))
        pf::draw_image(img.start, 2, x, y);
    else
        pf::draw_image(img.start, 1, x, y, 1, 1, 0, pf::kWhite, flicker({0.7, 0.7, 0.8, 0.8, 0.8}));
}

// The borders grow up from the bottom edge and the bars in from the sides, 100 pixels a frame.
void draw_frame(const select_screen& s) {
    const double dx = s.dif_x;
    const double rise = std::min(s.timeline * 100, h());
    const double bar = std::min(s.timeline * 100, w());
    pf::set_blend(pf::Blend::Add);
    // This line is drawn before the bars, whose opaque black covers its two ends; the borders
    // below come after the bars and run across them.
    draw_line_v(w() * 3 / 8 + 100 - dx, h() - rise, rise, line_flicker());
    pf::set_blend(pf::Blend::Normal);
    draw_rect_black(0, 0, bar, 120, 1);
    // The bottom bar grows in from the right edge, the top one from the left. At 1920 wide both
    // are complete at frame 20.
    draw_rect_black(w() - bar, h() - 120, bar, 120, 1);
    pf::set_blend(pf::Blend::Add);
    // The fourth border waits beyond the right edge until the slide brings it in. At 1920 wide the
    // lines stand at 0, 720, 1920 and 2640 at rest, and at -720, 0, 1200 and 1920 once dif_x is
    // 720.
    for (const double x : {-dx, w() * 3 / 8 - dx, w() - dx, w() * 11 / 8 - dx})
        draw_line_v(x, h() - rise, rise, line_flicker());
    draw_line_h(0, 120, bar, line_flicker());
    draw_line_h(w() - bar, h() - 120, bar, line_flicker());
}

void draw_top_bar(const select_screen& s) {
    const GameState& g = gs();
    pf::set_blend(pf::Blend::Add);
    pf::set_font(g.FONT_S);
    pf::set_color(pf::kWhite);
    draw_leftup();
    draw_text_light(20, 20, reveal(player_header_line(g.PLAYERNAME, g.PLAYEREXP), s.timeline - 100));
    const std::string settings = "■ SPEED : " + pf::number_text(g.SPEED) + "  ■ AUTOPLAY : " +
                                 s.switch_text[g.AUTOPLAY ? 1 : 0];
    draw_text_light(20, 60, reveal(settings, s.timeline - 120));
    // The clock is not typed out like the texts on the left; it appears whole after frame 100.
    if (s.timeline > 100) {
        pf::set_halign(pf::HAlign::Right);
        draw_text_light(w() - 20, 20, clock_text());
        pf::set_halign(pf::HAlign::Left);
    }
}

void draw_tabs(const select_screen& s, const SelectImages& img) {
    pf::set_blend(pf::Blend::Add);
    for (int i = 0; i < 4; ++i) {
        // No dif_x here: the tabs keep their x while the panel slides, and only song_hard_y moves
        // them.
        const double x = select_layout::tab_x(i);
        pf::draw_image(img.dif_button, i, x, s.song_hard_y[i]);
        pf::draw_image(img.dif_title, i, x, s.song_hard_y[i]);
    }
}
}  // namespace

SelectImages load_select_images() {
    SelectImages img;
    img.songimage = pf::image("songimage");
    // The order must match the difficulty numbers of SONG_HARD, which index number and waku when
    // the screen is drawn.
    const char* kinds[4] = {"easy", "normal", "hard", "ultra"};
    for (int d = 0; d < 4; ++d) {
        img.number[d] = pf::image(std::string("select_number_") + kinds[d]);
        img.waku[d] = pf::image(std::string("select_waku_") + kinds[d]);
    }
    img.dif = pf::image("select_dif");
    img.dif_title = pf::image("select_dif_title");
    img.dif_button = pf::image("select_dif_button");
    img.speed = pf::image("select_speed");
    img.speed_pm = pf::image("select_speed_pm");
    img.start = pf::image("select_start");
    img.shine = pf::image("select_shine");
    return img;
}

// The order of the calls is the layering: the dimming must follow the rows to darken them, and the
// highlight must follow the dimming to stay bright. Each helper sets its own blend mode before it
// draws, so none depends on what the previous one left.
void select_screen::on_draw() {
    draw_rows(*this, images);
    draw_dimming_and_highlight(*this, images);
    draw_facts(*this, images);
    draw_speed(*this, images);
    draw_panel_buttons(*this, images);
    draw_start(*this, images);
    draw_frame(*this);
    draw_top_bar(*this);
    draw_tabs(*this, images);
    // The tabs leave additive blending on, which would otherwise carry over to whatever is drawn
    // next.
    pf::set_blend(pf::Blend::Normal);
}

void select_screen::on_draw_gui() {
    // Both fades hold off for 10 counts. Leaving is half black at backtimer 40 and full at 70;
    // starting is slower, half at starttimer 50 and full at 90.
    if (backtimer > 10) fade_overlay_black((backtimer - 10) / 60);
    if (starttimer > 10) fade_overlay_black((starttimer - 10) / 80);
}
