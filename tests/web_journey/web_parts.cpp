#include "web_parts.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "../e2e_journey/journey_steps.h"
#include "figures.h"
#include "options/calibration_screen.h"
#include "options/click_track.h"
#include "options/option_screen.h"
#include "platform/backend.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/haptics.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/window.h"
#include "play/game_screen.h"
#include "play/song_clock.h"
#include "result/result_screen.h"
#include "select/select_layout.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "state/save_data.h"
#include "state/score_percent.h"
#include "state/screens.h"
#include "state/tutorial_song.h"
#include "title/title_screen.h"

namespace journey {

namespace {

// Catalogue rows and their song ids: the shortest song of the rows a phone shows unscrolled.
constexpr int kPixelGarden = 2;
constexpr double kPixelGardenId = 10003, kTutorialId = tutorial_song::kId;
constexpr int kEasy = 0;
// A row whose song no part has played: offline its files cannot come.
constexpr int kNeverFetched = 0;

template <class T>
T* find() {
    return pf::world().first<T>();
}

// True once every write to the save folder has been copied out to IndexedDB (save_folder.cpp
// keeps the counts on Module).
EM_JS(int, page_saves_stored, (), {
    var s = Module.tessoriaSaves;
    return s && s.loaded && !s.busy && !s.again && s.stored === s.asked ? 1 : 0;
});

// When this start's first frame ran and when its last result screen was made (the result
// saves as it is made): the running time the file holds follows from them.
struct Moments {
    double first_frame_ms = -1, result_ms = -1;
};
Moments& moments() {
    static Moments m;
    return m;
}

struct MomentWatch : pf::Object {
    MomentWatch() { persistent = true; }
    void on_step() override {
        Moments& m = moments();
        const double now = pf::current_time_ms();
        if (m.first_frame_ms < 0) m.first_frame_ms = now;
        const result_screen* r = find<result_screen>();
        if (r && r->timeline <= 1) m.result_ms = now;
        measure_frame();
    }
};

// The file's stored running time, read as text.
double stored_alltime() {
    std::ifstream in(savedata_path());
    for (std::string line; std::getline(in, line);)
        if (line.rfind("alltime=", 0) == 0) return std::atof(line.c_str() + 8);
    return -1;
}

// What the parts before this one left in the save file.
void expect_carried(JourneyPlayer& j, const Carry& carry) {
    j.expected().boot(kNickname, carry.start_date, carry.language);
    for (const Carry::Play& p : carry.plays) {
        j.expected().play_started(p.song_id, p.hard, p.speed, p.game_dif);
        j.expected().play_finished(p.song_id, p.hard, p.rank, p.game_dif, false, p.hits, p.notes);
    }
}

// The play just finished, as the next parts must find it stored. A play under a software
// renderer may have notes that the frames left a player unsure of (../e2e_journey/
// note_windows.h: fewer than three updates in the window, or updates around it too far apart;
// most often the first notes, while the page is still busy starting the music, and every slow
// stretch on a loaded machine): those are excused, as the play judges what a player would at
// the frame rate it got; every other note must be hit.
void carry_play(JourneyPlayer& j, Carry& carry, const std::string& what) {
    j.wait_for(what + ": every note hit", 1, [&j, &carry, what] {
        const GameState& g = gs();
        carry.plays.push_back({double(g.SONG_ID), double(g.SONG_HARD), double(g.SPEED), double(g.GAME_DIF),
                               double(g.SONG_RANK), double(g.HIT), double(g.ONPU_CNT)});
        const int excused = figures().unplayable_misses;
        if (excused > 0)
            j.summary(what + ": " + std::to_string(excused) + " notes missed that the frames left unsure");
        return j.check(g.HIT + excused >= g.ONPU_CNT,
                       what + ": " + fixed(g.HIT, 0) + " of " + fixed(g.ONPU_CNT, 0) + " notes hit, " +
                           std::to_string(excused) + " excused");
    });
}

// The save file as the part implies, then durable in the browser's storage.
void save_checked_and_stored(JourneyPlayer& j, Carry& carry) {
    j.wait_for("the save file as the journey implies", 1, [&j, &carry] {
        const Moments& m = moments();
        j.expected().saved_at(carry.alltime + (m.result_ms - m.first_frame_ms) / 1000 + 1);
        bool ok = true;
        for (const std::string& problem : j.expected().compare(savedata_path()))
            ok = j.check(false, "save file: " + problem);
        if (!ok) return false;
        carry.alltime = stored_alltime();
        j.summary("save file: every key as the journey implies (experience " + fixed(j.expected().experience(), 0) + ")");
        return true;
    });
    j.wait_for("the save file durable in the browser's storage", 30 * kSecond, [] { return page_saves_stored() != 0; });
}

void snap_after(JourneyPlayer& j, const std::string& what, int frames, const std::string& picture) {
    auto n = std::make_shared<int>(0);
    j.wait_for(what, frames + 1, [&j, n, frames, picture] {
        if (++*n < frames) return false;
        j.snap(picture);
        return true;
    });
}

// Ends the part after `frames` more frames: a picture asked for last is taken while the game
// still draws, not after its page has stopped.
void end_after(JourneyPlayer& j, int frames) {
    auto n = std::make_shared<int>(0);
    j.wait_for("the end", frames + 1, [n, frames] {
        if (++*n < frames) return false;
        pf::world().quit();
        return true;
    });
}

// The best score of a song's chart among the plays carried; 0 with none.
double carried_record(const Carry& carry, double song_id = kPixelGardenId, double hard = kEasy) {
    double best = 0;
    for (const Carry::Play& p : carry.plays)
        if (p.song_id == song_id && p.hard == hard) best = std::max(best, score_percent(p.hits, p.notes));
    return best;
}

// On the result of a play of Pixel Garden on Easy: a new best exactly when it beats the record
// carried; the play carried on and the save file checked and stored.
void result_carried(JourneyPlayer& j, Carry& carry, const std::string& what) {
    j.wait_for(what + ": a new best only above the record", 1, [&j, &carry, what] {
        const result_screen* r = find<result_screen>();
        const bool better = gs().SCORE > carried_record(carry);
        j.snap("song_result.png");
        return j.check(r && (r->hiscore_flag == 1) == better,
                       what + (better ? ": a better score is no new best" : ": a score no better is a new best"));
    });
    carry_play(j, carry, what);
    save_checked_and_stored(j, carry);
}

// Pixel Garden on Easy from the song list to its result, with a picture of the play once the
// song clock passes `picture_at_ms`.
void play_song(JourneyPlayer& j, Carry& carry, const std::string& what, double picture_at_ms) {
    choose_chart(j, kPixelGarden, kEasy, 0, true);
    play_starts(j, what, kPixelGardenId, kEasy);
    play_to_result(j, what, picture_at_ms);
    result_carried(j, carry, what);
}

void part_first(JourneyPlayer& j, Carry& carry) {
    boot_into_tutorial(j);
    j.wait_for("the first start's date and language", 1, [&carry] {
        carry.start_date = gs().START_TIME;
        carry.language = index(gs().LANGUAGE);
        return true;
    });
    carry_play(j, carry, "the tutorial");
    save_checked_and_stored(j, carry);
}

void part_again(JourneyPlayer& j, Carry& carry) {
    expect_carried(j, carry);
    second_start(j);
    j.wait_for("the stored experience", 1, [&j] {
        return j.check(gs().PLAYEREXP == j.expected().experience(),
                       "the experience read back is " + fixed(gs().PLAYEREXP, 0) + ", stored " +
                           fixed(j.expected().experience(), 0));
    });
    snap_after(j, "the title's buttons in", 2 * kSecond, "title.png");
    title_to_select(j);
    // The pictures of a play are taken in a pause of its notes: a screenshot holds the browser
    // up for a moment, as a player's phone might, and this is no test of that.
    play_song(j, carry, "Pixel Garden on Easy", 19200);
}

void part_record(JourneyPlayer& j, Carry& carry) {
    expect_carried(j, carry);
    second_start(j);
    snap_after(j, "the title's buttons in", 2 * kSecond, "title.png");
    title_to_select(j);
    j.wait_for("the record on the song list", 10 * kSecond, [&j, &carry] {
        const select_screen* s = find<select_screen>();
        if (!s || s->timeline < 120) return false;
        j.snap("select_record.png");
        if (!j.check(carried_record(carry) > 0 && s->song_num > kPixelGarden, "no play of Pixel Garden was carried"))
            return false;
        const double want = carried_record(carry);
        const double listed = s->songs[kPixelGarden].song_hiscore[kEasy], stored = read_best_score(kPixelGardenId, kEasy);
        j.summary("record after a reload: Pixel Garden on Easy listed at " + fixed(listed, 2) + " %, stored " +
                  fixed(stored, 2) + " %");
        return j.check(listed == want && stored == want,
                       "the song list shows " + fixed(listed, 2) + " % and the file " + fixed(stored, 2) + " %, not " +
                           fixed(want, 2) + " %");
    });
    j.wait_for("the tutorial's record kept", 1, [&j, &carry] {
        const double want = carried_record(carry, kTutorialId, 0);
        return j.check(want > 0 && read_best_score(kTutorialId, 0) == want,
                       "the tutorial's record reads " + fixed(read_best_score(kTutorialId, 0), 2) + " %, not " +
                           fixed(want, 2) + " %");
    });
    play_song(j, carry, "Pixel Garden on Easy again", 6400);
}

// With the network off: the page came from the service worker's cache. A song never fetched
// says so on its row and the game goes on; the song played before plays again to its result.
void part_offline(JourneyPlayer& j, Carry& carry) {
    expect_carried(j, carry);
    second_start(j);
    title_to_select(j);
    j.wait_for("the song list to settle", 10 * kSecond, [] {
        const select_screen* s = find<select_screen>();
        return s && s->timeline >= 120;
    });
    j.tap("a song never fetched", [](double& x, double& y) {
        const select_screen* s = find<select_screen>();
        x = pf::screen_w() * 13 / 16;
        y = select_layout::row_top(s ? s->list_y : 0, kNeverFetched) + select_layout::kRowHeight / 2;
    });
    j.wait_for("its message", 60 * kSecond, [&j] {
        const select_screen* s = find<select_screen>();
        if (!s || s->select != kNeverFetched) return false;
        const pf::Content c = pf::song_content(s->songs[kNeverFetched].song_keyword);
        if (c.state != pf::Content::State::failed) return false;
        j.snap("offline_message.png");
        j.summary("offline: \"" + s->songs[kNeverFetched].song_name + "\" cannot be fetched and says so on its row");
        return j.check(s->bgm_play == pf::kNone && s->preview_waiting, "a song without its files is previewed");
    });
    play_song(j, carry, "Pixel Garden on Easy offline", 6400);
}

// A new build has been served over the old one: this start runs it. Nothing of the save file
// has changed on the way.
void part_update(JourneyPlayer& j, Carry& carry) {
    expect_carried(j, carry);
    second_start(j);
    j.wait_for("the save file after the update", 1, [&j, &carry] {
        // The boot has saved as it started, a moment after the last part's end.
        j.expected().saved_at(carry.alltime);
        bool ok = true;
        for (const std::string& problem : j.expected().compare(savedata_path()))
            ok = j.check(false, "save file after the update: " + problem);
        if (ok) j.summary("update: the save file holds every key as before");
        return ok;
    });
    snap_after(j, "the title's buttons in", 2 * kSecond, "title_updated.png");
    end_after(j, 2 * kSecond);
}

// The calibration's listening step in the browser: from the options' offset panel, a touch
// given at each moment the mixer says a click is heard, carrying that moment as the browser's
// own time stamp. The touches reach the game frames later, as a page's do; with their own times
// the taps land on the clicks, where the times of the frames that took them (60 to 90 ms apart
// here) would scatter them by tens of milliseconds. Both the median and the spread are held to
// the song clock's drift tolerance: the screen's clock, like the play's, follows the page's
// audio position only when the two part by more than that, and that position moves unevenly
// between the page's large callbacks, so the clicks' heard moments wander by up to that much
// (spreads of 4 to 12 ms have been seen). Apply then sets and stores the offset.
void part_calibrate(JourneyPlayer& j, Carry& carry) {
    expect_carried(j, carry);
    second_start(j);
    // As the other parts do: the title settles (and the page with its first touch) before the
    // first tap on it.
    snap_after(j, "the title's buttons in", 2 * kSecond, "title.png");
    title_to_options(j, false);
    open_item(j, 3, "the offset");
    j.tap("the calibration button", [](double& x, double& y) {
        x = pf::screen_w() / 2;
        y = 680;
    });
    j.wait_for("the calibration screen", 10 * kSecond, [] { return find<calibration_screen>() != nullptr; });
    snap_after(j, "its instructions", kSecond, "calibration_ready.png");
    j.tap("START", [](double& x, double& y) {
        const CalibrationButton b = calibration_layout::slot(2);
        x = b.left + b.width / 2;
        y = b.top + b.height / 2;
    });
    auto next = std::make_shared<int>(click_track::kCountIn);
    auto pictured = std::make_shared<bool>(false);
    j.wait_for("the listening step to its end", 60 * kSecond, [&j, next, pictured] {
        const calibration_screen* c = find<calibration_screen>();
        if (!c) return j.check(false, "the calibration screen went away");
        if (c->phase == calibration_screen::Phase::ListenDone) return true;
        if (c->phase != calibration_screen::Phase::Listening) return false;
        const double heard = pf::audio_position(c->click_play) * 1000;
        const double now = pf::current_time_ms();
        while (heard > 0 && *next < click_track::kCountIn + kCalibrationTaps &&
               click_track::click_ms(*next) - heard < 400) {
            const double at = now + click_track::click_ms(*next) - heard;
            const double x = 300 + 110.0 * (*next % 12), y = 300 + 45.0 * (*next % 9);
            const SDL_FingerID finger = 40 + *next % 3;
            put_finger_at(SDL_FINGERDOWN, finger, x, y, at);
            put_finger_at(SDL_FINGERUP, finger, x, y, at + 60);
            ++*next;
        }
        if (!*pictured && c->taps.count() >= 12) {
            *pictured = true;
            j.snap("calibration_listening.png");
        }
        return false;
    });
    // The page's audio and the driver's touches share the machine with everything else: where it
    // ran more work than it has cores (the driver's figure, Module.journeyLoad), the moments the
    // clicks were heard and the touches given drift apart by what the machine held them up, as
    // no player's phone would, and a tap held up past the listening's end is not counted. There
    // the taps must only have been taken, and Apply must then do what the screen does with them.
    auto trusted = std::make_shared<bool>(true);
    j.wait_for("the taps on the clicks", 1, [&j, trusted] {
        const TapVerdict v = find<calibration_screen>()->verdict;
        *trusted = v.trusted();
        j.summary("calibration: " + fixed(v.taps, 0) + " taps given with the browser's time stamps, median " +
                  fixed(v.median, 2) + " ms, spread " + fixed(v.spread, 2) + " ms");
        const bool on_clicks = std::abs(v.median) <= play::kDriftToleranceMs + 1 && v.spread <= play::kDriftToleranceMs;
        const double load = EM_ASM_DOUBLE({ return Module.journeyLoad || 0; });
        const bool excused = !(v.taps == kCalibrationTaps && on_clicks) && load > 1;
        if (excused)
            j.summary("calibration: " + fixed(v.taps, 0) + " of " + std::to_string(kCalibrationTaps) +
                      " taps counted, excused: the machine ran at a load of " + fixed(load, 1) + " a core");
        return j.check(excused ? v.taps > 0 : v.taps == kCalibrationTaps && on_clicks,
                       "the taps came out " + fixed(v.median, 2) + " ms off their clicks with a spread of " +
                           fixed(v.spread, 2) + " ms over " + fixed(v.taps, 0) + " taps");
    });
    snap_after(j, "the result", 30, "calibration_result.png");
    j.tap("APPLY", [](double& x, double& y) {
        const CalibrationButton b = calibration_layout::slot(1);
        x = b.left + b.width / 2;
        y = b.top + b.height / 2;
    });
    auto offset_before = std::make_shared<double>(0);
    auto untrusted_frames = std::make_shared<int>(0);
    j.wait_for("the offset applied and stored", 30 * kSecond, [&j, trusted, offset_before, untrusted_frames] {
        const calibration_screen* c = find<calibration_screen>();
        if (!*trusted) {
            // Taps the screen does not trust: Apply leaves the offset as it was.
            if ((*untrusted_frames)++ == 0) *offset_before = gs().OFFSET_GB;
            if (*untrusted_frames < kSecond) return false;
            return j.check(c && !c->applied && gs().OFFSET_GB == *offset_before,
                           "Apply took taps the screen does not trust");
        }
        if (!c || !c->applied || page_saves_stored() == 0) return false;
        const double want = std::round(c->verdict.median) + 0.0;
        std::ifstream in(savedata_path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return j.check(gs().OFFSET_GB == want && text.find("offsetgb=" + pf::number_text(want) + "\n") != std::string::npos,
                       "the offset reads " + fixed(gs().OFFSET_GB, 0) + " ms, not the median's " + fixed(want, 0));
    });
    end_after(j, kSecond);
}

// Asks the driver to send the page away for `ms`: another tab comes to the front (the page is
// hidden and its frames stop), the browser freezes the page there, then the tab closes and the
// page comes back to the front. Taken between two frames, as the other ops are.
EM_JS(void, page_send_away, (double ms), { Module.journey.ops.push({away: ms}); });
// How often the page has seen itself hidden (interruptions.cpp counts it), and whether it is
// visible now.
EM_JS(int, page_times_hidden, (), {
    var w = Module.tessoriaAway;
    return w && w.counts ? w.counts.hidden : 0;
});
EM_JS(int, page_visible, (), { return document.visibilityState === "visible" ? 1 : 0; });

// The song list's preview with the page sent away: it stands while the page is hidden and goes on
// from where it stood once the page is back.
void preview_sent_away(JourneyPlayer& j) {
    constexpr double kAwayMs = 3000;
    struct Seen {
        double before = -1;  // the preview's position in the last frame before the page was hidden
        int times_hidden = 0;
    };
    auto seen = std::make_shared<Seen>();
    j.wait_for("the preview sent away", 1, [seen] {
        seen->before = pf::audio_position(find<select_screen>()->bgm_play);
        seen->times_hidden = page_times_hidden();
        page_send_away(kAwayMs);
        return true;
    });
    j.wait_for("the preview back with the page", 60 * kSecond, [&j, seen] {
        const select_screen* s = find<select_screen>();
        if (!s) return j.check(false, "the song list went away while the page was");
        if (page_times_hidden() == seen->times_hidden) {
            seen->before = pf::audio_position(s->bgm_play);
            return false;
        }
        if (!page_visible()) return false;
        const double back = pf::audio_position(s->bgm_play);
        j.summary("preview sent away for " + fixed(kAwayMs / 1000, 0) + " s: at " + fixed(seen->before, 2) +
                  " s before, at " + fixed(back, 2) + " s after");
        return j.check(back - seen->before < 1, "the preview played on while the page was away (" +
                                                    fixed(seen->before, 2) + " s to " + fixed(back, 2) + " s)");
    });
    j.wait_for("the preview going on after", 5 * kSecond, [seen] {
        const select_screen* s = find<select_screen>();
        return s && pf::audio_is_playing(s->bgm_play) && !pf::audio_is_paused(s->bgm_play) &&
               pf::audio_position(s->bgm_play) > seen->before + 0.3;
    });
}

// The page sent away in the middle of a play: in the first frame back the play pauses into its
// menu with the song where it stood as the page went (no song time passed while it was away, no
// note came due), the music paused; the menu's resume and its count-down lead on to the result,
// a new best exactly when it beats the record carried, and the pause counted in the save file.
// The page is sent away at a rest in the song's notes, where the other parts take their
// pictures of it.
void part_interrupt(JourneyPlayer& j, Carry& carry) {
    constexpr double kAwayMs = 8000, kAwayAtMs = 19200;
    expect_carried(j, carry);
    second_start(j);
    snap_after(j, "the title's buttons in", 2 * kSecond, "title.png");
    title_to_select(j);
    choose_chart(j, kPixelGarden, kEasy, 0, false, preview_sent_away);
    const std::string what = "Pixel Garden on Easy, sent away";
    play_starts(j, what, kPixelGardenId, kEasy);
    struct Gap {
        double last_ms = 0, last_shindo = 0;  // the last frame before the page was hidden
        double back_ms = -1;                  // the first frame after it was visible again
        int hidden_frames = 0;                // frames that ran while it was hidden (none should)
        int times_hidden = 0;                 // as the page counted before
    };
    auto gap = std::make_shared<Gap>();
    j.play_until("the song clock at " + fixed(kAwayAtMs / 1000, 1) + " s", 60 * kSecond, [] {
        const game_screen* play = find<game_screen>();
        return play && play->st.start_flag == 1 && play->st.pause == 0 && play->st.SHINDO > kAwayAtMs;
    });
    j.wait_for("the page sent away", 1, [gap] {
        gap->last_ms = pf::current_time_ms();
        gap->last_shindo = find<game_screen>()->st.SHINDO;
        gap->times_hidden = page_times_hidden();
        page_send_away(kAwayMs);
        return true;
    });
    // Frames may run on until the driver takes the op; the page counts the times it was hidden.
    j.wait_for("the page back, its play paused in the menu", 60 * kSecond, [&j, gap] {
        const game_screen* play = find<game_screen>();
        if (!play) return j.check(false, "the play went away while the page was");
        const double now = pf::current_time_ms();
        if (gap->back_ms < 0) {
            if (page_times_hidden() == gap->times_hidden) {
                gap->last_ms = now;
                gap->last_shindo = play->st.SHINDO;
            } else if (!page_visible()) {
                ++gap->hidden_frames;
            } else {
                gap->back_ms = now;  // the play takes its pause in this frame, after this step
            }
            return false;
        }
        j.snap("interrupted_pause.png");
        const double moved = play->st.SHINDO - gap->last_shindo;
        j.summary("sent away: " + fixed(gap->back_ms - gap->last_ms, 0) + " ms from the last frame before the page was "
                  "hidden to the first after, " + std::to_string(gap->hidden_frames) +
                  " frames run while hidden; the song clock moved " + fixed(moved, 0) + " ms");
        int missed = 0;
        for (const chart::onpu& n : play->st.onpu)
            missed += n.result == play::kMissed && n.ms > gap->last_shindo + play->st.HANTEIms;
        if (!j.check(play->st.pause == 1, "the play is not in its pause menu after the page came back (pause " +
                                              fixed(play->st.pause, 0) + ")") ||
            !j.check(pf::audio_is_paused(play->st.bgm_play), "the music plays on in the pause menu") ||
            !j.check(missed == 0, std::to_string(missed) + " notes missed for the time the page was away"))
            return false;
        j.expected().paused();
        // What the page's sound took of the absence: at most the frame before it and the
        // output's latency, never the time away.
        return j.check(moved >= 0 && moved < 500, "the song clock moved " + fixed(moved, 0) + " ms while the page was away");
    });
    pause_resume(j);
    // Its picture a moment after the count-down, still in the rest where the page was sent away.
    auto resumed_at = std::make_shared<double>(-1);
    j.play_until("the play going on after the count-down", 10 * kSecond, [&j, resumed_at] {
        const game_screen* play = find<game_screen>();
        if (!play || play->st.pause != 0) return false;
        if (*resumed_at < 0) *resumed_at = play->st.SHINDO;
        if (play->st.SHINDO < *resumed_at + 300) return false;
        j.snap("after_countdown.png");
        return true;
    });
    play_to_result(j, what, 0);
    result_carried(j, carry, what);
}

// A nickname with a character outside the font's subset: the whole font is fetched, and the
// name is drawn whole under the tutorial.
void part_font(JourneyPlayer& j, Carry&) {
    j.wait_for("the tutorial", 240 * kSecond, [] { return find<game_screen>() != nullptr; });
    j.wait_for("the whole font", 240 * kSecond, [&j] {
        const pf::Content c = pf::backend().content("font", false);
        if (c.state == pf::Content::State::fetching || c.state == pf::Content::State::absent) return false;
        return j.check(c.ready(), "the whole font could not be fetched");
    });
    snap_after(j, "the name drawn", kSecond, "font_name.png");
    j.wait_for("the name", 1, [&j] {
        j.summary("the nickname \"" + gs().PLAYERNAME + "\" drawn with the whole font, fetched for it");
        return true;
    });
    end_after(j, 2 * kSecond);
}

EM_JS(int, page_css_width, (), { return Module.canvas ? Module.canvas.clientWidth : 0; });

// On a dense screen the options list the high resolution item, and its choice, made by touch,
// reaches the drawing buffer: OFF, the buffer is the page's own pixels; ON, finer than them.
void high_res_choice(JourneyPlayer& j) {
    j.wait_for("the high resolution choice", 1, [&j] {
        option_screen* o = pf::world().first<option_screen>();
        const bool choice = pf::window_dense_drawing_choice();
        j.summary(choice ? "a dense screen: the options list the high resolution item"
                         : "a screen of one pixel a CSS pixel: no high resolution item");
        j.summary(pf::vibration_available() ? "a device that can vibrate: the options list VIBRATION"
                                            : "no vibration: no VIBRATION item");
        if (!j.check(o && o->list_max == option_rows(choice, pf::vibration_available()).count,
                     "the options list " + fixed(o ? o->list_max : 0, 0) + " items"))
            return false;
        o->list_ym = 1e9;  // as a throw to the end: the list holds it to its last row
        return true;
    });
    if (!pf::window_dense_drawing_choice()) return;
    j.wait_for("the list at its end for a picture", 5 * kSecond, [&j] {
        const option_screen* o = pf::world().first<option_screen>();
        if (!o || std::abs(o->list_y - o->list_ym) > 0.5) return false;
        j.snap("options_end.png");
        return true;
    });
    choose_option(j, kHighResItem, 0, "HIGH RESOLUTION off");
    j.wait_for("the buffer kept to the page's pixels", 5 * kSecond,
               [] { return pf::window_width() == page_css_width(); });
    choose_option(j, kHighResItem, 1, "HIGH RESOLUTION on");
    j.wait_for("the buffer finer again", 5 * kSecond, [&j] {
        if (pf::window_width() <= page_css_width()) return false;
        j.summary("HIGH RESOLUTION off: the buffer " + std::to_string(page_css_width()) +
                  " wide, as the page; on: " + std::to_string(pf::window_width()));
        return true;
    });
}

// Every screen at the page's size (a part run at three: a phone held sideways, a 4:3 tablet, a
// 21:9 monitor), pictured for a look: the title and the options, the song list, the panel and
// its start, a play and its pause menu, and a result of 100.0 % (the widest score) reached
// directly. The result's buttons must lie inside the screen.
void part_screens(JourneyPlayer& j, Carry& carry) {
    expect_carried(j, carry);
    second_start(j);
    title_to_options(j, true);
    high_res_choice(j);
    leave_options(j);
    title_to_select(j);
    choose_chart(j, kPixelGarden, kEasy, 0, true);
    play_starts(j, "Pixel Garden on Easy", kPixelGardenId, kEasy);
    // A short play: the pause menu's picture shows the field behind it.
    play_then_pause(j, 3200, true);
    pause_back(j);
    j.wait_for("a result of every note hit", 1, [] {
        GameState& g = gs();
        g.SONG_ID = kPixelGardenId;
        g.ONPU_CNT = 128;
        g.HIT = g.MAXCOMBO = 128;
        g.SCORE = 100;
        g.HIT_TIMING.assign(128, 4.0);
        pf::world().goto_screen(rResult);
        return true;
    });
    snap_after(j, "the result's buttons at rest", 400, "result.png");
    // Each button runs off the screen's right edge as drawn; what shows of it must be most of it
    // and lie inside the screen otherwise.
    j.wait_for("the result's buttons inside the screen", 1, [&j] {
        const result_screen* r = find<result_screen>();
        const double w = pf::screen_w(), h = pf::screen_h();
        for (const result_rect& b : {retry_button_rect(*r), back_button_rect(*r)})
            if (!j.check(b.left >= 0 && b.top >= 0 && b.bottom <= h && std::min(b.right, w) - b.left >= (b.right - b.left) / 2,
                         "a result button lies outside the " + fixed(w, 0) + " x " + fixed(h, 0) + " screen"))
                return false;
        j.summary("screens at " + fixed(pf::window_width(), 0) + " x " + fixed(pf::window_height(), 0) +
                  ": the logical screen " + fixed(w, 0) + " x " + fixed(h, 0));
        return true;
    });
    end_after(j, kSecond);
}

}  // namespace

std::string Carry::text() const {
    std::ostringstream out;
    out.precision(17);
    out << start_date << ' ' << language << ' ' << alltime;
    for (const Play& p : plays)
        out << ' ' << p.song_id << ' ' << p.hard << ' ' << p.speed << ' ' << p.game_dif << ' ' << p.rank << ' '
            << p.hits << ' ' << p.notes;
    return out.str();
}

Carry Carry::parse(const std::string& text) {
    Carry c;
    std::istringstream in(text);
    in >> c.start_date >> c.language >> c.alltime;
    for (Play p; in >> p.song_id >> p.hard >> p.speed >> p.game_dif >> p.rank >> p.hits >> p.notes;) c.plays.push_back(p);
    return c;
}

bool known_part(const std::string& part) {
    for (const char* p : {"first", "again", "record", "offline", "update", "calibrate", "interrupt", "screens", "font"})
        if (part == p) return true;
    return false;
}

void add_part(JourneyPlayer& j, const std::string& part, Carry& carry) {
    moments() = {};
    pf::world().create<MomentWatch>();
    if (part == "first") part_first(j, carry);
    else if (part == "again") part_again(j, carry);
    else if (part == "record") part_record(j, carry);
    else if (part == "offline") part_offline(j, carry);
    else if (part == "update") part_update(j, carry);
    else if (part == "calibrate") part_calibrate(j, carry);
    else if (part == "interrupt") part_interrupt(j, carry);
    else if (part == "screens") part_screens(j, carry);
    else part_font(j, carry);
}

}  // namespace journey
