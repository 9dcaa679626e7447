// The play's timing on the result screen, in the free space right of the score ring and under
// the player panel: bars of 10 ms from −80 to +80 (early in cyan, late in magenta), the centre
// line, the median marked in white, the counts and the median as text, and with advice two more
// rows: the advice (or the offset it set) and what a touch on the box does. It fades in with the
// counts and labels once the cover has gone; a box that gives advice lightens while held.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw/helpers.h"
#include "input/pointer.h"
#include "platform/draw.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "result/result_screen.h"
#include "result/timing_text.h"
#include "state/game_state.h"

namespace {
constexpr double kBinW = 22;  // 16 bins: the box clears the ring and its percent sign
constexpr double kTop = 300;
constexpr double kBase = 470;       // the bars stand on this line
constexpr double kBarsHigh = 130;   // the fullest bin's height
constexpr pf::Rgb kEarly{64, 224, 255};
constexpr pf::Rgb kLate{255, 64, 192};
constexpr pf::Rgb kMedian{255, 255, 255};
constexpr double kRow = 36;       // the text rows under the bars
constexpr double kBoxHigh = 300;  // one row more with advice

// The advice rows: the advice or, once applied, the offset it set; then what a touch does.
std::string advice_row(const TimingSummary& s, const OffsetAdvice& o, Language language) {
    return o.applied ? timing_text::applied_line(gs().OFFSET_GB, language)
                     : timing_text::advice_line(s.advice_ms, language);
}
const char* touch_row(const OffsetAdvice& o, Language language) {
    return (o.applied ? timing_text::undo_hint : timing_text::apply_hint)[index(language)];
}
}  // namespace

double timing_left() { return pf::screen_w() - 24 - kTimingBins * kBinW; }

double timing_x(double error_ms) {
    return timing_left() + (std::clamp(error_ms, -80.0, 80.0) + 80) / 160 * kTimingBins * kBinW;
}

result_rect timing_box_rect(const TimingSummary& s, const OffsetAdvice& o) {
    const double right = timing_left() + kTimingBins * kBinW;
    double widest = 0;
    if (s.advise) {
        // As wide as the widest row either touch shows, so that the box stays put under the finger.
        const pf::FontId was = pf::font();
        pf::set_font(gs().FONT_S);
        const Language l = gs().LANGUAGE;
        OffsetAdvice state = o;
        for (const bool applied : {false, true}) {
            state.applied = applied;
            widest = std::max(widest, pf::text_width(applied ? timing_text::applied_line(o.after, l)
                                                             : timing_text::advice_line(s.advice_ms, l)));
            widest = std::max(widest, pf::text_width(touch_row(state, l)));
        }
        pf::set_font(was);
    }
    const double left = std::min(timing_left(), right - widest) - 12;
    return {left, kTop - 8, right + 12, kTop - 8 + kBoxHigh + (s.advise ? kRow : 0)};
}

void draw_play_timing(const TimingSummary& s, const OffsetAdvice& o, double t) {
    const double a = std::clamp((t - 180) / 20, 0.0, 1.0);
    if (!s.shown || a <= 0) return;
    const GameState& g = gs();
    const int l = index(g.LANGUAGE);
    const double x0 = timing_left();
    const int most = std::max(1, *std::max_element(s.bins.begin(), s.bins.end()));

    const double right = x0 + kTimingBins * kBinW;
    const result_rect box = timing_box_rect(s, o);
    draw_rect_black(box.left, box.top, box.right - box.left, box.bottom - box.top, 0.55 * a);
    if (o.offered && held_inside(box.left, box.top, box.right, box.bottom))
        draw_rect_white(box.left, box.top, box.right - box.left, box.bottom - box.top, 0.12 * a);
    for (int i = 0; i < kTimingBins; ++i) {
        const double hgt = kBarsHigh * s.bins[size_t(i)] / most;
        if (hgt > 0)
            draw_rect_white(x0 + i * kBinW + 2, kBase - hgt, kBinW - 4, hgt, 0.85 * a, i < kTimingBins / 2 ? kEarly : kLate);
    }
    draw_rect_white(x0, kBase, kTimingBins * kBinW, 2, 0.6 * a);
    draw_rect_white(timing_x(0) - 1, kBase - kBarsHigh - 10, 2, kBarsHigh + 18, 0.6 * a);
    draw_rect_white(timing_x(s.median) - 2, kBase - kBarsHigh - 14, 4, kBarsHigh + 24, a, kMedian);

    pf::set_font(g.FONT_S);
    pf::set_alpha(a);
    pf::set_color(pf::kWhite);
    draw_leftup();
    draw_text_light(x0, kTop, timing_text::heading[l]);
    pf::set_halign(pf::HAlign::Right);
    draw_text_light(x0 + kTimingBins * kBinW, kTop, timing_text::median[l] + signed_ms(std::round(s.median)));
    pf::set_halign(pf::HAlign::Left);
    draw_text_light(x0, kBase + 4, "-80");
    pf::set_halign(pf::HAlign::Center);
    draw_text_light(timing_x(0), kBase + 4, "0");
    pf::set_halign(pf::HAlign::Right);
    draw_text_light(x0 + kTimingBins * kBinW, kBase + 4, "+80");
    pf::set_halign(pf::HAlign::Left);
    draw_text_light_ext(x0, kBase + 40, std::string(timing_text::early[l]) + pf::number_text(s.early), pf::kWhite, kEarly);
    pf::set_halign(pf::HAlign::Right);
    draw_text_light_ext(x0 + kTimingBins * kBinW, kBase + 40, std::string(timing_text::late[l]) + pf::number_text(s.late),
                        pf::kWhite, kLate);
    if (s.advise) {
        pf::set_halign(pf::HAlign::Right);
        draw_text_light(right, kBase + 40 + kRow, advice_row(s, o, g.LANGUAGE));
        draw_text_light(right, kBase + 40 + 2 * kRow, touch_row(o, g.LANGUAGE));
    }
    draw_leftup();
    pf::set_alpha(1);
}
