/*
 * Steps the result screen through a headless session and checks what it draws and does at chosen
 * frames. A test first puts a player and a finished play into the global state, because the screen
 * is made from that state when the session starts. Calls of frame(n) add up: frame(180) and then
 * frame() stand at frame 181, where the black cover is gone and the final values show.
 * Expectations mostly read the session's draw list by image name, row and image frame, so they pin
 * exact positions and digits. Taps and presses are given before the frame that takes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio.h"
#include "result_fixture.h"
#include "title/lazer.h"

using pf::render::DrawCall;
using resulttest::screen;
using resulttest::set_play;

namespace {
constexpr double W = 1920, H = 1080;

// Keeps the drawing order, which the ring tests use as the segment number. The pointers lead into
// the session's own draw list, so the tests fetch them anew after stepping.
std::vector<const DrawCall*> draws_of(const pf::headless::Session& s, const std::string& image) {
    std::vector<const DrawCall*> out;
    for (const DrawCall& d : s.draws())
        if (d.image == image) out.push_back(&d);
    return out;
}

int count_frame(const std::vector<const DrawCall*>& draws, int frame) {
    int n = 0;
    for (const DrawCall* d : draws) n += d->frame == frame;
    return n;
}

// The frames of the images of one kind drawn on a row, left to right.
std::vector<int> frames_on_row(const pf::headless::Session& s, const std::string& image, double y) {
    // The pair puts x first so that sorting orders by position. The row is matched by exact
    // equality of y, so an image that is even slightly off its row is left out and the digits no
    // longer match.
    std::vector<std::pair<double, int>> row;
    for (const DrawCall* d : draws_of(s, image))
        if (d->y == y) row.push_back({d->x, d->frame});
    std::sort(row.begin(), row.end());
    std::vector<int> frames;
    for (const auto& [x, f] : row) frames.push_back(f);
    return frames;
}

std::unique_ptr<pf::headless::Session> result_of(double hit, double notes) {
    resulttest::new_player();
    set_play(hit, notes);
    // Must follow set_play, which sets the maximum combo to the hits. With 200 the combo row
    // differs from the hit count, so a mix-up of the two would show.
    gs().MAXCOMBO = 200;
    return resulttest::start_result();
}
}  // namespace

TEST(ResultScreen, TheRingAndTheDigitsShowTheScore) {
    auto s = result_of(523, 600);
    s->frame(31);
    EXPECT_EQ(screen(*s)->dSCORE, 0);
    // The count-up eases by 5 % of the distance a frame; a score below 10 shows a leading 0.
    s->frame();
    EXPECT_DOUBLE_EQ(screen(*s)->dSCORE, gs().SCORE * 0.05);
    // 523 of 600 is about 87.17 %, and 5 % of that about 4.36: four lit segments, and the digits
    // 0, 4 and 3, with the tenths cut off rather than rounded.
    EXPECT_EQ(count_frame(draws_of(*s, "result_maru"), 1), 4);
    EXPECT_EQ(frames_on_row(*s, "result_number_large", H / 2 - 100), (std::vector<int>{0, 4, 3}));
    // This reaches frame 185, past the end of the count-up, so the ring and digits below stand for
    // the final 87.17.
    s->frame(153);
    const auto ring = draws_of(*s, "result_maru");
    ASSERT_EQ(ring.size(), 100u);
    EXPECT_EQ(count_frame(ring, 1), 87);
    EXPECT_EQ(count_frame(ring, 0), 13);
    // Segment 0 starts at the top and the lit arc runs clockwise.
    ASSERT_EQ(ring[0]->vertices.size(), 4u);
    EXPECT_NEAR(ring[0]->vertices[0].x, W / 2, 1e-3);
    EXPECT_NEAR(ring[0]->vertices[0].y, H / 2 - 500, 1e-3);
    // Each of the 100 segments spans 3.6 degrees, so the far edge of segment 0 lies at 90 - 3.6 =
    // 86.4 degrees. Vertex 0 is on the outer radius of 500 and vertex 3 on the inner one of 200; y
    // grows downwards, hence the subtraction.
    EXPECT_NEAR(ring[0]->vertices[3].y, H / 2 - 200 * std::sin(86.4 * M_PI / 180), 1e-3);
    EXPECT_GT(ring[0]->vertices[1].x, W / 2);
    EXPECT_EQ(ring[86]->frame, 1);
    EXPECT_EQ(ring[87]->frame, 0);

    EXPECT_EQ(frames_on_row(*s, "result_number_large", H / 2 - 100), (std::vector<int>{8, 7, 1}));
    EXPECT_EQ(frames_on_row(*s, "result_mark", H / 2 - 100), (std::vector<int>{1, 0}));
    EXPECT_TRUE(draws_of(*s, "result_number_large_full").empty());
}

// 29 of 50 is 58 %: the record that the play sets reads back on the song list as the very score
// that the result screen shows, in its digits and its ring.
TEST(ResultScreen, ARecordShowsTheSameScoreHereAndOnTheSongList) {
    // A score sensitive to rounding: in doubles, 29 / 50 * 100 comes out just under 58, and digits
    // that are cut off would then read 57.9.
    resulttest::new_player();
    resulttest::set_scored_play(29, 50);
    auto s = resulttest::start_result();
    s->frame(185);
    // Only a play that set the record can be compared with the stored one, so the test stops here
    // otherwise.
    ASSERT_EQ(screen(*s)->hiscore_flag, 1);
    EXPECT_EQ(frames_on_row(*s, "result_number_large", H / 2 - 100), (std::vector<int>{5, 8, 0}));
    EXPECT_EQ(count_frame(draws_of(*s, "result_maru"), 1), 58);
    const double listed = BestScores(gs().GAME_DIF).best(gs().SONG_ID, gs().SONG_HARD);
    EXPECT_EQ(pf::number_text(listed), "58");
    // Compares the doubles exactly; the text alone could hide a tiny difference through its
    // rounding.
    EXPECT_EQ(listed, screen(*s)->dSCORE);
}

TEST(ResultScreen, TheBlackCoverGivesWayUnderTheWhiteFlash) {
    auto s = result_of(523, 600);
    s->frame();
    const auto backdrop = draws_of(*s, "result_back");
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0]->kind, DrawCall::Kind::Background);
    EXPECT_EQ(backdrop[0]->alpha, 0.5);
    // Alphas of the world's black cover and white flash, then of the two fades at the frame's end.
    auto fades = [&] {
        std::vector<double> out;
        for (const DrawCall& d : s->draws())
            if (d.image == "fade_black" || d.image == "fade_white") out.push_back(d.alpha);
        return out;
    };
    s->frame(9);
    EXPECT_EQ(fades(), (std::vector<double>{1, 0, 0.5, 0}));
    // Frame 175: the white flash, second in the list, is half opaque on its way up.
    s->frame(165);
    EXPECT_EQ(fades().size(), 4u);
    EXPECT_NEAR(fades()[1], 0.5, 1e-6);
    s->frame(10);
    // Frame 185: the black cover is no longer drawn, so the flash moves to index 0, half opaque
    // again. The single fade_white confirms that the entry that went was the cover.
    ASSERT_EQ(fades().size(), 3u);
    EXPECT_NEAR(fades()[0], 0.5, 1e-6);
    EXPECT_EQ(draws_of(*s, "fade_white").size(), 1u);
}

TEST(ResultScreen, AFullScoreShowsItsOwnLookFromFrame181) {
    auto s = result_of(600, 600);
    s->frame(180);
    // Easing from frame 32 leaves about 99.95 here and would never reach 100, so the exact 100 one
    // frame later has to be set outright.
    EXPECT_LT(screen(*s)->dSCORE, 100);
    EXPECT_TRUE(draws_of(*s, "result_number_large_full").empty());
    EXPECT_EQ(count_frame(draws_of(*s, "result_maru"), 2), 0);
    s->frame();
    EXPECT_EQ(screen(*s)->dSCORE, 100);
    EXPECT_EQ(count_frame(draws_of(*s, "result_maru"), 2), 100);
    EXPECT_EQ(frames_on_row(*s, "result_number_large_full", H / 2 - 100), (std::vector<int>{0, 0, 0}));
    // The leading 1 of 100 stands on a row of its own, 36 pixels above the three zeros.
    EXPECT_EQ(frames_on_row(*s, "result_number_large_full", H / 2 - 136), (std::vector<int>{1}));
    EXPECT_EQ(frames_on_row(*s, "result_mark_full", H / 2 - 100), (std::vector<int>{1, 0}));
    EXPECT_EQ(frames_on_row(*s, "result_text", H - 120), (std::vector<int>{8}));
}

TEST(ResultScreen, TheCountsAndLabelsAppearAfterTheCover) {
    auto s = result_of(523, 600);
    s->frame(180);
    EXPECT_TRUE(draws_of(*s, "result_text").empty());
    s->frame();
    EXPECT_EQ(frames_on_row(*s, "result_number_small", H - 420), (std::vector<int>{5, 2, 3}));
    // The misses: 600 - 523 = 77.
    EXPECT_EQ(frames_on_row(*s, "result_number_small", H - 360), (std::vector<int>{7, 7}));
    // 200 / 600: the slash follows the three digits of the maximum combo.
    EXPECT_EQ(frames_on_row(*s, "result_number_small", H - 300), (std::vector<int>{2, 0, 0, 10, 6, 0, 0}));
    for (const DrawCall* d : draws_of(*s, "result_number_small"))
        if (d->y == H - 300 && d->frame == 10) {
            EXPECT_EQ(d->x, 550);
        }
    EXPECT_EQ(frames_on_row(*s, "result_text", H - 240), (std::vector<int>{3}));
    EXPECT_EQ(frames_on_row(*s, "result_text", H - 180), (std::vector<int>{6}));  // a new best
    EXPECT_EQ(frames_on_row(*s, "result_text", H - 120), (std::vector<int>{7}));
    // Either opacity passes, so the check does not depend on which of the two this frame draws.
    for (const DrawCall* d : draws_of(*s, "result_text")) EXPECT_TRUE(d->alpha == 1 || d->alpha == 0.8);
}

TEST(ResultScreen, NoMissShowsOneZeroAndAutoplayShowsItsLabelAndNoGain) {
    resulttest::new_player();
    set_play(600, 600);
    gs().AUTOPLAY = 1;
    auto s = resulttest::start_result();
    // Long after the panel has typed out (frame 300 in the test below); earlier, the missing gain
    // would prove nothing.
    s->frame(400);
    EXPECT_EQ(frames_on_row(*s, "result_number_small", H - 360), (std::vector<int>{0}));
    EXPECT_EQ(frames_on_row(*s, "result_text", H - 240), (std::vector<int>{4}));
    EXPECT_EQ(frames_on_row(*s, "result_text", H - 180), (std::vector<int>{5}));
    for (const DrawCall& d : s->draws()) EXPECT_EQ(d.text.find("+"), std::string::npos) << d.text;
    // Frame 2 marks the cells of gained experience, which an autoplay must not show.
    for (const DrawCall* d : draws_of(*s, "result_exp")) EXPECT_NE(d->frame, 2);
}

TEST(ResultScreen, ThePanelTypesOutAndTheBarCrossesALevel) {
    // 8 experience (level 2, 82.8 % through it) and a gain of 11 to level 4.
    resulttest::new_player();
    gs().PLAYEREXP = 8;
    set_play(100, 100, 1, 1);
    auto s = resulttest::start_result();
    // 8 + 11 = 19 experience. The level is the whole part of the square root: 2.83 gives level 2,
    // and 4.36 gives level 4 with the next at 5 * 5 = 25.
    EXPECT_EQ(screen(*s)->exp_up, 11);
    s->frame(252);
    EXPECT_EQ(draws_of(*s, "result_exp").size(), 4u);  // two cells a frame from frame 251
    // Frame 300: two cells a frame since frame 251 make 50 * 2 = 100, the whole bar. The gain has
    // not begun to move yet, so only the 83 cells of old progress are lit.
    s->frame(48);
    const auto bar = draws_of(*s, "result_exp");
    ASSERT_EQ(bar.size(), 100u);
    EXPECT_EQ(count_frame(bar, 1), 83);
    EXPECT_EQ(count_frame(bar, 2), 0);
    EXPECT_EQ(bar[0]->x, W - 498);
    EXPECT_EQ(bar[99]->x, W - 498 + 396);

    bool level_line = false, gain = false;
    for (const DrawCall& d : s->draws()) {
        level_line |= d.text == " ■ Level: 4  ( 19 / 25 )" && d.color == pf::kWhite;
        gain |= d.text == "  + 11" && d.color == pf::Rgb{255, 153, 153};
    }
    EXPECT_TRUE(level_line);
    EXPECT_TRUE(gain);

    // Once the shown experience passes 16 the bar shows the progress in the new level only.
    s->frame(200);
    const auto later = draws_of(*s, "result_exp");
    EXPECT_EQ(count_frame(later, 1), 0);
    // Rounds to the nearest cell. The value nears 19, whose root of 4.36 would light 36 cells, so
    // more than 30 means the animation is nearly done.
    EXPECT_EQ(count_frame(later, 2), static_cast<int>(std::floor(100 * (std::sqrt(screen(*s)->dEXP) - 4) + 0.5)));
    EXPECT_GT(count_frame(later, 2), 30);
}

TEST(ResultScreen, RetryCountsOnlyAfterFrame180AndLeadsToThePlayAfterTheFade) {
    auto s = result_of(523, 600);
    s->frame(180);
    // The retry rectangle lies at W + 700 .. W + 1500 until the buttons slide.
    s->tap(0, W + 1000, H - 300);
    s->frame();
    // Frame 181 took this tap and ignored it; the same tap in frame 182 is the first that counts.
    EXPECT_EQ(screen(*s)->fade_flag, 0);
    s->tap(0, W + 1000, H - 300);
    s->frame();
    ASSERT_EQ(screen(*s)->fade_flag, 1);
    EXPECT_EQ(gs().RETRY_TIMES, 1);
    // A further release on back does nothing once a button was chosen.
    s->frame(20);
    s->tap(0, W - 300, H - 120);
    s->frame();
    const pf::SoundHandle music = screen(*s)->bgm_play;
    EXPECT_TRUE(pf::audio_is_playing(music));
    // The music is still playing but already quieter, fading along with the picture.
    EXPECT_LT(pf::audio_gain(music), 1);
    // Chosen in frame 182: the countdown of 60 frames fires in frame 242.
    s->frame(38);
    ASSERT_NE(screen(*s), nullptr);
    EXPECT_EQ(screen(*s)->fade_timer, 60);
    s->frame();
    EXPECT_EQ(screen(*s), nullptr);
    // The retry is counted once, at the choice, and not again when the screen changes.
    EXPECT_EQ(gs().RETRY_TIMES, 1);
    EXPECT_EQ(resulttest::mark(*s), rGame);
    // The backdrop stays with the result screen.
    s->frame();
    for (const DrawCall& d : s->draws()) EXPECT_NE(d.kind, DrawCall::Kind::Background);
}

TEST(ResultScreen, BackLeadsToTheRouteSetForIt) {
    // Static, so that the lambda below can count its calls without a capture.
    static int routed = 0;
    // The route is global and outlives the session, so it is put back at the end for later tests.
    const result_route before = result_back_route;
    for (const bool own_route : {false, true}) {
        if (own_route)
            result_back_route = [] {
                routed += 1;
                pf::world().goto_screen(rGame);
            };
        auto s = result_of(523, 600);
        s->frame(230);
        // Only device 0 counts.
        s->tap(1, W - 300, H - 120);
        s->frame();
        EXPECT_EQ(screen(*s)->fade_flag, 0);
        // Held inside, the back button shows its pressed look; the release chooses it.
        s->pointer_down(0, W - 300, H - 120);
        s->frame();
        EXPECT_EQ(frames_on_row(*s, "result_buttton", H - 120), (std::vector<int>{3}));
        EXPECT_EQ(frames_on_row(*s, "result_buttton", H - 300), (std::vector<int>{0}));
        EXPECT_EQ(screen(*s)->fade_flag, 0);
        s->pointer_up(0, W - 300, H - 120);
        // The first of these 61 frames takes the release and the last one makes the switch, as the
        // countdown of 60 has then run out.
        s->frame(61);
        EXPECT_EQ(screen(*s), nullptr) << own_route;
        // The test's own route leads to the play, unlike the default, so the mark tells which of
        // the two ran.
        EXPECT_EQ(resulttest::mark(*s), own_route ? rGame : rSelect);
        EXPECT_EQ(routed, own_route ? 1 : 0);
        EXPECT_EQ(gs().RETRY_TIMES, 0);
    }
    result_back_route = before;
}

TEST(ResultScreen, TheLaserFrameStandsAroundThePlayerPanel) {
    auto s = result_of(523, 600);
    s->frame(250);
    EXPECT_EQ(s->world().count<lazer_creator>(), 5);
    s->frame(60);
    auto at = [&](auto* seg) { return std::pair<double, double>{seg->x, seg->y}; };
    using P = std::vector<std::pair<double, double>>;
    P w500, h128, u64;
    for (auto* seg : s->world().all<lazer_w500>()) w500.push_back(at(seg));
    for (auto* seg : s->world().all<lazer_h128>()) h128.push_back(at(seg));
    for (auto* seg : s->world().all<lazer_u64>()) u64.push_back(at(seg));
    // The two long lines lie 64 apart around x = W - 300; the upright ones stand 216 to either
    // side, at the middle height of 232. The u64 pieces sit at the upper left and lower right
    // corners.
    EXPECT_EQ(w500, (P{{W - 300, 200}, {W - 300, 264}}));
    EXPECT_EQ(h128, (P{{W - 84, 232}, {W - 516, 232}}));
    EXPECT_EQ(u64, (P{{W - 516, 200}, {W - 84, 264}}));
}

// The play's timing stands right of the ring once the cover has gone: the heading, the counts,
// the median and, with the median 25 ms late, the advice to raise the offset by 25.
TEST(ResultScreen, ThePlaysTimingShowsItsMedianCountsAndAdviceFromFrame181) {
    struct Case {
        std::vector<double> errors;
        double autoplay;
        bool shown;
        std::string advice;  // "" for none
    };
    std::vector<double> late, centred, few;
    // The errors run from 22 to 28 with a median of exactly 25, the number that the advice must
    // name.
    for (int i = 0; i < 30; ++i) late.push_back(25 + (i % 7) - 3);
    for (int i = 0; i < 30; ++i) centred.push_back((i % 9) - 4);
    // At 40 ms these are later than the list that earns advice, yet 19 presses are too few for
    // anything to show.
    for (int i = 0; i < 19; ++i) few.push_back(40);
    const Case cases[] = {
        {late, 0, true, "Hits run late — move OFFSET by +25 ms"},
        {centred, 0, true, ""},
        {few, 0, false, ""},
        {late, 1, false, ""},
    };
    for (const Case& c : cases) {
        resulttest::new_player();
        resulttest::set_play(30, 30);
        // new_player resets the state, so the language, autoplay and errors are set after it and
        // before the session starts.
        gs().LANGUAGE = Language::en;
        gs().AUTOPLAY = c.autoplay;
        gs().HIT_TIMING = c.errors;
        auto s = resulttest::start_result();
        s->frame(180);
        bool heading = false, advice = false;
        for (const DrawCall& d : s->draws()) heading |= d.text == "TIMING";
        EXPECT_FALSE(heading) << "under the cover";
        s->frame(30);
        std::string advice_text;
        for (const DrawCall& d : s->draws()) {
            heading |= d.text == "TIMING";
            // Matches only the start of the text, so advice with a wrong direction or number is
            // still caught and then fails the comparison below.
            if (d.text.rfind("Hits run", 0) == 0) advice = true, advice_text = d.text;
        }
        EXPECT_EQ(heading, c.shown) << c.errors.size() << " presses, autoplay " << c.autoplay;
        EXPECT_EQ(advice, !c.advice.empty());
        if (advice) EXPECT_EQ(advice_text, c.advice);
    }
}
