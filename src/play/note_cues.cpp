/*
 * Fires each note's sound and sparks once, spending its snd or light flag as it does so, and
 * relies on the table's ms order to end each scan early.
 */
#include "play/note_cues.h"

#include <algorithm>

#include "chart/note_kind.h"
#include "platform/audio.h"
#include "play/judgement.h"
#include "play/lanes.h"
#include "state/game_state.h"

namespace play {

// The table is ordered by ms: past the first note that is not yet due, none is.
void play_note_sounds(PlayState& st) {
    for (int i = st.shindo; i < st.onpu_cnt; ++i) {
        chart::onpu& n = st.onpu[i];
        // At SHINDO 1000 a note at 1119 sounds now, while one at 1120 waits.
        if (n.ms - st.SHINDO >= 120) break;
        const bool sounds = n.kind == chart::note_kind::tap || n.kind == chart::note_kind::wide ||
                            n.kind == chart::note_kind::visible_node;
        if (sounds && n.snd == 1) {
            st.note_sounds[st.next_note_sound] = pf::audio_play(gs().SE_ONPU, n.pos + 1, false, pf::SoundGroup::kNotes);
            // The index wraps, so a new handle replaces the oldest one kept.
            st.next_note_sound = (st.next_note_sound + 1) % int(st.note_sounds.size());
            n.snd = 0;
        }
    }
}

void stop_note_sounds(PlayState& st) {
    for (pf::SoundHandle& h : st.note_sounds) {
        pf::audio_stop(h);
        h = pf::kNone;
    }
}

void emit_hit_lights(PlayState& st) {
    // A note hit early may already lie behind shindo when its time passes, so the scan starts five
    // notes back, but not below index 0.
    for (int i = std::max(0, st.shindo - 5); i < st.onpu_cnt; ++i) {
        chart::onpu& n = st.onpu[i];
        if (n.ms >= st.SHINDO) break;  // ordered by ms: no later note has passed either
        const bool lights =
            n.kind == chart::note_kind::tap || n.kind == chart::note_kind::wide || chart::is_hold_node(n.kind);
        if (lights && n.result == kHit && n.light == 1) {
            spark_row(st, lane_x(n.pos), n.width);
            n.light = 0;
        }
    }
}

}  // namespace play
