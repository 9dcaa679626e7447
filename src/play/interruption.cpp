#include "play/interruption.h"

#include "platform/audio.h"
#include "platform/input.h"
#include "play/note_cues.h"
#include "play/pause_menu.h"
#include "state/game_state.h"

namespace play {

void follow_app_away(PlayState& st, double now_ms) {
    if (!pf::app_interrupted() && !pf::app_away()) return;
    // A play on its way out (to its result, a retry or the songs) keeps going there.
    if (st.fade_flag != 0 || st.pause == kLeaving) return;
    if (st.pause == kPlaying) {
        st.pause = kMenuOpen;
        gs().PAUSE_TIMES += 1;
        pf::audio_pause(st.bgm_play);
        stop_note_sounds(st);
    } else if (st.pause == kResuming) {
        st.pause = kMenuOpen;
        st.pause_timer = 0;
    }
    // The clock reads start_time against the program clock: moving it by the gap keeps the song
    // where the previous update left it. While notes are pending the paused music then holds it.
    if (st.start_flag == 1) st.start_time += now_ms - st.clock_ms;
}

}  // namespace play
