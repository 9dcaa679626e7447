/*
 * Turns releases over the pause button and the three menu items into changes of st.pause: from
 * playing to the open menu, then to resuming or leaving. Leaving goes through the start_leave
 * callback, which starts the fade and the countdown to the next screen. The HUD draws from the
 * same state and rectangles.
 */
#include "play/pause_menu.h"

#include "input/pointer.h"
#include "platform/audio.h"
#include "platform/window.h"
#include "play/game_screen.h"
#include "play/progress.h"
#include "state/game_state.h"

namespace play {

namespace {

bool released_in(const Rect& r) { return release_in_all(r.left, r.top, r.right, r.bottom); }

// Not in the song's first second, not once the screen is being left, and, outside the tutorial,
// not once every note is judged.
bool pause_button_works(const PlayState& st) {
    return st.end_flag == 1 && st.fade_flag == 0 && (!onpu_owari(st) || gs().SONG_ID == kTutorialSongId) &&
           st.pause == kPlaying;
}

void run_menu(PlayState& st, const StartLeave& start_leave) {
    GameState& g = gs();
    // The three tests are independent, so several may pass in one update. The last assignment
    // wins: resume and retry together end in kLeaving.
    if (released_in(pause_item_rect(0))) st.pause = kResuming;
    if (released_in(pause_item_rect(1))) {
        st.pause = kLeaving;
        g.RETRY_TIMES += 1;
        start_leave(game_screen::kLeaveToRetry);
    }
    if (released_in(pause_item_rect(2))) {
        st.pause = kLeaving;
        g.BACK_TIMES += 1;
        start_leave(game_screen::kLeaveToSelect);
    }
}

}  // namespace

Rect pause_button_rect() { return {pf::screen_w() - 200.0, 0, static_cast<double>(pf::screen_w()), 200}; }

Rect pause_item_rect(int item) {
    // Items are 120 high and 180 apart, leaving 60 between them, so one point cannot hit two.
    const double cx = pf::screen_w() / 2.0, cy = pf::screen_h() / 2.0 + 180.0 * (item - 1);
    return {cx - 200, cy - 60, cx + 200, cy + 60};
}

void update_pause(PlayState& st, const StartLeave& start_leave) {
    if (st.allcombo_flag == 2 && st.allcombo_timer < 60) st.allcombo_timer += 1;

    if (pause_button_works(st) && released_in(pause_button_rect())) {
        st.pause = kMenuOpen;
        gs().PAUSE_TIMES += 1;
        pf::audio_pause(st.bgm_play);
    }
    if (st.pause == kMenuOpen) run_menu(st, start_leave);

    // Tested after the menu, so the update that picks resume already counts as 1. The music
    // resumes on count 61.
    if (st.pause == kResuming) {
        st.pause_timer += 1;
        if (st.pause_timer > 60) {
            pf::audio_resume(st.bgm_play);
            st.pause_timer = 0;
            st.pause = kPlaying;
        }
    }
}

// Closes 5% of the remaining gap per update: a gap of 400 shrinks by 20, then by 19.
void ease_song_plate(PlayState& st) { st.song_info_w -= (st.song_info_w - st.song_info_wmax) * 0.05; }

}  // namespace play
