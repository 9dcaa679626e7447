// The play's timing on the result screen, in the free space right of the score ring and under
// the player panel: bars of 10 ms from −80 to +80 (early in cyan, late in magenta), the centre
// line, the median marked in white, the counts and the median as text, and the advice line.
// It fades in with the counts and labels once the cover has gone.
#include <algorithm>
#include <cmath>
#include <string>

#include "draw/helpers.h"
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
}  // namespace

double timing_left() { return pf::screen_w() - 24 - kTimingBins * kBinW; }

double timing_x(double error_ms) {
    return timing_left() + (std::clamp(error_ms, -80.0, 80.0) + 80) / 160 * kTimingBins * kBinW;
}

void draw_play_timing(const TimingSummary& s, double t) {
    const double a = std::clamp((t - 180) / 20, 0.0, 1.0);
    if (!s.shown || a <= 0) return;
    const GameState& g = gs();
    const int l = index(g.LANGUAGE);
    const double x0 = timing_left();
    const int most = std::max(1, *std::max_element(s.bins.begin(), s.bins.end()));

    const double right = x0 + kTimingBins * kBinW;
    pf::set_font(g.FONT_S);
    const std::string advice = s.advise ? timing_text::advice_line(s.advice_ms, g.LANGUAGE) : "";
    const double box_left = std::min(x0, right - pf::text_width(advice)) - 12;
    draw_rect_black(box_left, kTop - 8, right + 12 - box_left, 300, 0.55 * a);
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
        draw_text_light(right, kBase + 76, advice);
    }
    draw_leftup();
    pf::set_alpha(1);
}
