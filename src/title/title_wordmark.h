// The title wordmark: an emblem and "TESSORIA" spelled in light segments
// (title/segment_lettering.h), one creator launched per frame, glyph by glyph from left to
// right; three static falling diagonals complete it in the frame-100 set-up.
#pragma once
#include <array>

#include "title/segment_lettering.h"

using wordmark_kind = segment_kind;
using wordmark_stroke = segment_stroke;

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

// Places the three static diagonals.
void place_wordmark_diagonals();

// Runs the wordmark sequence: in its k-th frame (from 0) it launches stroke k, then it ends.
class title_wordmark : public segment_writer {
public:
    title_wordmark() : segment_writer(title_wordmark_strokes()) {}
    void on_draw() override {}
};
