/*
 * Scans the note table for pending and hit notes and turns the result into score and all-combo
 * state. decide_allcombo reads HIT and SCORE from the game state, so update_score has to run
 * before it.
 */
#include "play/progress.h"

#include <algorithm>

#include "state/game_state.h"
#include "state/score_percent.h"

namespace play {

void onpu_first(PlayState& st) {
    for (int i = st.shindo; i < st.onpu_cnt; ++i)
        if (st.onpu[i].result == kPending) {
            st.shindo = i;
            return;
        }
}

bool onpu_owari(const PlayState& st) {
    for (int i = st.shindo; i < st.onpu_cnt; ++i)
        if (st.onpu[i].result == kPending) return false;
    return true;
}

int game_meichu(const PlayState& st) {
    int hits = 0;
    for (const chart::onpu& n : st.onpu) hits += n.result == kHit;
    return hits;
}

void update_score(const PlayState& st) {
    GameState& g = gs();
    g.MAXCOMBO = std::max(g.MAXCOMBO, g.COMBO);
    g.HIT = game_meichu(st);
    g.SCORE = score_percent(g.HIT, g.ONPU_CNT);
}

void decide_allcombo(PlayState& st) {
    if (st.allcombo_flag != 0 || !onpu_owari(st)) return;
    const GameState& g = gs();
    // The count is tested first because an empty chart has HIT equal to ONPU_CNT, both 0, and
    // would pass as all hit.
    const bool all_hit = g.ONPU_CNT > 0 && (g.ONPU_CNT == g.HIT || g.SCORE == 100);
    st.allcombo_flag = all_hit && g.SONG_ID != kTutorialSongId ? 2 : 1;
}

}  // namespace play
