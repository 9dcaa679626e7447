// The soak player: one persistent object that goes through the shipped screens as a player
// does. From the title it opens the song list, picks the next chart of the plan with the list's,
// the panel's and the start button's own touches, lets autoplay play it to the result, records
// the play once the result has shown itself and goes back to the list with the result's back button, until the wanted
// number of plays has reached the result. Every phase waits within a generous number of frames;
// one that runs out fails the run.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "finger.h"
#include "platform/engine.h"
#include "soak_plan.h"
#include "soak_report.h"

namespace soak {

class Driver : public pf::Object {
public:
    Driver(Finger& finger, int plays, bool shortest_first, Report& report);

    void on_step() override;
    // A run cut short (the window closed, the game quit) fails at the phase it was on.
    void on_destroy() override;

private:
    enum class Phase { Boot, Title, List, Scroll, PickRow, OpenPanel, PickChart, Start, ToPlay, Playing, Result };

    void enter(Phase p);
    void step_phase();
    bool retry_due();  // true on a phase's first frame and every second after
    void tap(double x, double y);
    void drag(double x, double from_y, double to_y);
    void record_play();
    void fail(const std::string& why);
    int frame_limit() const;
    const char* phase_name() const;

    Finger& finger_;
    int wanted_;
    bool shortest_first_;
    Report& report_;

    Phase phase_ = Phase::Boot;
    int phase_frames_ = 0;
    int last_action_ = -1;  // the phase frame of the last touch given, -1 for none
    std::vector<std::function<void()>> gesture_;  // one touch event per frame, in order
    std::size_t gesture_at_ = 0;

    std::optional<Plan> plan_;
    int play_index_ = 0;  // the play under way, from 0
    Play play_;
    double play_began_ms_ = 0;
    double play_seconds_ = 0;  // from the play screen to the result
    bool finished_ = false;
};

}  // namespace soak
