// The boot logo: "TESSORIA MUSIC" spelled in 62 light segments on a seven-segment style grid,
// one creator launched per frame, glyph by glyph from left to right.
#pragma once
#include <array>

#include "platform/engine.h"

enum class stroke_kind { horizontal, vertical, down, up };  // 64 px strokes

// One stroke: its kind, its centre as an offset dx from W / 2 and an absolute y, and whether
// its creator travels against the kind's usual direction.
struct logo_stroke {
    stroke_kind kind;
    double dx, y;
    bool reverse;
};

inline constexpr int kLogoStrokes = 62;
// The strokes in launch order: stroke k is launched in frame k.
const std::array<logo_stroke, kLogoStrokes>& boot_logo_strokes();

// Launches one stroke's creator, centred at (W / 2 + dx, y).
void launch_stroke(const logo_stroke& s);

// Runs the logo sequence: in its k-th frame (from 0) it launches stroke k, then it ends.
class boot_logo : public pf::Object {
public:
    boot_logo() { visible = false; }
    void on_step() override;

private:
    int moment_ = 0;
};
