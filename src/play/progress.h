// Where the play stands: the first pending note, whether every note is judged, the hit count,
// the score and the all-combo decision.
#pragma once
#include "play/play_state.h"

namespace play {

// Moves shindo to the first pending note from its present value on; unchanged when none is left.
void onpu_first(PlayState& st);
// True when no note is pending. Notes before shindo are never pending (results only move on).
bool onpu_owari(const PlayState& st);
// Notes judged hit.
int game_meichu(const PlayState& st);

// MAXCOMBO, HIT and SCORE from the note table and COMBO. An empty chart scores 0.
void update_score(const PlayState& st);
// Once every note is judged, decides allcombo_flag once: 2 when every note was hit (never in
// the tutorial, never for an empty chart), otherwise 1.
void decide_allcombo(PlayState& st);

}  // namespace play
