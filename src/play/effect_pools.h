// Sparks and judgement popups: fixed pools that never allocate during a play. Effects age by
// the song clock, so they stand still while the play is paused.
#pragma once
#include <vector>

#include "play/play_state.h"

namespace play {

// Takes the free spark slot of lowest index; a full pool drops the spark.
void create_lazer_point(PlayState& st, double x, double y);
// Takes the free popup slot of lowest index (kind kPopupHit or kPopupMiss); a full pool drops it.
void create_hantei(PlayState& st, double x, int kind);
// Ages every slot in use by SHINDO and frees the spent ones: sparks first, then popups.
void age_effect_pools(PlayState& st);

// Image frame 0..10 that shows a life: the nearest whole number to life × 10, limited to 0..10.
int effect_frame(double life);

// One effect to draw: a square or rectangle standing in the plane z 0, centred at (x, y),
// reaching half_w and half_h either side, with the image frame of its life.
struct EffectDraw {
    double x, y;
    double half_w, half_h;
    int frame;
    bool hit;  // popups: the hit frames, else the miss frames
};

inline constexpr double kSparkHalfSize = 200;
inline constexpr double kPopupHalfWidth = 150;
inline constexpr double kPopupHalfHeight = 60;

// What the renderer draws, in slot order.
std::vector<EffectDraw> spark_draws(const PlayState& st);
std::vector<EffectDraw> popup_draws(const PlayState& st);

}  // namespace play
