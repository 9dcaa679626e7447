// The boot logo: "TESSORIA MUSIC" spelled in 62 light segments (title/segment_lettering.h), one
// creator launched per frame, glyph by glyph from left to right.
#pragma once
#include <array>

#include "title/segment_lettering.h"

using stroke_kind = segment_kind;
using logo_stroke = segment_stroke;

inline constexpr int kLogoStrokes = 62;
// The strokes in launch order: stroke k is launched in frame k.
const std::array<logo_stroke, kLogoStrokes>& boot_logo_strokes();

// Runs the logo sequence: in its k-th frame (from 0) it launches stroke k, then it ends.
class boot_logo : public segment_writer {
public:
    boot_logo() : segment_writer(boot_logo_strokes()) { visible = false; }
};
