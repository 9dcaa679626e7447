// The play screen as the player meets it: its start, the fingers on the lanes, the pause menu
// and the result screen's two buttons.
#include <cmath>
#include <fstream>
#include <memory>

#include "journey_steps.h"
#include "platform/audio.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "play/game_screen.h"
#include "result/result_screen.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/score_percent.h"

namespace journey {

namespace {

template <class T>
T* find() {
    // Null when the world holds no such object, so the polls below test the result before they use
    // it.
    return pf::world().first<T>();
}

double W() { return pf::screen_w(); }
double H() { return pf::screen_h(); }

// Note lines of a chart file, counted from its text: every line that starts with '<'.
int chart_file_notes(const std::string& path) {
    // A file that cannot be opened counts as 0 notes, which play_starts turns down.
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += !line.empty() && line[0] == '<';
    return n;
}

// A play screen that has only just been made (the one it replaces is leaving or gone).
const game_screen* new_play() {
    const game_screen* play = find<game_screen>();
    // After a retry the old play screen can still be found for a while; its higher timeline or its
    // fade keeps it from passing for the new one.
    return play && play->st.timeline <= 10 && play->st.fade_flag == 0 ? play : nullptr;
}

const game_screen* running_play() {
    const game_screen* play = find<game_screen>();
    return play && play->st.fade_flag == 0 ? play : nullptr;
}

// Whether the pause menu's three items answer: the menu is up and nothing is held.
bool menu_open() {
    const game_screen* play = running_play();
    // The steps here tell the play's states apart by st.pause: 0 while it runs, 1 with the menu
    // up, 2 during the resume countdown and 3 once retry or back is chosen.
    return play && play->st.pause == 1;
}

// `dy` is the item's distance from the screen's centre: -180 for resume, 0 for retry, 180 for
// back. Waiting for state 1 first keeps the tap from landing before the items answer.
void tap_menu_item(JourneyPlayer& j, const std::string& name, double dy) {
    j.wait_for("the pause menu before " + name, 2 * kSecond, menu_open);
    j.tap("the pause menu's " + name, [dy](double& x, double& y) {
        x = W() / 2;
        y = H() / 2 + dy;
    });
}

}  // namespace

void play_starts(JourneyPlayer& j, const std::string& what, double song_id, double hard) {
    // The condition runs after this function has returned, so `what` and the numbers are captured
    // by value; just the player is held by reference.
    j.wait_for(what + " on a new play screen", 15 * kSecond, [&j, what, song_id, hard] {
        const game_screen* play = new_play();
        if (!play) return false;
        const GameState& g = gs();
        // Prism Rush on Hard, with keyword prism_rush and difficulty 2, gives
        // bitmap/prism_rush.2.tsb.
        const std::string chart = "bitmap/" + g.SONG_KEYWORD + "." + fixed(g.SONG_HARD, 0) + ".tsb";
        const int file_notes = chart_file_notes(pf::data_path(chart));
        // The song is checked before the notes, so a wrong song is reported as such and not as a
        // wrong note count. An empty or absent chart fails too, even if the play also holds 0
        // notes.
        if (!j.check(g.SONG_ID == song_id && g.SONG_HARD == hard,
                     what + ": the play runs song " + fixed(g.SONG_ID, 0) + " at difficulty " +
                         fixed(g.SONG_HARD, 0)) ||
            !j.check(file_notes > 0 && play->st.onpu_cnt == file_notes,
                     what + ": the play holds " + std::to_string(play->st.onpu_cnt) + " notes, " + chart + " " +
                         std::to_string(file_notes)))
            return false;
        // Recorded just before the step succeeds, so polls that return false add no start to the
        // expected save.
        j.expected().play_started(g.SONG_ID, g.SONG_HARD, g.SPEED, g.GAME_DIF);
        return true;
    });
}

void play_to_result(JourneyPlayer& j, const std::string& what, double picture_at_ms) {
    // Shared because the condition outlives this call and has to remember the picture between
    // polls. It starts out true when no picture is wanted, as with a time of 0.
    auto pictured = std::make_shared<bool>(picture_at_ms <= 0);
    j.play_until(what + " played to its end", 180 * kSecond, [&j, picture_at_ms, pictured] {
        const game_screen* play = running_play();
        if (!*pictured && play && play->st.start_flag == 1 && play->st.SHINDO > picture_at_ms) {
            j.snap("play.png");
            *pictured = true;
        }
        // The step ends when the result screen exists, whether or not the picture's time was
        // reached.
        return find<result_screen>() != nullptr;
    });
    j.wait_for(what + ": the result's buttons come to rest", 30 * kSecond, [&j, what] {
        const result_screen* r = find<result_screen>();
        // An earlier tap could miss, since result_retry and result_back aim at the buttons'
        // current anchors.
        if (!r || r->timeline < 320) return false;
        const GameState& g = gs();
        // Takes the rank and the hits from the game's live state, because a real play's outcome is
        // not known beforehand.
        j.expected().play_finished(g.SONG_ID, g.SONG_HARD, g.SONG_RANK, g.GAME_DIF, g.AUTOPLAY != 0, g.HIT,
                                   g.ONPU_CNT);
        j.summary(what + ": " + fixed(g.HIT, 0) + "/" + fixed(g.ONPU_CNT, 0) + " notes hit, score " +
                  fixed(g.SCORE, 2) + " %" + (g.AUTOPLAY != 0 ? " (autoplay)" : "") + ", game difficulty " +
                  fixed(g.GAME_DIF, 0) + (r->hiscore_flag == 1 ? ", a new best" : ""));
        // Exact equality holds because both sides come from the same calculation; 30 hits of 40
        // notes must give 75. The count is tested first, so score_percent is not asked about a
        // play without notes.
        return j.check(g.ONPU_CNT > 0 && g.SCORE == score_percent(g.HIT, g.ONPU_CNT), what + ": the score is not hits x 100 / notes");
    });
}

void play_then_pause(JourneyPlayer& j, double at_ms, bool with_pictures) {
    j.play_until("the song clock at " + fixed(at_ms / 1000, 0) + " s", 60 * kSecond, [at_ms] {
        const game_screen* play = running_play();
        // The clock counts once start_flag is 1, and a fading screen is ruled out by running_play.
        return play && play->st.start_flag == 1 && play->st.SHINDO > at_ms;
    });
    j.tap("the pause button", [](double& x, double& y) {
        x = W() - 100;
        y = 100;
    });
    j.wait_for("the pause menu", kSecond, [&j, with_pictures] {
        const game_screen* play = running_play();
        if (!play || play->st.pause != 1) return false;
        // Counted when the menu is seen, not when the button is tapped, so a tap that opened no
        // menu leaves the expected save as it was.
        j.expected().paused();
        if (with_pictures) j.snap("pause.png");
        return j.check(pf::audio_is_paused(play->st.bgm_play), "the music plays on in the pause menu");
    });
}

void pause_resume(JourneyPlayer& j) {
    // Carries the clock from the first step to the last one, both of which run after this function
    // has returned.
    auto paused_at = std::make_shared<double>(0);
    // Reads the clock when the step runs, not when it is added. It needs a play screen to be
    // there, so pause_resume has to follow play_then_pause.
    j.wait_for("the paused clock", 1, [paused_at] {
        *paused_at = find<game_screen>()->st.SHINDO;
        return true;
    });
    tap_menu_item(j, "resume", -180);
    // The countdown is waited for on its own, which proves that the tap was taken before the
    // return to state 0 is looked for.
    j.wait_for("the resume countdown", kSecond, [] {
        const game_screen* play = running_play();
        return play && play->st.pause == 2;
    });
    j.wait_for("the play again after the countdown", 3 * kSecond, [&j, paused_at] {
        const game_screen* play = running_play();
        if (!play || play->st.pause != 0) return false;
        // Leaves room for the updates around the pause and the resume: a clock paused at 6000 may
        // read 6099 here, but not 6100.
        return j.check(std::abs(play->st.SHINDO - *paused_at) < 100,
                       "the song clock moved from " + fixed(*paused_at, 0) + " to " + fixed(play->st.SHINDO, 0) +
                           " ms while paused");
    });
}

void pause_retry(JourneyPlayer& j) {
    tap_menu_item(j, "retry", 0);
    j.wait_for("the retry chosen", kSecond, [&j] {
        // Uses find and not running_play, so the choice is still seen if the screen's fade has
        // already begun.
        const game_screen* play = find<game_screen>();
        if (!play || play->st.pause != 3) return false;
        // State 3 looks the same for retry and back. This step trusts the item tapped, and the
        // play_starts that follows shows that a new play really came.
        j.expected().retried();
        return true;
    });
}

void pause_back(JourneyPlayer& j) {
    tap_menu_item(j, "back", 180);
    // Recorded as a back on state 3 alone; the wait for the song select screen below tells it from
    // a retry.
    j.wait_for("the back chosen", kSecond, [&j] {
        const game_screen* play = find<game_screen>();
        if (!play || play->st.pause != 3) return false;
        j.expected().backed();
        return true;
    });
    j.wait_for("the song select screen after back", 5 * kSecond, [] { return find<select_screen>() != nullptr; });
}

void result_retry(JourneyPlayer& j) {
    // The retry button's area: 800 wide, left of its anchor dButtonX[0], from H - 360 to H - 240.
    j.tap("the result's retry button", [](double& x, double& y) {
        const result_screen* r = find<result_screen>();
        // 400 left of the anchor is the middle of the 800 wide area, and H - 300 is the middle of
        // its height. The anchor is read at the moment of the tap, as the buttons move in.
        x = r ? r->dButtonX[0] - 400 : 0;
        y = H() - 300;
    });
    j.wait_for("the retry chosen on the result", kSecond, [&j] {
        const result_screen* r = find<result_screen>();
        // The fade is the sign that the button was taken; the new play is left to the play_starts
        // after it.
        if (!r || r->fade_flag == 0) return false;
        j.expected().retried();
        return true;
    });
}

void result_back(JourneyPlayer& j) {
    // The back button's area: 800 wide, left of its anchor dButtonX[1], from H - 180 to H - 60.
    j.tap("the result's back button", [](double& x, double& y) {
        const result_screen* r = find<result_screen>();
        // The same sum as for the retry, with the second anchor: H - 120 lies halfway between H -
        // 180 and H - 60.
        x = r ? r->dButtonX[1] - 400 : 0;
        y = H() - 120;
    });
    j.wait_for("the song select screen after the result", 10 * kSecond,
               [] { return find<select_screen>() != nullptr; });
}

}  // namespace journey
