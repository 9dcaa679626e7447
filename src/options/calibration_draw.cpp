// The calibration screen's drawing. The listening step stands on a dark ground: its heading and
// help, the count-in, the tap count, and the strip of tap errors around 0 (its scale widens to
// hold every tap); the seeing step draws the play field itself with its controls above it.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "options/calibration_screen.h"
#include "options/calibration_text.h"
#include "options/click_track.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "play/field_renderer.h"
#include "state/game_state.h"

namespace {
constexpr pf::Rgb kEarly{64, 224, 255};
constexpr pf::Rgb kLate{255, 64, 192};
// Pixels from the strip's centre to either end of its scale; an error equal to the range lands
// exactly there.
constexpr double kStripHalf = 600;

double w() { return pf::screen_w(); }
double h() { return pf::screen_h(); }
double c() { return w() / 2; }
int lang() { return index(gs().LANGUAGE); }

// Alignment is left as the caller set it; alpha goes back to 1 so that a dimmed label does not dim
// what is drawn next.
void text_at(pf::FontId f, double x, double y, const std::string& t, double alpha = 1) {
    pf::set_font(f);
    pf::set_alpha(alpha);
    pf::set_color(pf::kWhite);
    draw_text_light(x, y, t);
    pf::set_alpha(1);
}

// A button image with its label; pressed while pointer 0 is held inside, dim while it cannot fire.
void button(const CalibrationButton& b, const char* label, bool live = true) {
    const bool held = held_inside(b.left, b.top, b.left + b.width, b.top + b.height);
    const double a = live ? 1 : 0.35;
    // The pressed frame needs both held and live, so a dimmed button does not react to a finger.
    pf::draw_image(pf::image(b.image), held && live ? 1 : 0, b.left, b.top, 1, 1, 0, pf::kWhite, a);
    draw_center();
    text_at(gs().FONT_L, b.left + b.width / 2, b.top + b.height / 2, label, a);
}

void top_bar(const calibration_screen& s) {
    draw_rect_black(0, 0, w(), 120, 1);
    // The line grows by 100 pixels a frame until it spans the window: a width of 1920 is covered
    // at timeline 20.
    draw_line_h(0, 120, std::min(w(), 100 * s.timeline), flicker({0.7, 0.7, 0.8, 0.8, 1}));
    draw_leftup();
    // One more character each frame, none up to timeline 10: at 15 the first five show.
    text_at(gs().FONT_M, 20, 20, reveal(calibration_text::title[lang()], s.timeline - 10));
}

// The strip of tap errors: ±range around its centre, a tick for each tap, the median marked.
void strip(const calibration_screen& s, double y, bool with_median) {
    const auto& errors = s.taps.errors();
    double widest = 0;
    for (double e : errors) widest = std::max(widest, std::abs(e));
    // Rounds the widest error plus a 20 ms margin up to a multiple of 50, and never goes below
    // 150, so the division in `at` has no zero. A widest error of 130 gives 150, one of 131 gives
    // 200.
    const double range = std::max(150.0, std::ceil((widest + 20) / 50) * 50);
    // Maps an error in ms to a screen x: with a range of 150, an error of -75 lies 300 pixels left
    // of the centre.
    const auto at = [&](double e) { return c() + e / range * kStripHalf; };
    draw_rect_black(c() - kStripHalf - 30, y - 60, 2 * kStripHalf + 60, 150, 0.6);
    draw_rect_white(c() - kStripHalf, y, 2 * kStripHalf, 2, 0.5);
    draw_rect_white(c() - 1, y - 34, 2, 70, 0.8);
    for (size_t i = 0; i < errors.size(); ++i) {
        // While listening, the newest tap stands taller and brighter so the player can find it;
        // with the median shown, all ticks look alike.
        const bool last = i + 1 == errors.size() && !with_median;
        const double hh = last ? 30 : 22;
        draw_rect_white(at(errors[i]) - 2, y - hh, 4, 2 * hh, last ? 1 : 0.8, errors[i] < 0 ? kEarly : kLate);
    }
    // Without taps there is no median to mark, so the marker is left out.
    if (with_median && !errors.empty()) draw_rect_white(at(s.verdict.median) - 3, y - 44, 6, 90, 1);
    // The scale labels hang below the strip from their top edge. This alignment stays set
    // afterwards, and button() sets its own.
    pf::set_halign(pf::HAlign::Center);
    pf::set_valign(pf::VAlign::Top);
    const pf::FontId f = gs().FONT_S;
    text_at(f, c() - kStripHalf, y + 44, signed_ms(-range));
    text_at(f, c(), y + 44, "0");
    text_at(f, c() + kStripHalf, y + 44, signed_ms(range));
}

void listen_ready(const calibration_screen& s) {
    const int l = lang();
    draw_center();
    text_at(gs().FONT_L, c(), 220, calibration_text::step_listen[l]);
    text_at(gs().FONT_M, c(), h() / 2 - 40, calibration_text::listen_help[l]);
    button(calibration_layout::back(), calibration_text::back[l]);
    // The same rectangle is tested for the release in buttons(), so the picture and the touch area
    // cannot drift apart.
    button(calibration_layout::slot(2), calibration_text::start[l]);
}

void listening(const calibration_screen& s) {
    using namespace click_track;
    const int l = lang();
    draw_center();
    text_at(gs().FONT_L, c(), 220, calibration_text::step_listen[l]);
    // The count-in shows 4, 3, 2, 1 from each counted click on; then the taps are counted.
    const double t = s.heard ? s.track_ms : 0;
    // The display switches half a period before the first click to be tapped, so a slightly early
    // tap already finds the tap count on screen.
    if (t < click_ms(kCountIn) - kPeriodMs / 2) {
        // Index of the latest click, counted from 0: with a count-in of 4, index 0 shows 4 and
        // index 3 shows 1. Before the first click it is negative and nothing is drawn.
        const int k = int(std::floor((t - kFirstMs) / kPeriodMs));
        if (k >= 0 && k < kCountIn) {
            pf::set_font(gs().FONT_L);
            pf::set_color(pf::kWhite);
            draw_text_ext_light(c(), h() / 2 - 80, std::to_string(kCountIn - k), 3, 3, 0);
        }
    } else {
        text_at(gs().FONT_M, c(), h() / 2 - 140, calibration_text::listen_now[l]);
        pf::set_font(gs().FONT_L);
        pf::set_color(pf::kWhite);
        draw_text_ext_light(c(), h() / 2 - 40,
                            std::to_string(s.taps.count()) + " / " + std::to_string(kCalibrationTaps), 1.5, 1.5, 0);
    }
    strip(s, h() / 2 + 140, false);
    button(calibration_layout::back(), calibration_text::back[l]);
}

void listen_done(const calibration_screen& s) {
    const int l = lang();
    const TapVerdict& v = s.verdict;
    draw_center();
    text_at(gs().FONT_L, c(), 220, calibration_text::step_listen[l]);
    // The median is rounded just as apply_listening() rounds it, so the number shown is the one
    // that gets stored.
    text_at(gs().FONT_L, c(), h() / 2 - 120,
            std::string(calibration_text::median[l]) + signed_ms(std::round(v.median)) + "    " +
                calibration_text::spread[l] + pf::number_text(std::round(v.spread)) + " ms");
    std::string note;
    // The first failed check wins, so too few taps hides the other complaints. A good result that
    // is not yet applied leaves the note empty.
    if (!v.enough) note = calibration_text::too_few[l];
    else if (v.too_wide) note = calibration_text::too_wide[l];
    else if (!v.lined_up) note = calibration_text::not_lined_up[l];
    else if (s.applied) note = std::string(calibration_text::applied[l]) + signed_ms(gs().OFFSET_GB);
    if (!note.empty()) text_at(gs().FONT_M, c(), h() / 2 - 40, note);
    strip(s, h() / 2 + 140, true);
    button(calibration_layout::back(), calibration_text::back[l]);
    button(calibration_layout::slot(0), calibration_text::retry[l]);
    // Matches the condition in buttons(): the button dims once the result is applied, until a new
    // listening run clears `applied`.
    button(calibration_layout::slot(1), calibration_text::apply[l], v.trusted() && !s.applied);
    button(calibration_layout::slot(2), calibration_text::next[l]);
}

void seeing(const calibration_screen& s) {
    const int l = lang();
    const GameState& g = gs();
    draw_rect_black(0, 120, w(), 300, 0.6);
    button(calibration_layout::see_button(0), calibration_text::back[l]);
    button(calibration_layout::see_button(1), "-");
    button(calibration_layout::see_button(2), "+");
    button(calibration_layout::see_button(3), calibration_text::done[l]);
    draw_center();
    text_at(g.FONT_L, c(), 200, std::string(calibration_text::visual[l]) + signed_ms(g.OFFSET_VISUAL));
    text_at(g.FONT_S, c(), 330, calibration_text::see_help[l]);
    // Only the horizontal alignment changes; the vertical middle from draw_center() still holds.
    pf::set_halign(pf::HAlign::Right);
    text_at(g.FONT_S, w() - 20, 60, "OFFSET " + signed_ms(g.OFFSET_GB));
}
}  // namespace

void calibration_screen::on_draw() {
    // The field needs the textures and 3D mode that begin() sets up before it raises field_ready.
    if (phase == Phase::Seeing && field_ready) {
        play::draw_field(field, tex, false);  // ends in 2D drawing
    } else {
        fade_screen_black(1);
    }
    // Drawn after the field or the black ground, which would otherwise cover it.
    top_bar(*this);
    switch (phase) {
        case Phase::ListenReady: listen_ready(*this); break;
        case Phase::Listening: listening(*this); break;
        case Phase::ListenDone: listen_done(*this); break;
        case Phase::Seeing: seeing(*this); break;
    }
    // The phases leave differing alignments behind, so both settings are put back for whatever
    // draws next.
    draw_leftup();
    pf::set_alpha(1);
}
