// The calibration screen, reached from the options screen's offset panel. Two steps:
//   listening: a click track at 60 BPM; after four counted-in clicks the player taps anywhere
//     on each click. Each tap's error shows as a tick on a strip; the step ends with the
//     median error and the spread, and Apply sets OFFSET_GB to the median and saves.
//   seeing: the same clicks with a note on the play field (the real field renderer) crossing
//     the judgement line on each click; − and + nudge OFFSET_VISUAL until note and click meet,
//     and Done saves it.
// Taps are put on the click track's clock by the same rule as the song clock's, with their own
// times. The update lives in calibration_screen.cpp, the drawing in calibration_draw.cpp.
#pragma once
#include "options/calibration_taps.h"
#include "platform/engine.h"
#include "platform/types.h"
#include "play/field_textures.h"
#include "play/play_state.h"

class calibration_screen : public pf::Object {
public:
    enum class Phase { ListenReady, Listening, ListenDone, Seeing };

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_destroy() override;

    Phase phase = Phase::ListenReady;
    double timeline = 0;
    double phase_timeline = 0;  // frames since the phase began

    pf::StreamId click = pf::kNone;
    pf::SoundHandle click_play = pf::kNone;
    // The click track's clock: ms of the track as heard, without the player's offset.
    double start_time = 0, started_ms = 0, clock_ms = 0, track_ms = 0;
    bool heard = false;
    bool clicks_held = false;  // paused while the app is away

    ClickTaps taps;
    TapVerdict verdict;
    bool applied = false;  // the listening result was applied in this visit

    // The seeing step's field: one note on each click, on the play field itself.
    play::PlayState field;
    play::FieldTextures tex;
    bool field_ready = false;

    bool leaving = false;
    int visual_before = 0;  // OFFSET_VISUAL as the seeing step found it, for its back button

    // The song time of a moment of the program clock on the click track's clock.
    double track_time_of(double program_ms) const { return track_ms - (clock_ms - program_ms); }

private:
    void begin(Phase p);
    void start_clicks();
    void stop_clicks();
    void hold_clicks_while_away();
    void update_clock(bool away_since);
    void listen_step();
    void see_step();
    void buttons();
    void apply_listening();
    void leave();
};

// Button rectangles, by phase (left, top, right, bottom); an empty one has right <= left.
struct CalibrationButton {
    double left, top, width, height;
    const char* image;
};
namespace calibration_layout {
// The bottom row: a narrow back button at the left and three wide slots.
CalibrationButton back();
CalibrationButton slot(int k);  // 0..2
// The seeing step's row under the title: back, minus, plus, done.
CalibrationButton see_button(int k);  // 0 back, 1 minus, 2 plus, 3 done
inline constexpr double kNudgeMs = 5;
}  // namespace calibration_layout

// Whether the options screen, created next, opens the offset panel (coming back from here).
extern bool option_reopen_offset;
