// Creation and update of the calibration screen. Each frame: the click track's clock, the
// phase's own step (taps while listening, the field's notes while seeing), then the buttons.
#include "options/calibration_screen.h"

#include <algorithm>
#include <cmath>

#include "chart/note_kind.h"
#include "input/pointer.h"
#include "options/click_track.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/storage.h"
#include "platform/system.h"
#include "platform/window.h"
#include "play/progress.h"
#include "play/song_clock.h"
#include "state/game_state.h"
#include "state/save_data.h"
#include "state/screens.h"

bool option_reopen_offset = false;

namespace calibration_layout {
namespace {
double c() { return pf::screen_w() / 2.0; }
double row_top() { return pf::screen_h() - 240; }
}  // namespace

CalibrationButton back() { return {40, row_top(), 240, 120, "option_button_m"}; }
// Slots are 360 wide with gaps of 120, and slot 1 is centred: it runs from c - 180 to c + 180,
// slot 2 from c + 300 to c + 660.
CalibrationButton slot(int k) { return {c() - 660 + 480 * k, row_top(), 360, 120, "option_button_l"}; }
// The row mirrors about the centre: back ends at c - 690 and done starts at c + 690, with minus
// and plus 480 to 600 away on either side.
CalibrationButton see_button(int k) {
    switch (k) {
        case 0: return {c() - 930, 140, 240, 120, "option_button_m"};
        case 1: return {c() - 600, 140, 120, 120, "option_button_s"};
        case 2: return {c() + 480, 140, 120, 120, "option_button_s"};
        default: return {c() + 690, 140, 240, 120, "option_button_m"};
    }
}
}  // namespace calibration_layout

namespace {
bool inside(const CalibrationButton& b, double x, double y) {
    return b.left < x && x < b.left + b.width && b.top < y && y < b.top + b.height;
}
bool released_on(const CalibrationButton& b) {
    return released_inside(b.left, b.top, b.left + b.width, b.top + b.height);
}
constexpr double kVisualLimitMs = 1000;
}  // namespace

void calibration_screen::on_create() {
    // The length goes in as seconds: 36600 ms becomes 36.6.
    click = pf::audio_create_stream(click_track::kFile, click_track::kLengthMs / 1000);
    begin(Phase::ListenReady);
}

void calibration_screen::on_destroy() {
    // The playing sound is stopped before the stream it plays from is destroyed.
    stop_clicks();
    pf::audio_destroy_stream(click);
    click = pf::kNone;
    if (field_ready) pf::mode3d_end();
    field_ready = false;
}

void calibration_screen::begin(Phase p) {
    phase = p;
    phase_timeline = 0;
    if (p == Phase::Listening) {
        taps = ClickTaps{};
        applied = false;  // a new result may be applied in its turn
        start_clicks();
    }
    if (p == Phase::Seeing) {
        field = play::PlayState{};
        for (int k = 0; k < click_track::kClicks; ++k) {
            chart::onpu n;
            n.ms = click_track::click_ms(k);
            n.kind = chart::note_kind::tap;
            n.pos = 6;
            n.width = 4;
            field.onpu.push_back(n);
        }
        field.onpu_cnt = int(field.onpu.size());
        field.camera_y = 800;  // where the play's eye comes to rest
        if (!field_ready) {
            visual_before = gs().OFFSET_VISUAL;
            tex = play::load_field_textures();
            pf::mode3d_begin();
            field_ready = true;
        }
        start_clicks();
    }
}

void calibration_screen::start_clicks() {
    stop_clicks();
    click_play = pf::audio_play(click, pf::kMusicPriority, false, pf::SoundGroup::kMusic);
    start_time = started_ms = clock_ms = pf::current_time_ms();
    track_ms = 0;
    heard = false;
}

void calibration_screen::stop_clicks() {
    if (click_play != pf::kNone) pf::audio_stop(click_play);
    click_play = pf::kNone;
    clicks_held = false;
}

// The clicks stop while the app is away and go on from there once it is back; the clock, pulled
// to the track, goes on with them.
void calibration_screen::hold_clicks_while_away() {
    if (pf::app_away()) {
        if (pf::audio_is_playing(click_play) && !pf::audio_is_paused(click_play)) {
            pf::audio_pause(click_play);
            clicks_held = true;
        }
    } else if (clicks_held) {
        pf::audio_resume(click_play);
        clicks_held = false;
    }
}

// The song clock's rule: it stands until the clicks are heard, then follows the program clock,
// pulled to the track when the two differ by more than the drift tolerance, and whenever the app
// was away since the previous update (`away_since`): the clicks were held, so the clock stands
// where they stopped.
void calibration_screen::update_clock(bool away_since) {
    if (click_play == pf::kNone) return;
    const double now = pf::current_time_ms();
    const double track_s = pf::audio_position(click_play);
    play::follow_music_start(start_time, heard, started_ms, now, track_s);
    clock_ms = now;
    track_ms = now - start_time;
    if (heard && track_s > 0 && (away_since || std::abs(track_ms - track_s * 1000) > play::kDriftToleranceMs)) {
        track_ms = track_s * 1000;
        start_time = now - track_ms;
    }
}

void calibration_screen::listen_step() {
    const CalibrationButton b = calibration_layout::back();
    // Each press is placed by its own time, not the frame's: with track_ms 5000 at clock_ms 10000,
    // a press at 9990 counts as 4990. A press on the back button is not a tap.
    for (const pf::PointerEvent& e : pf::pointer_events())
        if (e.down && !inside(b, e.x, e.y)) taps.add(track_time_of(e.ms));
    // A track not yet heard does not count as ended. One that ends before enough taps still gives
    // a verdict, with enough left false.
    const bool ended = heard && !pf::audio_is_playing(click_play);
    if (taps.count() < kCalibrationTaps && !ended) return;
    verdict = taps.verdict();
    pf::log("calibration: " + pf::number_text(verdict.taps) + " taps, median " + pf::format_number(verdict.median) +
            " ms, spread " + pf::format_number(verdict.spread) + " ms" + (verdict.trusted() ? "" : " (not trusted)"));
    // begin() does not stop the clicks for ListenDone, so they are stopped here.
    stop_clicks();
    begin(Phase::ListenDone);
}

void calibration_screen::see_step() {
    GameState& g = gs();
    if (heard && !pf::audio_is_playing(click_play)) begin(Phase::Seeing);  // round again
    // With track_ms 3000 and OFFSET_GB 40 the field's time is 2960; OFFSET_VISUAL is added on top
    // of that when notes are marked as hit below.
    field.SHINDO = track_ms - g.OFFSET_GB;
    field.clock_ms = clock_ms;
    // A note leaves the field once it is drawn past the line.
    for (chart::onpu& n : field.onpu)
        if (n.result == play::kPending && n.ms < field.SHINDO + g.OFFSET_VISUAL) n.result = play::kHit;
    play::onpu_first(field);
    field.timeline += 1;
}

// The median replaces the old offset instead of adding to it, because taps are timed on a clock
// without the player's offset.
void calibration_screen::apply_listening() {
    gs().OFFSET_GB = std::round(verdict.median) + 0.0;  // + 0.0: never a negative zero in the file
    save_data();
    applied = true;
}

void calibration_screen::buttons() {
    using namespace calibration_layout;
    GameState& g = gs();
    // The phase is read after its step has run, so a listening step that ended in this frame is
    // already handled as ListenDone.
    switch (phase) {
        case Phase::ListenReady:
            if (released_on(back())) return leave();
            if (released_on(slot(2))) begin(Phase::Listening);
            break;
        case Phase::Listening:
            if (released_on(back())) return leave();
            break;
        case Phase::ListenDone:
            if (released_on(back())) return leave();
            if (released_on(slot(0))) begin(Phase::Listening);
            else if (released_on(slot(1)) && verdict.trusted() && !applied) apply_listening();
            else if (released_on(slot(2))) begin(Phase::Seeing);
            break;
        case Phase::Seeing:
            if (released_on(see_button(0))) {
                // Nudges write OFFSET_VISUAL at once so that the field shows them; going back
                // therefore has to restore the earlier value.
                g.OFFSET_VISUAL = visual_before;
                return leave();
            }
            if (released_on(see_button(1))) g.OFFSET_VISUAL = std::max(-kVisualLimitMs, g.OFFSET_VISUAL - kNudgeMs);
            if (released_on(see_button(2))) g.OFFSET_VISUAL = std::min(kVisualLimitMs, g.OFFSET_VISUAL + kNudgeMs);
            if (released_on(see_button(3))) {
                save_data();
                return leave();
            }
            break;
    }
}

void calibration_screen::on_step() {
    if (leaving) return;
    // Since the previous update the app was away (or the clicks were held for it): no time of
    // the click track has passed.
    const bool away_since = clicks_held || pf::app_interrupted();
    hold_clicks_while_away();
    update_clock(away_since);
    if (phase == Phase::Listening) listen_step();
    else if (phase == Phase::Seeing) see_step();
    buttons();
    if (!leaving && pf::key_pressed(pf::Key::Escape)) {
        if (phase == Phase::Seeing) gs().OFFSET_VISUAL = visual_before;
        leave();
    }
    timeline += 1;
    phase_timeline += 1;
}

void calibration_screen::leave() {
    leaving = true;
    stop_clicks();
    option_reopen_offset = true;
    pf::world().goto_screen(rOption);
}
