/*
 * Steps a state machine once per frame that learns where the game is only by looking up which
 * screen object exists and reading its fields and the global state. A phase never touches the game
 * directly: it queues a gesture, and on_step plays that queue out one entry per frame before the
 * phase is looked at again. So every press gets its lift before the phase can change, and a touch
 * that had no effect is simply given again later. Failure and success both end by setting
 * finished_ and then asking the world to quit.
 */
#include "soak_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/system.h"
#include "platform/window.h"
#include "play/game_screen.h"
#include "result/result_screen.h"
#include "select/select_screen.h"
#include "state/game_state.h"
#include "title/title_buttons.h"
#include "title/title_screen.h"

namespace soak {

namespace {

constexpr int kSecond = pf::kLogicFps;
constexpr int kTapHoldFrames = 3;
constexpr double kRowHeight = 120;
constexpr double kResultShown = 320;  // the result's frame by which its sequence has run

// Null when no such object exists, which the phases use as their signal that a screen has come or
// gone. The pointer is looked up afresh each step and not kept, since screens are replaced between
// steps.
template <class T>
T* find() {
    return pf::world().first<T>();
}

double W() { return pf::screen_w(); }
double H() { return pf::screen_h(); }

// Screen y of a row's middle at the current scroll: with list_y 0, row 5 gives 120 + 600 + 60 =
// 780. The list starts one row height down.
double row_centre(const select_screen& s, int row) { return kRowHeight - s.list_y + kRowHeight * row + kRowHeight / 2; }

}  // namespace

// Persistent because the phase, the plan and the play index live here and must outlast each change
// of screen.
Driver::Driver(Finger& finger, int plays, bool shortest_first, Report& report)
    : finger_(finger), wanted_(plays), shortest_first_(shortest_first), report_(report) {
    persistent = true;
}

// Both planned endings set finished_ before quitting, so only an unplanned end is reported here.
void Driver::on_destroy() {
    if (!finished_) report_.fail(std::string("the game ended during the phase: ") + phase_name());
}

void Driver::on_step() {
    if (finished_) return;
    // Gesture frames return before phase_frames_ is counted, so they use up neither the phase's
    // limit nor the wait between retries.
    if (gesture_at_ < gesture_.size()) {
        gesture_[gesture_at_++]();
        return;
    }
    gesture_.clear();
    gesture_at_ = 0;
    if (++phase_frames_ > frame_limit()) {
        fail(std::string("gave up waiting in the phase: ") + phase_name());
        return;
    }
    step_phase();
}

// The new phase first runs on the next step. Clearing last_action_ lets it touch at once instead
// of waiting out the previous phase's delay.
void Driver::enter(Phase p) {
    phase_ = p;
    phase_frames_ = 0;
    last_action_ = -1;
}

// A true answer also records the attempt, so callers test it last: were it tested before the other
// conditions, a frame not ready for a touch would still use up the second.
bool Driver::retry_due() {
    if (last_action_ >= 0 && phase_frames_ - last_action_ < kSecond) return false;
    last_action_ = phase_frames_;
    return true;
}

// Queues five frames: press, three held, lift. The coordinates are captured by value because the
// entries run after the calling step has returned.
void Driver::tap(double x, double y) {
    gesture_.push_back([this, x, y] { finger_.down(x, y); });
    for (int i = 0; i < kTapHoldFrames; ++i) gesture_.push_back([] {});
    gesture_.push_back([this, x, y] { finger_.up(x, y); });
}

// A slow drag that comes to rest before the lift, so the list does not fling on.
void Driver::drag(double x, double from_y, double to_y) {
    constexpr int kMoves = 12, kRestFrames = 6;
    gesture_.push_back([this, x, from_y] { finger_.down(x, from_y); });
    for (int i = 1; i <= kMoves; ++i) {
        const double y = from_y + (to_y - from_y) * i / kMoves;
        gesture_.push_back([this, x, y] { finger_.move(x, y); });
    }
    for (int i = 0; i < kRestFrames; ++i) gesture_.push_back([] {});
    gesture_.push_back([this, x, to_y] { finger_.up(x, to_y); });
}

void Driver::step_phase() {
    GameState& g = gs();
    const select_screen* s = find<select_screen>();
    switch (phase_) {
        case Phase::Boot:
            if (find<game_screen>()) return fail("the boot went into a play instead of the title");
            if (find<title_screen>()) enter(Phase::Title);
            return;
        case Phase::Title: {
            if (s) return enter(Phase::List);
            const title_screen* t = find<title_screen>();
            const title_button* b = find<title_button>();
            // Waits until the button is within a pixel of its resting place, since the tap is
            // aimed at that place and not at where the button is now.
            const bool in_place = b && std::abs(b->x - b->xm) < 1 && std::abs(b->y - b->ym) < 1;
            if (t && t->flag == 0 && in_place && retry_due()) tap(b->xm, b->ym);
            return;
        }
        case Phase::List:
            if (!s || s->timeline < 120) return;
            // Built from the first list seen and kept for the whole run, so play_index_ goes on
            // counting through the same plan.
            if (!plan_) {
                // Every chart is played at least twice, so that a round follows the first one.
                plan_.emplace(s->songs, std::max(1, wanted_ / 2), shortest_first_);
                report_.round = plan_->charts();
            }
            if (plan_->empty()) return fail("the song list has no chart");
            play_ = plan_->play(play_index_);
            // What a player sets on the options screen before the play.
            g.AUTOPLAY = true;
            g.GAME_DIF = play_.game_dif;
            return enter(Phase::Scroll);
        case Phase::Scroll: {
            if (!s) return fail("the song list went away");
            if (std::abs(s->list_y - s->list_ym) > 0.5) return;  // still easing
            const double c = row_centre(*s, play_.chart.row);
            if (c >= 170 && c <= H() - 170) return enter(Phase::PickRow);
            // Drags by the row's distance from mid-screen, at most 500, centred on the middle. On
            // a screen 1080 high, a row at 1380 is 840 too low, so the finger goes from 790 up to
            // 290; a row still outside the band gets another drag.
            const double d = std::clamp(c - H() / 2, -500.0, 500.0);
            if (retry_due()) drag(W() * 13 / 16, H() / 2 + d / 2, H() / 2 - d / 2);
            return;
        }
        case Phase::PickRow:
            if (!s) return fail("the song list went away");
            if (s->select == play_.chart.row) return enter(Phase::OpenPanel);
            if (retry_due()) tap(W() * 13 / 16, row_centre(*s, play_.chart.row));
            return;
        case Phase::OpenPanel:
            if (!s) return fail("the song list went away");
            if (s->dif_switch == 1 && std::abs(s->dif_x - W() * 3 / 8) < 1) return enter(Phase::PickChart);
            // The same row is tapped a second time to open the panel, but only while dif_switch is
            // 0; once it is opening, the phase just waits for it to slide into place.
            if (s->dif_switch == 0 && retry_due()) tap(W() * 13 / 16, row_centre(*s, play_.chart.row));
            return;
        case Phase::PickChart: {
            if (!s) return fail("the song list went away");
            if (g.SONG_HARD == play_.chart.hard) return enter(Phase::Start);
            const PanelPoint p = panel_button_centre(play_.chart.hard, s->dif_x);
            if (retry_due()) tap(p.x, p.y);
            return;
        }
        case Phase::Start:
            if (!s) return fail("the song list went away");
            if (s->startflag == 1) return enter(Phase::ToPlay);
            if (retry_due()) tap(W() * 13 / 16, H() - 240);
            return;
        case Phase::ToPlay:
            if (!find<game_screen>()) return;
            // Checks that the touches really led to the planned chart; otherwise the play would be
            // recorded under the wrong song.
            if (g.SONG_NAME != play_.chart.song || g.SONG_HARD != play_.chart.hard || g.GAME_DIF != play_.game_dif ||
                !g.AUTOPLAY)
                return fail("the play screen does not run the chosen chart but " + g.SONG_NAME);
            play_began_ms_ = pf::current_time_ms();
            return enter(Phase::Playing);
        case Phase::Playing:
            if (!find<result_screen>()) return;
            play_seconds_ = (pf::current_time_ms() - play_began_ms_) / 1000;
            return enter(Phase::Result);
        case Phase::Result: {
            if (s) {
                ++play_index_;
                return enter(Phase::List);
            }
            // The memory is read once the result has shown everything it draws: its images load
            // on their first draw.
            const result_screen* r = find<result_screen>();
            if (!r || r->timeline < kResultShown) return;
            // The counts are equal only until this play is added, so it is recorded once although
            // this phase runs on for many frames.
            if (static_cast<int>(report_.plays.size()) == play_index_) {
                record_play();
                if (finished_) return;
                if (static_cast<int>(report_.plays.size()) >= wanted_) {
                    finished_ = true;
                    pf::world().quit();
                    return;
                }
            }
            if (r->fade_flag == 0 && retry_due()) tap(r->dButtonX[1] - 400, H() - 120);
            return;
        }
    }
}

void Driver::record_play() {
    const GameState& g = gs();
    PlayRecord p;
    p.number = play_index_ + 1;
    p.song = play_.chart.song;
    p.hard = play_.chart.hard;
    p.game_dif = play_.game_dif;
    p.score = g.SCORE;
    p.hits = g.HIT;
    p.notes = g.ONPU_CNT;
    p.rss = resident_mb();
    p.seconds = play_seconds_;
    // Added before the length check, so a play cut short still appears in the report. A 90 s song
    // that reached its result after 84 s fails here.
    report_.add(p);
    // A play that reaches its result before its music could have ended was cut short.
    if (p.seconds < play_.chart.length) fail("the play ended after " + std::to_string(p.seconds) + " s, before its song");
}

void Driver::fail(const std::string& why) {
    report_.fail("play " + std::to_string(play_index_ + 1) + ": " + why);
    finished_ = true;
    pf::world().quit();
}

// Limits are in logic frames, not clock time: a 120 s song may take 180 seconds' worth of steps.
int Driver::frame_limit() const {
    switch (phase_) {
        case Phase::Boot: return 60 * kSecond;
        // The song, the start lock, the closing fades and a wide margin for slow frames.
        case Phase::Playing: return static_cast<int>((play_.chart.length + 60) * kSecond);
        case Phase::Result: return static_cast<int>(kResultShown) + 30 * kSecond;
        default: return 30 * kSecond;
    }
}

const char* Driver::phase_name() const {
    switch (phase_) {
        case Phase::Boot: return "boot to the title";
        case Phase::Title: return "title to the song list";
        case Phase::List: return "the song list settling";
        case Phase::Scroll: return "scrolling to the song";
        case Phase::PickRow: return "selecting the song";
        case Phase::OpenPanel: return "opening the panel";
        case Phase::PickChart: return "choosing the chart";
        case Phase::Start: return "pressing start";
        case Phase::ToPlay: return "the start into the play";
        case Phase::Playing: return "the play to its result";
        case Phase::Result: return "the result back to the list";
    }
    return "?";
}

}  // namespace soak
