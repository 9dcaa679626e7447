#include "result/result_evaluation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "state/game_state.h"
#include "state/level.h"
#include "state/save_data.h"

double experience_gain(double hit, double game_dif, double song_rank, double score) {
    const double q = std::trunc(hit / 10);
    const double f = 0.7 + game_dif * 0.3;
    const double gain = std::floor(q * f) + std::floor(song_rank * score * 0.01);
    // A catalogue level near the largest double overflows the product: the gain stops at the
    // largest finite number instead.
    return std::isnan(gain) ? 0 : std::clamp(gain, -DBL_MAX, DBL_MAX);
}

result_evaluation evaluate_play() {
    GameState& g = gs();
    result_evaluation r;
    r.hiscore_flag = 0;
    r.oldEXP = g.PLAYEREXP;
    r.dEXP = r.oldEXP;
    r.exp_up = experience_gain(g.HIT, g.GAME_DIF, g.SONG_RANK, g.SCORE);

    if (!g.AUTOPLAY) {
        // A tie keeps the old record: only a strictly better score is stored.
        if (g.SCORE > read_best_score(g.SONG_ID, g.SONG_HARD)) {
            write_best_score(g.SONG_ID, g.SONG_HARD, g.HIT, g.ONPU_CNT);
            r.hiscore_flag = 1;
        }
        r.oldEXP = g.PLAYEREXP;
        g.PLAYEREXP = add_experience(g.PLAYEREXP, r.exp_up);
    }

    g.PLAY_TIMES += 1;
    if (g.SCORE >= 80) g.CLEAR_TIMES += 1;
    if (g.SCORE >= 100) g.ALLCOMBO_TIMES += 1;
    if (g.SCORE >= 100 && r.hiscore_flag == 1) g.ALLCOMBO_NUM += 1;
    g.ALL_MISS += g.ONPU_CNT - g.HIT;
    save_data();
    return r;
}
