// A scripted player for real-window runs: a list of steps, each one waited on for a bounded
// number of frames, and pointer gestures made of real SDL mouse events. It only looks at the
// world and pushes events; what a gesture does reaches the game the way a mouse would.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"

struct LogicalPoint {
    double x, y;
};

class Journey {
public:
    using Condition = std::function<bool()>;
    using Where = std::function<LogicalPoint()>;

    // Waits until `done` holds, at most `limit` frames; `done` may act (push events) as it looks.
    void then(std::string what, Condition done, std::uint64_t limit = 600);
    // Must hold when its turn comes; it is named in the summary when it does.
    void check(std::string what, Condition ok);
    // Waits `frames` frames.
    void wait(std::uint64_t frames);
    // Press, hold for a few frames and release at one point, asked for when the press is made.
    void tap(std::string what, Where at);
    // Press at a point, move by `dy` over `frames` frames, rest a frame, release.
    void drag(std::string what, Where from, double dy, int frames);
    // The state holds while frame `shot` (counted from 1) is drawn: it must hold by the frame
    // before, and the step ends once that frame is over.
    void hold_for_shot(std::string what, std::uint64_t shot, Condition state);

    // Runs the current step once; called once per frame by the player object.
    void frame();
    bool finished() const { return next_ >= steps_.size(); }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::vector<std::string>& passed() const { return passed_; }
    // Adds a line to the summary when its turn comes.
    void note(std::string text);

private:
    struct Step {
        std::string what;
        Condition done;
        std::uint64_t limit;
    };
    void fail(const std::string& why);

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::uint64_t step_frames_ = 0;
    std::vector<std::string> passed_;
    std::string failure_;
};

// The object that runs the journey each frame, before every screen object made after it. A
// program restart ends it with everything else, so the install makes a new one each time.
class ScriptedPlayer : public pf::Object {
public:
    explicit ScriptedPlayer(Journey& journey) : journey_(journey) { persistent = true; }
    void on_step_begin() override;

private:
    Journey& journey_;
};

// Mouse events in window coordinates for a point of the logical screen (the window letterboxes
// the logical screen, so the point goes through the inverse of that mapping).
void push_mouse_down(LogicalPoint p);
void push_mouse_move(LogicalPoint p);
void push_mouse_up(LogicalPoint p);
