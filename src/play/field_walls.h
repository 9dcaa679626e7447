// The combo and score read-outs standing upright on the walls left and right of the field.
#pragma once
#include "play/field_textures.h"

namespace play {

// The combo on the left wall (leading digit nearest), the score percentage with one decimal on
// the right, all tinted by a hue that swings slowly with the millisecond clock.
void draw_walls(const FieldTextures& tex, double combo, double score, double clock);

// The read-out tint: hue 200 + 50 cos(clock / 2000) on the 0..255 circle, saturation 255, value 200.
pf::Rgb readout_tint(double clock);

}  // namespace play
