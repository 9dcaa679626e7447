// The title wordmark: an emblem and "TESSORIA" spelled in light segments on a seven-segment
// style grid, one creator launched per frame, glyph by glyph from left to right; three static
// falling diagonals complete it in the frame-100 set-up.
#pragma once
#include <array>

#include "platform/engine.h"

enum class wordmark_kind { horizontal, vertical, tall };  // 64 px across, 64 px and 128 px high

// One stroke: its kind, its centre as an offset dx from W / 2 and an absolute y, and whether its
// creator travels against the kind's usual direction.
struct wordmark_stroke {
    wordmark_kind kind;
    double dx, y;
    bool reverse;
};

// A falling diagonal's centre, as an offset dx from W / 2 and an absolute y.
struct wordmark_point {
    double dx, y;
};

inline constexpr int kWordmarkStrokes = 41;
inline constexpr int kWordmarkDiagonals = 3;

// The strokes in launch order: stroke k is launched in frame k.
const std::array<wordmark_stroke, kWordmarkStrokes>& title_wordmark_strokes();
// The points of the three lazer_d64 that the frame-100 set-up places.
const std::array<wordmark_point, kWordmarkDiagonals>& title_wordmark_diagonals();

// Launches one stroke's creator, centred at (W / 2 + dx, y).
void launch_wordmark_stroke(const wordmark_stroke& s);
// Places the three static diagonals.
void place_wordmark_diagonals();

// Runs the wordmark sequence: in its k-th frame (from 0) it launches stroke k, then it ends.
class title_wordmark : public pf::Object {
public:
    void on_step() override;
    void on_draw() override {}

private:
    int moment_ = 0;
};
