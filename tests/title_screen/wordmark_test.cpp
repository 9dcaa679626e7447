/*
 * Checks the wordmark first as data and then as objects on the screen. Two tests read the stroke
 * table and the diagonals directly and need no session: one counts strokes and holds them to the
 * grid, the other turns them into line segments and looks for contact. The last test runs a title
 * session in short steps and counts what stands after each. Its frame calls add up, so changing
 * one shifts the moment that later expectations look at.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/window.h"
#include "title/lazer.h"
#include "title/title_buttons.h"
#include "title/title_wordmark.h"
#include "title_fixture.h"

namespace {

// The grid has lines at y 236, 300 and 364. A 64 px vertical is placed by its centre, so 268
// covers 236 to 300 and 332 covers 300 to 364; a tall stroke centred on 300 covers both cells.
TEST(TitleWordmark, StrokeTableHasTheCountsAndStaysOnTheGrid) {
    int horizontal = 0, vertical = 0, reversed = 0, tall = 0, tall_reversed = 0;
    for (const wordmark_stroke& s : title_wordmark_strokes()) {
        SCOPED_TRACE(s.dx);
        switch (s.kind) {
            case wordmark_kind::horizontal:
                ++horizontal;
                EXPECT_FALSE(s.reverse);
                EXPECT_TRUE(s.y == 236 || s.y == 300 || s.y == 364);
                break;
            case wordmark_kind::vertical:
                ++vertical;
                // Adds 0 or 1 and counts short verticals only; the tall ones have their own
                // counter.
                reversed += s.reverse;
                EXPECT_TRUE(s.y == 268 || s.y == 332);
                break;
            case wordmark_kind::tall:
                ++tall;
                tall_reversed += s.reverse;
                EXPECT_EQ(s.y, 300);
                break;
            case wordmark_kind::down:
            case wordmark_kind::up: ADD_FAILURE() << "the wordmark's diagonals are drawn apart, not spelt"; break;
        }
    }
    EXPECT_EQ(horizontal, 16);
    EXPECT_EQ(vertical, 23);
    EXPECT_EQ(reversed, 9);
    EXPECT_EQ(tall, 2);
    EXPECT_EQ(tall_reversed, 2);
    for (const wordmark_point& p : title_wordmark_diagonals()) EXPECT_TRUE(p.y == 268 || p.y == 332);
}

// Every stroke meets another at an end, so no segment floats on its own.
TEST(TitleWordmark, EveryStrokeTouchesAnother) {
    struct seg {
        double x0, y0, x1, y1;
    };
    std::vector<seg> segs;
    for (const wordmark_stroke& s : title_wordmark_strokes()) {
        const double half = s.kind == wordmark_kind::tall ? 64 : 32;
        if (s.kind == wordmark_kind::horizontal) segs.push_back({s.dx - 32, s.y, s.dx + 32, s.y});
        else segs.push_back({s.dx, s.y - half, s.dx, s.y + half});
    }
    // Each diagonal falls to the right through one cell.
    for (const wordmark_point& p : title_wordmark_diagonals())
        segs.push_back({p.dx - 32, p.y - 32, p.dx + 32, p.y + 32});
    // True if the point lies on the segment, ends included: a zero cross product puts it on the
    // line, the ranges keep it between the ends. The exact comparison needs coordinates that a
    // double holds without rounding.
    const auto on = [](const seg& g, double x, double y) {
        const double cross = (g.x1 - g.x0) * (y - g.y0) - (g.y1 - g.y0) * (x - g.x0);
        return cross == 0 && x >= std::min(g.x0, g.x1) && x <= std::max(g.x0, g.x1) &&
               y >= std::min(g.y0, g.y1) && y <= std::max(g.y0, g.y1);
    };
    // Both directions are tried, since in a T joint only one of the two strokes has its end on the
    // other.
    for (std::size_t i = 0; i < segs.size(); ++i) {
        bool touches = false;
        for (std::size_t j = 0; j < segs.size() && !touches; ++j)
            if (j != i)
                touches = on(segs[j], segs[i].x0, segs[i].y0) || on(segs[j], segs[i].x1, segs[i].y1) ||
                          on(segs[i], segs[j].x0, segs[j].y0) || on(segs[i], segs[j].x1, segs[j].y1);
        EXPECT_TRUE(touches) << "stroke " << i << " at " << segs[i].x0 << "," << segs[i].y0;
    }
}

// On the screen: one creator launched per frame from the first, the last segment standing from
// frame 70, the three diagonals and the buttons from the frame-100 set-up, and the whole text
// spanning W/2 - 546 to W/2 + 482.
TEST(TitleWordmark, BuildsUpOnScreenWithItsCountsAndExtent) {
    auto s = titletest::start_title(1080, 0);
    auto& w = s->world();
    // Leaves the diagonals out, so the full count is 16 + 23 + 2 = 41.
    const auto segments = [&] { return w.count<lazer_w64>() + w.count<lazer_h64>() + w.count<lazer_h128>(); };
    // Frames count from 0: these 70 calls run frames 0 to 69, and the next one is frame 70.
    s->frame(70);
    EXPECT_EQ(segments(), 40);
    s->frame(1);
    EXPECT_EQ(segments(), 41);
    s->frame(29);  // 100 frames run: the set-up has not happened yet
    EXPECT_EQ(w.count<lazer_d64>(), 0);
    EXPECT_EQ(w.count<title_button>(), 0);
    s->frame(1);
    EXPECT_EQ(w.count<lazer_d64>(), 3);
    EXPECT_EQ(w.count<title_button>(), 1);
    EXPECT_EQ(w.count<title_option>(), 1);
    s->frame(1);  // the last creator has flown out
    EXPECT_EQ(w.count<lazer_creator>(), 0);

    EXPECT_EQ(w.count<lazer_w64>(), 16);
    EXPECT_EQ(w.count<lazer_h64>(), 23);
    EXPECT_EQ(w.count<lazer_h128>(), 2);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    // Positions are centres, hence the 32 px to either side.
    for (const auto* h : w.all<lazer_w64>()) left = std::min(left, h->x - 32), right = std::max(right, h->x + 32);
    for (const auto* v : w.all<lazer_h64>()) left = std::min(left, v->x), right = std::max(right, v->x);
    // Only the tall strokes give top and bottom, as they span the full height: 300 - 64 = 236 and
    // 300 + 64 = 364.
    for (const auto* v : w.all<lazer_h128>())
        left = std::min(left, v->x), right = std::max(right, v->x), top = std::min(top, v->y - 64),
        bottom = std::max(bottom, v->y + 64);
    const double half_w = pf::screen_w() / 2.0;
    EXPECT_EQ(left, half_w - 546);
    EXPECT_EQ(right, half_w + 482);
    EXPECT_EQ(top, 236);
    EXPECT_EQ(bottom, 364);
}

}  // namespace
