// A touch on the timing box takes its advice into the offset, and a second one undoes it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/window.h"
#include "result/timing_text.h"
#include "result_fixture.h"

using pf::render::DrawCall;
using resulttest::screen;

namespace {
constexpr double W = 1920;

std::vector<double> presses(double error_ms, int n = 30) { return std::vector<double>(size_t(n), error_ms); }

// The result of a play of 30 notes with these press errors, `offset` as the play found it.
std::unique_ptr<pf::headless::Session> start_with(const std::vector<double>& errors, double offset,
                                                  Language language = Language::en,
                                                  pf::headless::Options options = {}) {
    resulttest::new_player();
    resulttest::set_play(30, 30);
    gs().LANGUAGE = language;
    gs().OFFSET_GB = offset;
    gs().HIT_TIMING = errors;
    return resulttest::start_result(options);
}

// The same, run until the timing box is shown in full.
std::unique_ptr<pf::headless::Session> result_with(const std::vector<double>& errors, double offset,
                                                   Language language = Language::en,
                                                   pf::headless::Options options = {}) {
    auto s = start_with(errors, offset, language, options);
    s->frame(205);
    return s;
}

std::string saved_text() {
    std::string bytes;
    pf::read_file(savedata_path(), bytes);
    return bytes;
}

double saved_offset() { return resulttest::saved().read_real("player", "offsetgb", NAN); }

bool drawn(const pf::headless::Session& s, const std::string& text) {
    for (const DrawCall& d : s.draws())
        if (d.kind == DrawCall::Kind::Text && d.text == text) return true;
    return false;
}

// The timing box as drawn: its dark ground.
result_rect drawn_box(const pf::headless::Session& s) {
    for (const DrawCall& d : s.draws())
        if (d.image == "fade_black" && std::abs(d.alpha - 0.55) < 1e-9)
            return {d.x, d.y, d.x + d.xscale, d.y + d.yscale};
    ADD_FAILURE() << "no timing box drawn";
    return {0, 0, 0, 0};
}

// A tap in the middle of the bars, well inside any box.
void tap_box(pf::headless::Session& s) {
    s.tap(0, W - 200, 400);
    s.frame();
}
}  // namespace

// The advice names the way and the amount; the touch moves OFFSET_GB just so, within the range
// the save file keeps, shows the new value and saves it; the next touch puts the old one back.
TEST(OffsetAdvice, ATouchAppliesTheAdviceAndTheNextUndoesIt) {
    struct Case {
        Language language;
        double before, error;
        std::string advice;
        double after;
        std::string applied;
    };
    const Case cases[] = {
        {Language::en, -10, 30, "Hits run late — move OFFSET by +30 ms", 20, "OFFSET set to +20 ms"},
        {Language::en, -10, -30, "Hits run early — move OFFSET by -30 ms", -40, "OFFSET set to -40 ms"},
        {Language::en, -20, 20.4, "Hits run late — move OFFSET by +20 ms", 0, "OFFSET set to 0 ms"},
        {Language::ja, 9990, 30, "遅れ気味 — OFFSETを+30 msずらしましょう", 10000, "OFFSETを+10000 msにしました"},
        {Language::zh, -9990, -30, "击打偏早 — 将OFFSET调整-30 ms", -10000, "OFFSET已設為 -10000 ms"},
        {Language::en, 10000, 30, "Hits run late — move OFFSET by +30 ms", 10000, "OFFSET set to +10000 ms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applied);
        const int l = index(c.language);
        auto s = result_with(presses(c.error), c.before, c.language);
        EXPECT_TRUE(drawn(*s, c.advice));
        EXPECT_TRUE(drawn(*s, timing_text::apply_hint[l]));
        for (int round = 0; round < 2; ++round) {
            tap_box(*s);
            EXPECT_EQ(gs().OFFSET_GB, c.after);
            EXPECT_EQ(saved_offset(), c.after);
            EXPECT_TRUE(drawn(*s, c.applied));
            EXPECT_TRUE(drawn(*s, timing_text::undo_hint[l]));
            EXPECT_FALSE(drawn(*s, c.advice));

            tap_box(*s);
            EXPECT_EQ(gs().OFFSET_GB, c.before);
            EXPECT_EQ(saved_offset(), c.before);
            EXPECT_TRUE(drawn(*s, c.advice));
            EXPECT_TRUE(drawn(*s, timing_text::apply_hint[l]));
        }
    }
}

// The buttons' rule: device 0 lifted inside the box as drawn, once the cover has gone and while
// no button has been chosen.
TEST(OffsetAdvice, OnlyAReleaseInsideTheShownBoxCounts) {
    auto s = result_with(presses(30), -10, Language::ja);
    const result_rect box = drawn_box(*s);
    EXPECT_LT(box.left, W - 24 - 16 * 22 - 12) << "the advice widens the box";
    const double y = (box.top + box.bottom) / 2;

    s->pointer_down(0, W - 200, 400);
    s->frame();
    s->pointer_up(0, box.left - 2, y);  // lifted outside
    s->frame();
    s->tap(1, W - 200, 400);
    s->frame();
    s->tap(0, box.left - 2, y);
    s->frame();
    s->tap(0, W - 200, box.bottom + 2);
    s->frame();
    EXPECT_EQ(gs().OFFSET_GB, -10);

    // Held inside, the box lightens; lifted inside its widened part, the advice is taken.
    s->pointer_down(0, box.left + 2, y);
    s->frame();
    int light = 0;
    for (const DrawCall& d : s->draws()) light += d.image == "fade_white" && d.x == box.left && d.y == box.top;
    EXPECT_EQ(light, 1);
    s->pointer_up(0, box.left + 2, y);
    s->frame();
    EXPECT_EQ(gs().OFFSET_GB, 20);

    // Under the cover the box is not there yet: frame 181 is the first to take a touch.
    s.reset();
    auto early = start_with(presses(30), -10);
    early->frame(180);
    tap_box(*early);
    EXPECT_EQ(gs().OFFSET_GB, -10);
    tap_box(*early);
    EXPECT_EQ(gs().OFFSET_GB, 20);

    // Once a button has been chosen the screen is leaving: the box takes no more touches.
    early.reset();
    auto leaving = result_with(presses(30), -10);
    leaving->tap(0, W - 300, 1080 - 120);
    leaving->frame();
    tap_box(*leaving);
    EXPECT_EQ(gs().OFFSET_GB, -10);
}

// Without advice, whether the box is shown or not, a touch changes nothing and saves nothing.
TEST(OffsetAdvice, ABoxWithoutAdviceIgnoresTouches) {
    std::vector<double> centred;
    for (int i = 0; i < 30; ++i) centred.push_back((i % 9) - 4);
    struct Case {
        std::vector<double> errors;
        bool autoplay;
    };
    const Case cases[] = {{centred, false}, {presses(10), false}, {presses(40, 19), false}, {presses(40), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errors.size());
        resulttest::new_player();
        resulttest::set_play(30, 30);
        gs().OFFSET_GB = -10;
        gs().AUTOPLAY = c.autoplay;
        gs().HIT_TIMING = c.errors;
        auto s = resulttest::start_result();
        s->frame(205);
        const std::string before = saved_text();
        for (const double x : {W - 360.0, W - 200.0, W - 40.0}) {
            for (const double y : {300.0, 400.0, 560.0}) {
                s->tap(0, x, y);
                s->frame();
            }
        }
        EXPECT_EQ(gs().OFFSET_GB, -10);
        EXPECT_EQ(saved_text(), before);
        EXPECT_FALSE(drawn(*s, timing_text::apply_hint[2]));
    }
}

// Every language's widest rows (the farthest advice, the farthest offset) fit the box, no wider
// than the advice row that sized the box before a touch, and the box keeps clear of the score
// ring and the buttons, on a wide screen and a taller one.
TEST(OffsetAdvice, TheRowsFitTheBoxClearOfTheRingAndTheButtons) {
    for (const int window_h : {1080, 1440}) {
        for (const Language language : {Language::ja, Language::zh, Language::en}) {
            SCOPED_TRACE(std::to_string(window_h) + " " + language_code(language));
            pf::headless::Options options;
            options.window_h = window_h;
            auto s = result_with(presses(-79), -9950, language, options);
            s->frame(40);  // the buttons come to rest
            const double w = pf::screen_w(), h = pf::screen_h();
            const result_rect before = drawn_box(*s);
            double advice_width = 0;
            for (int touch = 0; touch < 2; ++touch) {
                const result_rect box = drawn_box(*s);
                EXPECT_EQ(box.left, before.left) << "the box stays put under the finger";
                // The two rows under the counts, right-aligned to the bars' right end.
                std::vector<const DrawCall*> rows;
                for (const DrawCall& d : s->draws())
                    if (d.kind == DrawCall::Kind::Text && d.color == pf::kWhite && d.halign == pf::HAlign::Right &&
                        d.y > 540 && d.y < box.bottom)
                        rows.push_back(&d);
                ASSERT_EQ(rows.size(), 2u);
                for (const DrawCall* d : rows) {
                    pf::set_font(d->font);
                    const double width = pf::text_width(d->text);
                    EXPECT_GE(d->x - width, box.left + 10) << d->text;
                    EXPECT_LT(d->y + pf::text_height(d->text), box.bottom) << d->text;
                    if (touch == 0 && d == rows[0]) advice_width = width;
                    else EXPECT_LE(width, advice_width) << d->text;
                }
                // The nearest point of the box to the ring's centre lies outside its 500 radius.
                const double cx = w / 2, cy = h / 2;
                const double dx = box.left - cx, dy = std::max({box.top - cy, 0.0, cy - box.bottom});
                EXPECT_GT(std::hypot(dx, dy), 500) << box.left;
                EXPECT_LT(box.bottom, retry_button_rect(*screen(*s)).top);
                EXPECT_LT(box.right, w);
                tap_box(*s);
            }
        }
    }
}
