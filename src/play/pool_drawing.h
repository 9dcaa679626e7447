// Drawing of the spark and popup pools inside the field's 3D pass: flat quads standing in the
// plane of the judgement line, their fading carried by the image frame, not by vertex alpha.
#pragma once
#include "play/field_textures.h"
#include "play/play_state.h"

namespace play {

// Sparks first, then popups, each in slot order. The caller has set additive blending and
// switched the depth test off.
void draw_effect_pools(const PlayState& st, const FieldTextures& tex);

}  // namespace play
