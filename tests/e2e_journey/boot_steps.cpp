// The boot as the player meets it: on a first start the logo, the nickname prompt (answered by
// the dialog driver on its own thread) and the tutorial; on a later start straight to the title.
#include <ctime>

#include "journey_steps.h"
#include "play/game_screen.h"
#include "result/result_screen.h"
#include "state/game_state.h"
#include "state/tutorial_song.h"
#include "title/init_screen.h"
#include "title/title_screen.h"

namespace journey {

namespace {

template <class T>
T* find() {
    return pf::world().first<T>();
}

double today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000.0 + (local.tm_mon + 1) * 100.0 + local.tm_mday;
}

}  // namespace

void boot_into_tutorial(JourneyPlayer& j) {
    j.wait_for("the boot logo at frame 100", 60 * kSecond, [&j] {
        const init_screen* boot = find<init_screen>();
        if (!boot || boot->timeline <= 100) return false;
        j.snap("boot.png");
        return true;
    });
    // The boot waits for the next screens' files where they are fetched (the browser's first start).
    j.wait_for("the boot to take the nickname", 120 * kSecond, [&j] {
        if (!find<game_screen>()) return false;
        const GameState& g = gs();
        // The language comes from the system on a first start.
        j.expected().boot(j.nickname(), today(), index(g.LANGUAGE));
        return j.check(g.PLAYERNAME == j.nickname(), "the boot took the nickname \"" + g.PLAYERNAME + "\"") &&
               j.check(g.START_TIME == today(), "the first-run date is " + fixed(g.START_TIME, 0)) &&
               j.check(g.SONG_KEYWORD == tutorial_song::kKeyword, "the first play is not the tutorial but " + g.SONG_KEYWORD);
    });
    play_starts(j, "the tutorial", tutorial_song::kId, 0);
    play_to_result(j, "the tutorial");
    // Of the notes a player could be sure of at the frame rate the play got (note_windows.h).
    j.wait_for("the tutorial's result", 1, [&j] {
        j.snap("result.png");
        const GameState& g = gs();
        const int excused = j.note_windows().unplayable_misses();
        if (excused > 0)
            j.summary("the tutorial: " + std::to_string(excused) + " notes missed that the frames left unsure");
        return j.check((g.HIT + excused) * 100 >= 95 * g.ONPU_CNT,
                       "the tutorial scored " + fixed(g.SCORE, 2) + " % with " + std::to_string(excused) +
                           " notes excused, below 95 %");
    });
}

void second_start(JourneyPlayer& j) {
    j.wait_for("the boot with the saved nickname", 10 * kSecond, [&j] {
        if (!find<init_screen>()) return false;
        return j.check(gs().PLAYERNAME == j.nickname(), "the boot has the nickname \"" + gs().PLAYERNAME + "\"");
    });
    j.wait_for("the title after the boot", 60 * kSecond, [&j] {
        if (!j.check(!find<game_screen>(), "the second start went into a play")) return false;
        if (!find<title_screen>()) return false;
        j.summary("second start: no nickname prompt, \"" + j.nickname() + "\" kept, the boot went on to the title");
        return true;
    });
}

}  // namespace journey
