/*
 * Draws the records that the two effect pools yield for the present state, picking each one's
 * texture by its frame.
 */
#include "play/pool_drawing.h"

#include "play/effect_pools.h"
#include "play/strip_quad.h"

namespace play {

namespace {

// x and y are the centre, so a half_w of 50 makes a quad 100 wide.
void draw_effect(const EffectDraw& e, const Tex& t) {
    quad3d(t, {e.x - e.half_w, e.y + e.half_h, 0}, {e.x + e.half_w, e.y + e.half_h, 0},
           {e.x - e.half_w, e.y - e.half_h, 0}, {e.x + e.half_w, e.y - e.half_h, 0});
}

}  // namespace

void draw_effect_pools(const PlayState& st, const FieldTextures& tex) {
    for (const EffectDraw& e : spark_draws(st)) draw_effect(e, tex.p_lazer_point[e.frame]);
    for (const EffectDraw& e : popup_draws(st)) draw_effect(e, e.hit ? tex.p_hantei_hit[e.frame] : tex.p_hantei_miss[e.frame]);
}

}  // namespace play
