// The play screen's flat layer, drawn in screen space right after the field's 3D pass: start
// image, tutorial captions, song plate, pause button, pause menu, resume countdown, all-combo
// banner and the two status lines. And the white all-combo flash of the end-of-frame layer.
#pragma once
#include "play/field_textures.h"
#include "play/play_state.h"

namespace play {

// The 2D pass; expects switch_to_2d to have run. Leaves normal blending, white text colour and
// left alignment.
void draw_hud(const PlayState& st, const FieldTextures& tex);

// End-of-frame drawing, before the black fades: a full-screen white flash that fades over the
// first 30 frames of the all-combo banner.
void draw_allcombo_flash(const PlayState& st);

}  // namespace play
