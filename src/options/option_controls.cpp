// The controls of the open item. Choices (game difficulty, the switches, the language) close the
// panel; steppers (speed, offset, dividing lines, volumes) and the nickname keep it open.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "input/pointer.h"
#include "options/option_layout.h"
#include "options/option_steps.h"
#include "platform/engine.h"
#include "platform/text.h"
#include "platform/window.h"
#include "state/game_state.h"
#include "state/save_data.h"
#include "state/screens.h"

namespace {
void close(option_screen& s) {
    s.select = -1;
    s.closed_this_frame = true;
}

void step_within(int& value, int by, int low, int high) {
    if (by < 0 && value > low) value += by;
    if (by > 0 && value < high) value += by;
}

// A volume in whole percent, by tens within 0..100 (an edited save file's 55 steps to 65).
void step_volume(int& percent, int k) { percent = std::clamp(percent + (k == 0 ? -10 : 10), 0, 100); }

// A restart after a failed deletion would only load the old file again: the screen stays and
// says so instead.
void data_reset(option_screen& s) {
    if (s.select_timeline <= option_layout::kDeleteLiveAfter) return;
    if (!delete_save_data()) {
        s.reset_failed = true;
        return;
    }
    pf::world().restart();
}

// Control k of item `item` fired.
void apply(option_screen& s, int item, int k) {
    GameState& g = gs();
    switch (item) {
        case 0: g.GAME_DIF = k; close(s); break;
        case 1: s.nickname.start(g.LANGUAGE); break;
        case 2: step_within(g.SPEED, k == 0 ? -1 : 1, 1, 16); break;
        case 3:
            if (k == 3) {
                pf::world().goto_screen(rCalibrate);
                break;
            }
            g.OFFSET_GB = k == 2 ? 0 : g.OFFSET_GB + (k == 0 ? -10 : 10);
            break;
        case 4: step_within(g.RAIL_NUMBER, k == 0 ? -1 : 1, 0, 4); break;
        case 5: g.AUTO_RESET = k == 1; close(s); break;
        case 6: g.AUTOPLAY = k == 1; close(s); break;
        case 7: g.LANGUAGE = language_from_number(k); close(s); break;
        case 9: data_reset(s); break;
        case kHighResItem: g.HIGH_RES = k == 1; close(s); break;
        case kVibrationItem: g.VIBRATION = k == 1; close(s); break;
        case kMusicVolumeItem: step_volume(g.VOLUME_MUSIC, k); break;
        case kNoteSoundsItem: g.NOTE_SOUNDS = k == 1; close(s); break;
        case kNoteVolumeItem: step_volume(g.VOLUME_NOTES, k); break;
        case kScreenVolumeItem: step_volume(g.VOLUME_SCREENS, k); break;
        default: break;
    }
}
}  // namespace

void option_item_controls(option_screen& s) {
    if (s.select == -1) return;
    const int item = static_cast<int>(s.select);
    const double c = pf::screen_w() / 2.0;
    const auto controls = item_controls(item);
    for (int k = 0; k < static_cast<int>(controls.size()); ++k) {
        const OptionControl& b = controls[k];
        if (released_inside(c + b.left, b.top, c + b.left + b.width, b.top + b.height)) {
            apply(s, item, k);
            return;
        }
    }
}

bool option_nickname_step(option_screen& s) {
    if (!s.nickname.asking()) return false;
    // The old name stays until a new one fits; a window closed meanwhile keeps it.
    if (std::optional<std::string> name = s.nickname.poll()) gs().PLAYERNAME = std::move(*name);
    return true;
}
