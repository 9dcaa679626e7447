// The scripted player: one persistent object that goes through a journey step by step, looking
// at the screens' fields as a player looks at the screen and answering with real touch events.
// Each step waits for its condition within a generous number of frames; a step that fails or
// runs out of frames ends the program with the reason. The steps themselves are written by the
// journey's parts (boot_steps, select_steps, play_steps, menu_steps).
#pragma once
#include <SDL.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "expected_save.h"
#include "lane_player.h"
#include "note_windows.h"
#include "platform/engine.h"

namespace journey {

// What a journey found; it outlives the player, which ends with the world.
struct Report {
    std::string error;                   // empty once every step passed
    std::vector<std::string> summaries;  // one line per part of the journey that ran to its end
    ExpectedSave expected;               // what the save file must hold when the journey is over
    // Each step passed: what it waited for, the frames and the milliseconds it took. Where a
    // journey spends its time, for whoever makes it shorter.
    struct StepTime {
        std::string what;
        int frames;
        double ms;
    };
    std::vector<StepTime> steps;
};

inline constexpr int kSecond = pf::kLogicFps;

class JourneyPlayer : public pf::Object {
public:
    JourneyPlayer(std::string folder, std::string nickname, Report& report);

    void on_step() override;
    // A journey cut short (the window closed, the game quit) fails at the step it was on.
    void on_destroy() override;
    // The step waited for, or empty once every step has passed.
    std::string pending_step() const;

    // Set on the first frame the player sees: the boot has run through without waiting.
    static std::atomic<bool> frames_running;

    // Waits until `done` holds, at most `frame_limit` frames; `done` may act as it looks.
    void wait_for(std::string what, int frame_limit, std::function<bool()> done);
    // A tap at a logical point, asked for when the finger goes down: down, held a few frames, up.
    void tap(std::string what, std::function<void(double& x, double& y)> where);
    // Plays the running chart with fingers until `stop` holds (checked once per frame, after
    // the fingers have been placed for the next one); the fingers are lifted then.
    void play_until(std::string what, int frame_limit, std::function<bool()> stop);
    // The window as last presented, saved as a PNG in the picture folder.
    void snap(const std::string& name);
    bool check(bool ok, const std::string& why);
    void fail(const std::string& why);
    void summary(std::string line) { report_.summaries.push_back(std::move(line)); }

    const std::string& nickname() const { return nickname_; }
    // The misses of the last play, and those of them no player could be sure of (note_windows.h).
    const NoteWindows& note_windows() const { return windows_; }
    ExpectedSave& expected() { return report_.expected; }

private:
    struct Step {
        std::string what;
        int frame_limit;
        std::function<bool()> done;  // called once per frame until it returns true
    };
    void place_fingers();
    // Quits once a picture asked for lately has had its time: the browser takes it from the page
    // a moment later, and a page that has quit shows nothing.
    void finish();

    std::string folder_, nickname_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    bool stepped_ = false;
    int step_frames_ = 0;
    double step_began_ms_ = -1;
    Report& report_;
    LanePlayer lanes_;
    NoteWindows windows_;
    double last_frame_ms_ = 0;  // when the player last looked at the play
    double last_snap_ms_ = -1e9;
    bool finishing_ = false;
    int finishing_frames_ = 0;
};

// Text of a number with a fixed count of decimals, for the summaries.
std::string fixed(double v, int digits);

}  // namespace journey
