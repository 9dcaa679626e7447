/*
 * Checks the boot logo first as a table of strokes and then as it is drawn. The table tests turn
 * each stroke into its two end points and compare counts, grid positions, total span, joints and
 * order. The last test runs the logo in a session, where one creator starts per frame and later
 * leaves a segment behind. It relies on the table's order, since creator k is compared with stroke
 * k.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "../support/session.h"
#include "title/boot_logo.h"
#include "title/lazer.h"

namespace {

using point = std::pair<double, double>;

// The two ends of a 64 px stroke centred on its point.
std::pair<point, point> ends(const logo_stroke& s) {
    switch (s.kind) {
        case stroke_kind::horizontal: return {{s.dx - 32, s.y}, {s.dx + 32, s.y}};
        case stroke_kind::vertical: return {{s.dx, s.y - 32}, {s.dx, s.y + 32}};
        case stroke_kind::down: return {{s.dx - 32, s.y - 32}, {s.dx + 32, s.y + 32}};
        case stroke_kind::up: return {{s.dx - 32, s.y + 32}, {s.dx + 32, s.y - 32}};
        case stroke_kind::tall: break;  // the title wordmark's alone: counted below as none
    }
    // Reached by a tall stroke only: both ends are then (0, 0), which says nothing about its
    // place, so the count of 0 for that kind matters to the other checks.
    return {};
}

TEST(BootLogo, HasTheStrokeCountsOnTheGridAndTheSpan) {
    int count[5] = {}, reversed_verticals = 0, reversed_others = 0;
    double left = 1e9, right = -1e9;
    std::set<std::tuple<int, double, double>> distinct;
    for (const logo_stroke& s : boot_logo_strokes()) {
        ++count[static_cast<int>(s.kind)];
        if (s.reverse) ++(s.kind == stroke_kind::vertical ? reversed_verticals : reversed_others);
        if (s.kind == stroke_kind::horizontal)
            EXPECT_TRUE(s.y == 636 || s.y == 700 || s.y == 764) << s.y;
        else
            EXPECT_TRUE(s.y == 668 || s.y == 732) << s.y;
        // The span is measured at the ends, not the centres, as a horizontal or diagonal stroke
        // reaches 32 px further to each side.
        const auto [a, b] = ends(s);
        left = std::min({left, a.first, b.first});
        right = std::max({right, a.first, b.first});
        distinct.insert({static_cast<int>(s.kind), s.dx, s.y});
    }
    EXPECT_EQ(count[static_cast<int>(stroke_kind::horizontal)], 22);
    EXPECT_EQ(count[static_cast<int>(stroke_kind::vertical)], 37);
    EXPECT_EQ(count[static_cast<int>(stroke_kind::down)], 2);
    EXPECT_EQ(count[static_cast<int>(stroke_kind::up)], 1);
    EXPECT_EQ(count[static_cast<int>(stroke_kind::tall)], 0);
    EXPECT_EQ(reversed_verticals, 18);
    EXPECT_EQ(reversed_others, 0);
    EXPECT_EQ(left, -682);
    EXPECT_EQ(right, 746);
    EXPECT_EQ(distinct.size(), boot_logo_strokes().size());  // no stroke drawn twice
}

// Whether p lies on the stroke from a to b (grid points are whole numbers: exact arithmetic).
bool on(point p, std::pair<point, point> seg) {
    const auto [a, b] = seg;
    // The cross product is 0 when p is on the endless line through a and b; the range checks below
    // then keep it between the ends. For a = (-32, 636), b = (32, 700) and p = (0, 668) it is 64 *
    // 32 - 64 * 32 = 0.
    const double cross = (b.first - a.first) * (p.second - a.second) - (b.second - a.second) * (p.first - a.first);
    return cross == 0 && p.first >= std::min(a.first, b.first) && p.first <= std::max(a.first, b.first) &&
           p.second >= std::min(a.second, b.second) && p.second <= std::max(a.second, b.second);
}

TEST(BootLogo, EveryStrokeMeetsAnotherWithAnEnd) {
    const auto& strokes = boot_logo_strokes();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const auto mine = ends(strokes[i]);
        bool meets = false;
        for (std::size_t j = 0; j < strokes.size() && !meets; ++j) {
            if (j == i) continue;
            const auto other = ends(strokes[j]);
            // Tested both ways, because in a T joint the end of one stroke lies in the middle of
            // the other and only one direction finds it. Two strokes that merely cross would not
            // count.
            meets = on(mine.first, other) || on(mine.second, other) || on(other.first, mine) ||
                    on(other.second, mine);
        }
        EXPECT_TRUE(meets) << "stroke " << i;
    }
}

TEST(BootLogo, RunsGlyphByGlyphFromLeftToRight) {
    // A stroke never starts left of the previous glyph's cell: centres never fall back by more
    // than one glyph width.
    double furthest = -1e9;
    for (const logo_stroke& s : boot_logo_strokes()) {
        EXPECT_GT(s.dx, furthest - 128);
        furthest = std::max(furthest, s.dx);
    }
}

TEST(BootLogo, LaunchesStrokeKInFrameKAndLeavesTheWholeText) {
    auto s = test::start_session([](pf::World& w) { w.create<boot_logo>(); });
    const auto& strokes = boot_logo_strokes();
    s->frame(10);
    const auto launched = s->world().all<lazer_creator>();
    ASSERT_EQ(launched.size(), 10u);
    for (std::size_t k = 0; k < launched.size(); ++k) {
        // A stroke's dx is relative to the screen's middle at 960, while its y is already a screen
        // position.
        EXPECT_EQ(launched[k]->to_x, 960 + strokes[k].dx);
        EXPECT_EQ(launched[k]->to_y, strokes[k].y);
        EXPECT_EQ(launched[k]->reverse != 0, strokes[k].reverse);
    }
    // 10 + 52 frames launch all 62 strokes, and the 30 more let the last one finish.
    s->frame(52 + 30);  // the last creator, launched in frame 61, leaves its segment 30 updates on
    EXPECT_EQ(s->world().count<boot_logo>(), 0);
    EXPECT_EQ(s->world().count<lazer_w64>(), 22);
    EXPECT_EQ(s->world().count<lazer_h64>(), 37);
    EXPECT_EQ(s->world().count<lazer_d64>(), 2);
    EXPECT_EQ(s->world().count<lazer_u64>(), 1);
    for (const auto* seg : s->world().all<lazer_segment>()) EXPECT_GE(seg->x, 960 - 682);
    s->frame(40);
    EXPECT_EQ(s->world().count<lazer_creator>(), 0);
    // 22 + 37 + 2 + 1 segments: the creators are gone by now, but what they drew stays.
    EXPECT_EQ(s->world().count<lazer_segment>(), 62);
}

}  // namespace
