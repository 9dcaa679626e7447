// The play field's 3D pass: the rolling backdrop, the lane pad with its divider lines, the
// judgement line and rails, hold bodies, notes, the combo and score walls, the effect pools and
// the touch markers, then the hand-over to 2D drawing for the HUD. Also the camera's easing.
#pragma once
#include "play/field_textures.h"
#include "play/play_state.h"

namespace play {

// Depth on the field of a song moment: (ms - SHINDO) x SPEED x 2; the judgement line is at 0.
double field_z(double ms, double shindo, double speed);

// Once the play has run 30 updates the eye rises toward y 800 by 2% of the remaining height per
// update. Runs first in every update.
void ease_camera(PlayState& st);

// The whole 3D pass; reads the global SPEED, RAIL_NUMBER, COMBO and SCORE, the millisecond
// clock and the pointers. Ends with switch_to_2d.
// `walls`: the combo and score walls beside the field (the calibration's field has none).
void draw_field(const PlayState& st, const FieldTextures& tex, bool walls = true);

// Fog and lighting off, an orthographic projection of the screen, depth test and writes off.
// Back-face culling stays on.
void switch_to_2d();

}  // namespace play
