// The calibration screen on the headless backend: the listening step with a listener whose
// sound path adds latency the game cannot see, and the seeing step's visual correction. The
// taps are scripted at the times the clicks are heard, with a human-like scatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "options/calibration_screen.h"
#include "options/calibration_taps.h"
#include "options/calibration_text.h"
#include "options/click_track.h"
#include "options_fixture.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "state/save_data.h"

namespace {

using Phase = calibration_screen::Phase;

// Fifteen ms of scatter as the quantiles of a normal spread, in a shuffled order, with three of
// its tails replaced by outliers (a tap far too early, two far too late): their median is 0.
std::vector<double> human_scatter() {
    std::vector<double> e = {-30.55, -23.01, -18.87, -15.82, -13.31, -11.12, -9.15, -7.33, -5.61, -3.96, -2.36, -0.78,
                             0.78,   2.36,   3.96,   5.61,   7.33,   9.15,   11.12, 13.31, 15.82, 18.87, 23.01, 30.55};
    e.front() = -110;
    e[22] = 95;
    e.back() = 130;
    std::vector<double> shuffled;
    for (size_t i = 0; i < e.size(); ++i) shuffled.push_back(e[(i * 7) % e.size()]);
    return shuffled;
}

std::unique_ptr<pf::headless::Session> start_calibration() {
    pf::GameSetup setup;
    setup.install = [](pf::World& w) {
        w.register_screen(rInit, [](pf::World& world) { world.create<optionstest::ScreenMark>(rInit); });
        w.register_screen(rOption, [](pf::World& world) { world.create<option_screen>(); });
        w.register_screen(rCalibrate, [](pf::World& world) { world.create<calibration_screen>(); });
    };
    setup.first_screen = rInit;
    pf::headless::Options options;
    options.load_fonts = false;
    auto s = std::make_unique<pf::headless::Session>(setup, options);
    s->start();
    s->world().goto_screen(rOption);
    s->frame();
    optionstest::open_item(*s, 3);
    s->frame(60);
    optionstest::press_release(*s, 960, 680);  // the panel's calibration button
    s->frame();
    return s;
}

calibration_screen* calibration(pf::headless::Session& s) { return s.world().first<calibration_screen>(); }

void press_button(pf::headless::Session& s, const CalibrationButton& b) {
    optionstest::press_release(s, b.left + b.width / 2, b.top + b.height / 2);
}

// Plays the listening step: each click from `first` on (the first after the count-in unless
// said) is tapped where it is heard, plus the scatter; the taps come from fingers 1 to 3
// anywhere on the screen.
void listen(pf::headless::Session& s, const std::vector<double>& scatter, int first = click_track::kCountIn) {
    press_button(s, calibration_layout::slot(2));
    ASSERT_EQ(calibration(s)->phase, Phase::Listening);
    int next = first;
    for (int frame = 0; frame < 60 * 60 && calibration(s) && calibration(s)->phase == Phase::Listening; ++frame) {
        const double heard = s.heard_ms(calibration(s)->click_play);
        // Scheduled a little ahead, so that an early tap can still lie in the future.
        while (heard > 0 && next - first < int(scatter.size()) && click_track::click_ms(next) - heard < 300) {
            const double at = s.now_ms() + click_track::click_ms(next) - heard + scatter[size_t(next - first)];
            const int finger = 1 + next % 3;
            const double x = 200 + 137.0 * next, y = 300 + 50.0 * (next % 9);
            s.pointer_down_at(at, finger, std::fmod(x, 1800), y);
            s.pointer_up_at(at + 60, finger, std::fmod(x, 1800), y);
            ++next;
        }
        s.frame();
    }
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Calibration, ListeningSetsTheOffsetToALatencyTheGameCannotSee) {
    struct Case {
        double latency;
        int first;  // the first click tapped: a player may let one or two go by
    };
    const int k = click_track::kCountIn;
    for (const Case& t : {Case{0, k}, Case{40, k + 1}, Case{150, k}, Case{650, k + 1}, Case{650, k + 2}}) {
        const double latency = t.latency;
        SCOPED_TRACE(testing::Message() << latency << " ms, from click " << t.first);
        reset_game_state();
        gs().OFFSET_GB = -10;
        auto s = start_calibration();
        ASSERT_NE(calibration(*s), nullptr) << "the options panel leads to the calibration";
        s->set_unreported_latency(latency);
        listen(*s, human_scatter(), t.first);
        calibration_screen* c = calibration(*s);
        ASSERT_EQ(c->phase, Phase::ListenDone);
        EXPECT_EQ(c->verdict.taps, kCalibrationTaps);
        EXPECT_TRUE(c->verdict.trusted());
        EXPECT_NEAR(c->verdict.spread, 20, 6);
        EXPECT_EQ(gs().OFFSET_GB, -10) << "nothing changes before Apply";
        press_button(*s, calibration_layout::slot(1));
        EXPECT_NEAR(gs().OFFSET_GB, latency, 3);
        EXPECT_NE(file_text(savedata_path()).find("offsetgb=" + pf::number_text(gs().OFFSET_GB) + "\n"), std::string::npos)
            << "Apply saves";
        if (latency == 650 && t.first == k + 1) {
            // Another round after an Apply may be applied too.
            press_button(*s, calibration_layout::slot(0));
            s->set_unreported_latency(latency + 30);
            listen(*s, human_scatter());
            press_button(*s, calibration_layout::slot(1));
            EXPECT_NEAR(gs().OFFSET_GB, latency + 30, 3) << "a second round";
        }
        press_button(*s, calibration_layout::back());
        s->frame();
        ASSERT_NE(optionstest::screen(*s), nullptr);
        EXPECT_EQ(optionstest::screen(*s)->select, 3) << "back on the options screen, its offset panel open";
    }
}

TEST(Calibration, TapsTooScatteredOrTooFewAreNotApplied) {
    reset_game_state();
    gs().OFFSET_GB = 20;
    auto s = start_calibration();
    std::vector<double> wild;
    for (int i = 0; i < 24; ++i) wild.push_back((i % 2 ? 1 : -1) * (20.0 + 7 * (i % 8)));
    listen(*s, wild);
    calibration_screen* c = calibration(*s);
    ASSERT_EQ(c->phase, Phase::ListenDone);
    EXPECT_TRUE(c->verdict.too_wide);
    press_button(*s, calibration_layout::slot(1));
    EXPECT_EQ(gs().OFFSET_GB, 20);

    // Try again, and tap only ten clicks: the track runs out.
    press_button(*s, calibration_layout::slot(0));
    listen(*s, std::vector<double>(10, 5.0));
    for (int n = 0; n < 60 * 60 && calibration(*s)->phase == Phase::Listening; ++n) s->frame();
    ASSERT_EQ(calibration(*s)->phase, Phase::ListenDone);
    EXPECT_FALSE(calibration(*s)->verdict.enough);
    press_button(*s, calibration_layout::slot(1));
    EXPECT_EQ(gs().OFFSET_GB, 20);
}

// A sound path later than the match reaches puts every tap just before the click after its own:
// the taps do not line up, the screen says so, and Apply stores nothing.
TEST(Calibration, TapsThatDoNotLineUpAreNotApplied) {
    reset_game_state();
    gs().OFFSET_GB = 30;
    auto s = start_calibration();
    s->set_unreported_latency(click_track::kPeriodMs - 130);
    std::vector<double> jitter;
    for (int i = 0; i < kCalibrationTaps; ++i) jitter.push_back(((i * 7) % 9 - 4) * 3.0);
    listen(*s, jitter);
    calibration_screen* c = calibration(*s);
    ASSERT_EQ(c->phase, Phase::ListenDone);
    EXPECT_TRUE(c->verdict.enough);
    EXPECT_FALSE(c->verdict.too_wide);
    EXPECT_FALSE(c->verdict.lined_up) << "median " << c->verdict.median;
    s->frame();
    bool said = false, apply_dim = false;
    const CalibrationButton apply = calibration_layout::slot(1);
    for (const auto& d : s->draws()) {
        said |= d.text == calibration_text::not_lined_up[index(gs().LANGUAGE)];
        apply_dim |= d.image == apply.image && d.x == apply.left && d.y == apply.top && d.alpha < 0.5;
    }
    EXPECT_TRUE(said) << "the screen says the taps did not line up";
    EXPECT_TRUE(apply_dim) << "APPLY is dim";
    const std::string before = file_text(savedata_path());
    press_button(*s, apply);
    EXPECT_EQ(gs().OFFSET_GB, 30);
    EXPECT_EQ(file_text(savedata_path()), before) << "nothing is stored";
}

TEST(Calibration, SeeingMovesOnlyWhereTheNotesAreDrawnAndDoneSavesIt) {
    reset_game_state();
    gs().OFFSET_GB = 0;
    gs().OFFSET_VISUAL = 0;
    auto s = start_calibration();
    listen(*s, std::vector<double>(24, 0.0));
    press_button(*s, calibration_layout::slot(2));
    calibration_screen* c = calibration(*s);
    ASSERT_EQ(c->phase, Phase::Seeing);
    s->frame(60);
    auto heads = [&] {
        std::vector<pf::render::DrawCall> out;
        for (const auto& d : s->draws())
            if (d.image == "game_onpu") out.push_back(d);
        return out;
    };
    ASSERT_FALSE(heads().empty()) << "notes fly on the play field";
    for (int i = 0; i < 3; ++i) press_button(*s, calibration_layout::see_button(2));
    press_button(*s, calibration_layout::see_button(1));
    EXPECT_EQ(gs().OFFSET_VISUAL, 10);
    // The next note is drawn 10 ms further along than the clock alone would put it.
    const chart::onpu& next = c->field.onpu[size_t(c->field.shindo)];
    double nearest = 1e9;
    for (const auto& d : heads()) {
        double z = 0;
        for (const auto& v : d.vertices) z += v.z / double(d.vertices.size());
        nearest = std::min(nearest, z);
    }
    EXPECT_NEAR(nearest, (next.ms - (c->field.SHINDO + 10)) * gs().SPEED * 2, 1e-6);
    press_button(*s, calibration_layout::see_button(3));
    s->frame();
    EXPECT_NE(file_text(savedata_path()).find("offsetvisual=10\n"), std::string::npos);
    EXPECT_EQ(gs().OFFSET_GB, 0) << "the seeing step leaves the offset alone";
}

// Perfect taps on every click from a chosen one on: a player who lets the first clicks go by, or
// starts late, is measured as one who does not.
TEST(ClickTaps, WhereThePlayerStartsDoesNotMoveTheMedian) {
    using click_track::click_ms;
    using click_track::kCountIn;
    struct Start {
        const char* name;
        int first;
    };
    const int late = kCountIn + int(std::ceil(20000 / click_track::kPeriodMs));
    const Start starts[] = {{"on the 1st click after the count-in", kCountIn},
                            {"on the 2nd", kCountIn + 1},
                            {"on the 3rd", kCountIn + 2},
                            {"20 s late", late}};
    for (const Start& st : starts) {
        for (const double latency : {0.0, 25.0, 150.0, 400.0, 599.0, 601.0, 650.0}) {
            SCOPED_TRACE(testing::Message() << st.name << ", " << latency << " ms");
            ClickTaps t;
            for (int i = 0; i < kCalibrationTaps; ++i) t.add(click_ms(st.first + i) + latency);
            const TapVerdict v = t.verdict();
            EXPECT_EQ(v.taps, kCalibrationTaps);
            EXPECT_NEAR(v.median, latency, 1e-9);
            EXPECT_NEAR(v.spread, 0, 1e-9);
            EXPECT_TRUE(v.trusted());
        }
    }
}

TEST(ClickTaps, MatchingTapsWithTheirClicks) {
    using click_track::click_ms;
    using click_track::kCountIn;
    struct Case {
        const char* name;
        std::vector<double> taps;  // song ms
        std::vector<double> errors;
    };
    const double c4 = click_ms(4), c5 = click_ms(5), c6 = click_ms(6);
    const Case cases[] = {
        {"count-in taps are left out", {click_ms(1), click_ms(3) + 10, c4 - 151, c4 + 12}, {12}},
        {"a count-in click heard late is still the count-in's", {click_ms(3) + 650, c4 + 650}, {650}},
        {"a tap later than a period still belongs to its click", {c4 + 650, c5 + 640, c6 + 660}, {650, 640, 660}},
        {"the first tap on the 2nd click", {c5 + 650, c6 + 650}, {650, 650}},
        {"a second tap on a click is left out", {c4 - 5, c4 + 40, c5 + 3}, {-5, 3}},
        {"a missed click is skipped over", {c4 + 20, c6 + 25}, {20, 25}},
        {"taps past the last click are left out", {c4, click_ms(click_track::kClicks) - 100}, {0}},
    };
    for (const Case& c : cases) {
        ClickTaps t;
        for (double s : c.taps) t.add(s);
        ASSERT_EQ(t.errors().size(), c.errors.size()) << c.name;
        for (size_t i = 0; i < c.errors.size(); ++i) EXPECT_NEAR(t.errors()[i], c.errors[i], 1e-9) << c.name;
    }

    // Missed clicks mid-way and a stray tap between two clicks, with a human scatter, at a
    // Bluetooth-like latency: the median is the latency.
    const std::vector<double> scatter = human_scatter();
    ClickTaps t;
    int click = kCountIn + 1;
    for (size_t i = 0; i < scatter.size(); ++i, ++click) {
        if (i == 9 || i == 15) ++click;  // a click let go by
        t.add(click_ms(click) + 650 + scatter[i]);
        if (i == 12) t.add(click_ms(click) + 650 + click_track::kPeriodMs / 2 - 100);  // a stray tap
    }
    const TapVerdict v = t.verdict();
    EXPECT_EQ(v.taps, kCalibrationTaps);
    EXPECT_NEAR(v.median, 650, 3);
    EXPECT_NEAR(v.spread, 20, 6);
    EXPECT_TRUE(v.trusted());
}

TEST(ClickTaps, WhatAListOfErrorsSays) {
    struct Case {
        const char* name;
        std::vector<double> errors;
        bool enough, too_wide, lined_up;
    };
    std::vector<double> steady;
    for (int k = 0; k < 24; ++k) steady.push_back((k % 4) * 10);  // 0, 10, 20, 30 repeating
    const auto shifted = [&](double by) {
        std::vector<double> e = steady;
        for (double& x : e) x += by;
        return e;
    };
    const Case cases[] = {
        {"steady", steady, true, false, true},
        {"a second late is still a sound path", shifted(kMedianLatestMs - 15), true, false, true},
        {"past a second", shifted(kMedianLatestMs - 14), true, false, false},
        {"17 s late, as a late start once read", shifted(17001), true, false, false},
        {"early, as anticipation goes", shifted(kMedianEarliestMs - 15), true, false, true},
        {"earlier: following the click before", shifted(kMedianEarliestMs - 16), true, false, false},
        {"too few", std::vector<double>(23, 5), false, false, true},
        {"too wide", {-60, -50, 50, 60}, false, true, true},
    };
    for (const Case& c : cases) {
        const TapVerdict v = judge_taps(c.errors);
        EXPECT_EQ(v.enough, c.enough) << c.name;
        EXPECT_EQ(v.too_wide, c.too_wide) << c.name;
        EXPECT_EQ(v.lined_up, c.lined_up) << c.name;
        EXPECT_EQ(v.trusted(), c.enough && !c.too_wide && c.lined_up) << c.name;
    }
    const TapVerdict v = judge_taps(steady);
    EXPECT_DOUBLE_EQ(v.median, 15);
    EXPECT_DOUBLE_EQ(v.spread, 15);  // quartiles 7.5 and 22.5, between neighbours
}

// The clicks stop while the app is away and go on from there when it is back: a listening round
// that was interrupted between two clicks still measures the latency.
TEST(Calibration, TheClicksStopWhileTheAppIsAwayAndTheRoundGoesOnAfter) {
    reset_game_state();
    auto s = start_calibration();
    s->set_unreported_latency(150);
    press_button(*s, calibration_layout::slot(2));
    const std::vector<double> scatter = human_scatter();
    const int first = click_track::kCountIn;
    int next = first;
    double last_tap = 0;
    bool been_away = false;
    for (int frame = 0; frame < 60 * 60 && calibration(*s)->phase == Phase::Listening; ++frame) {
        calibration_screen& c = *calibration(*s);
        if (!been_away && next - first == 12 && s->now_ms() > last_tap + 100) {
            been_away = true;
            s->set_away(true);
            s->frame();
            EXPECT_TRUE(pf::audio_is_paused(c.click_play));
            const double stopped = pf::audio_position(c.click_play);
            s->frame(150);
            EXPECT_EQ(pf::audio_position(c.click_play), stopped);
            s->set_away(false);
            s->frame();
            EXPECT_FALSE(pf::audio_is_paused(c.click_play));
        }
        const double heard = s->heard_ms(c.click_play);
        while (heard > 0 && next - first < int(scatter.size()) && click_track::click_ms(next) - heard < 300) {
            last_tap = s->now_ms() + click_track::click_ms(next) - heard + scatter[size_t(next - first)];
            s->pointer_down_at(last_tap, 1, 300, 300);
            s->pointer_up_at(last_tap + 60, 1, 300, 300);
            ++next;
        }
        s->frame();
    }
    ASSERT_TRUE(been_away);
    calibration_screen& c = *calibration(*s);
    ASSERT_EQ(c.phase, Phase::ListenDone);
    EXPECT_EQ(c.verdict.taps, kCalibrationTaps);
    EXPECT_TRUE(c.verdict.trusted());
    EXPECT_NEAR(c.verdict.median, 150, 3);
}
