/*
 * Fills, ages and lists two fixed pools held in PlayState. A create call stamps a slot with
 * SHINDO, age_effect_pools works out life and height afresh from that stamp instead of stepping
 * them, and the draw functions turn the slots still in use into draw entries without changing
 * them.
 */
#include "play/effect_pools.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace play {

void create_lazer_point(PlayState& st, double x, double y) {
    for (spark_slot& s : st.lp) {
        if (s.lp_use) continue;
        s = {1, st.SHINDO, x, y, 1};
        return;
    }
}

void create_hantei(PlayState& st, double x, int kind) {
    for (popup_slot& p : st.ht) {
        if (p.ht_use) continue;
        p = {1, kind, st.SHINDO, x, 0, 2};
        return;
    }
}

void age_effect_pools(PlayState& st) {
    for (spark_slot& s : st.lp) {
        if (!s.lp_use) continue;
        const double age = st.SHINDO - s.lp_rtm;
        // Life falls from 1 to 0 over 120 ms: at age 30 it is 0.75, shown as frame 8.
        s.lp_a = (120 - age) / 120;
        if (s.lp_a <= 0) s.lp_use = 0;
    }
    for (popup_slot& p : st.ht) {
        if (!p.ht_use) continue;
        const double age = st.SHINDO - p.ht_rtm;
        // Life starts at 2, so the clamp in effect_frame holds frame 10 through the first 120 ms
        // before the fade; at age 180 life is 0.5, frame 5.
        p.ht_a = (240 - age) / 120;
        // A quarter sine lifts the popup in its first 150 ms, then it holds its height.
        p.ht_y = age > 150 ? 300 : std::sin(age / 150 * std::numbers::pi / 2) * 300;
        if (p.ht_a <= 0) p.ht_use = 0;
    }
}

int effect_frame(double life) { return static_cast<int>(std::clamp(std::round(life * 10), 0.0, 10.0)); }

std::vector<EffectDraw> spark_draws(const PlayState& st) {
    std::vector<EffectDraw> out;
    for (const spark_slot& s : st.lp)
        if (s.lp_use) out.push_back({s.lp_x, s.lp_y, kSparkHalfSize, kSparkHalfSize, effect_frame(s.lp_a), false});
    return out;
}

std::vector<EffectDraw> popup_draws(const PlayState& st) {
    std::vector<EffectDraw> out;
    for (const popup_slot& p : st.ht)
        if (p.ht_use)
            out.push_back({p.ht_x, p.ht_y, kPopupHalfWidth, kPopupHalfHeight, effect_frame(p.ht_a),
                           p.ht_idx == kPopupHit});
    return out;
}

}  // namespace play
