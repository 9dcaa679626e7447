// The open item's panel: its buttons and texts fade in together, and the data reset button
// only shows itself as it comes alive.
#include <string>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "options/calibration_text.h"
#include "options/option_layout.h"
#include "options/option_steps.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "state/game_state.h"

namespace {
constexpr pf::Rgb kRed{255, 0, 0};

double c() { return pf::screen_w() / 2.0; }

// A button image from its rectangle's top-left corner; pressed while pointer 0 is held inside.
void draw_button(const OptionControl& b, double alpha) {
    const double left = c() + b.left;
    // The pressed frame is only for show. The action fires on release, in option_item_controls,
    // which tests the same rectangle.
    const int frame = held_inside(left, b.top, left + b.width, b.top + b.height) ? 1 : 0;
    pf::draw_image(pf::image(b.image), frame, left, b.top, 1, 1, 0, pf::kWhite, alpha);
}

void label(double dx, double y, const std::string& text) { draw_text_light(c() + dx, y, text); }

// The signs sit on the centres of the kMinusPlus buttons: -600 + 120 / 2 = -540 across and 360 +
// 120 / 2 = 420 down. These positions are written by hand, so moving a button in option_layout
// means moving its label here.
void draw_stepper(const std::string& value) {
    label(-540, 420, "-");
    label(0, 420, value);
    label(540, 420, "+");
}

void draw_player_data(const option_screen& s, int l) {
    const GameState& g = gs();
    label(0, 300, g.PLAYERNAME);
    const std::string times = std::string(" ") + text_times[l];
    // The order has to match the captions in text_archieve, which are paired with these values by
    // index. Date and play time were built when the screen was created, while the counts are read
    // now.
    const std::string values[6] = {s.texts.date[l],
                                   pf::number_text(g.PLAY_TIMES) + times,
                                   pf::number_text(g.CLEAR_TIMES) + times,
                                   pf::number_text(g.ALLCOMBO_TIMES) + times,
                                   pf::number_text(g.ALL_MISS) + times,
                                   s.texts.playtime[l]};
    for (int k = 0; k < 6; ++k) {
        const double y = 400 + 100 * k;
        label(-400, y, text_archieve[l][k]);
        label(400, y, values[k]);
    }
}

void draw_data_reset(const option_screen& s, int l) {
    const double t = s.select_timeline;
    pf::set_valign(pf::VAlign::Top);
    // The warning starts to appear after frame 50 and advances one step every five frames.
    draw_text_light_ext(c(), 300, reveal(text_reset[l], t / 5 - 10), pf::kWhite, kRed);
    // Zero at frame 300 and 1 at frame 330. It is negative before that, and data_reset ignores
    // releases up to the same constant, so the button starts to show just as it starts to answer.
    const double live = (t - option_layout::kDeleteLiveAfter) / 30;
    draw_button(option_layout::kDelete[0], live);
    // Undoes the top alignment set for the warning, so the caption is centred on the button at 640
    // + 120 / 2 = 700.
    draw_center();
    pf::set_alpha(live);
    draw_text_light_ext(c(), 700, text_reset_button[l], kRed, kRed);
}
}  // namespace

void draw_item_panel(const option_screen& s) {
    const GameState& g = gs();
    const int item = static_cast<int>(s.select);
    const int l = option_language();
    const double a = (s.select_timeline - 30) / 30;
    // Item 9's button is left to draw_data_reset, since it follows its own later fade instead of
    // a.
    if (item != 9)
        for (const OptionControl& b : item_controls(item)) draw_button(b, a);
    pf::set_font(g.FONT_L);
    pf::set_color(pf::kWhite);
    pf::set_alpha(a);
    draw_center();
    switch (item) {
        case 0:
        case 7:
            // Centres at -480, 0 and 480, matching kThree. The index k is also the value apply
            // stores. Languages are indexed by k, not l, so their names stay the same whatever
            // language is set.
            for (int k = 0; k < 3; ++k) label(480 * (k - 1), 420, item == 0 ? text_dif[l][k] : text_language[k]);
            break;
        case 1:
            label(0, 420, text_change[l]);
            label(0, 540, g.PLAYERNAME);
            break;
        case 2: draw_stepper(s.testing[2]); break;
        case 3:
            draw_stepper(s.testing[3]);
            label(810, 420, text_offset_reset[l]);
            label(0, 540, text_offset[l]);
            label(0, 680, calibration_text::open[l]);
            pf::set_font(g.FONT_M);
            label(0, 800, std::string(calibration_text::visual[l]) + pf::number_text(g.OFFSET_VISUAL) + "ms");
            // Back to the large font after the smaller visual offset line.
            pf::set_font(g.FONT_L);
            break;
        case 4:
        case kMusicVolumeItem:
        case kNoteVolumeItem:
        case kScreenVolumeItem: draw_stepper(s.testing[item]); break;
        case 5:
        case 6:
        case kHighResItem:
        case kNoteSoundsItem:
        case kVibrationItem:
            // Off is on the left and on is on the right, because apply reads control 1 as on.
            label(-240, 420, text_switch[l][0]);
            label(240, 420, text_switch[l][1]);
            break;
        case 8: draw_player_data(s, l); break;
        case 9: draw_data_reset(s, l); break;
        default: break;
    }
}
