// The scripted player: one persistent object that goes through a journey step by step, looking
// at the screens' fields as a player looks at the screen and answering with real touch events.
// Each step waits for its condition within a generous number of frames; a step that fails or
// runs out of frames ends the program with the reason.
#pragma once
#include <SDL.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "lane_player.h"
#include "platform/engine.h"

namespace journey {

// What a journey found; it outlives the player, which ends with the world.
struct Report {
    std::string error;                   // empty once every step passed
    std::vector<std::string> summaries;  // one line per journey that ran to its end
};

class JourneyPlayer : public pf::Object {
public:
    enum class Journey { FirstStart, SecondStart };
    JourneyPlayer(Journey journey, std::string folder, std::string nickname, Report& report);

    void on_step() override;
    // A journey cut short (the window closed, the game quit) fails at the step it was on.
    void on_destroy() override;

    // Set on the first frame the player sees: the boot has run through without waiting.
    static std::atomic<bool> frames_running;

private:
    struct Step {
        std::string what;
        int frame_limit;
        std::function<bool()> done;  // called once per frame until it returns true
    };

    void first_start_steps();
    void song_select_steps();
    void second_start_steps();

    void wait_for(std::string what, int frame_limit, std::function<bool()> done);
    // A tap at a logical point: finger down, held for a few frames, up.
    void tap(std::string what, std::function<void(double& x, double& y)> where);
    void snap(const std::string& name);
    bool check(bool ok, const std::string& why);
    void fail(const std::string& why);

    std::string folder_, nickname_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    int step_frames_ = 0;
    Report& report_;
    LanePlayer lanes_;

    // What the steps found, for the summaries.
    double score_ = 0, hits_ = 0, notes_ = 0;
    double last_frame_ms_ = 0;  // when the player last looked at the play
    std::string song_, keyword_;
    double preview_from_ = 0, preview_to_ = 0, speed_before_ = 0;
};

}  // namespace journey
