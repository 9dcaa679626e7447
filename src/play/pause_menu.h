// The play screen's pause: the button in the top-right corner, the menu of resume, retry and
// back, and the 60-frame countdown before the music resumes. Also the all-combo banner's timer
// and the song plate's easing, which run beside it in the update.
#pragma once
#include <functional>

#include "play/play_state.h"

namespace play {

// pause values.
inline constexpr int kPlaying = 0;
inline constexpr int kMenuOpen = 1;
inline constexpr int kResuming = 2;
inline constexpr int kLeaving = 3;

struct Rect {
    double left, top, right, bottom;
};
// The pause button's corner, and the menu items 0 resume, 1 retry, 2 back (400 x 120 each,
// centred on the screen at -180, 0 and +180 pixels).
Rect pause_button_rect();
Rect pause_item_rect(int item);

// Starts one of the controller's leave countdowns (1 retry, 2 back) and its fade-out.
using StartLeave = std::function<void(int countdown)>;

// In this order: the all-combo timer, the pause button, the menu's releases (a later item
// overrides an earlier one released in the same frame) and the resume countdown. Counts
// PAUSE_TIMES, RETRY_TIMES and BACK_TIMES and pauses and resumes the music.
void update_pause(PlayState& st, const StartLeave& start_leave);

// The song plate widens toward its target by 5% of the remaining width per update.
void ease_song_plate(PlayState& st);

}  // namespace play
