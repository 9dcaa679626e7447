// Which of the browser's animation frames run a game frame. The game's logic is written for 60
// frames per second; the page is called once per display refresh, which may be 120 or 144 Hz.
// Such a display shows some game frames twice instead of running the game faster; a slower one
// (or a slow machine) gets one game frame per animation frame, as a late desktop loop does.
#pragma once

namespace pf::web {

class AnimationFrameGate {
public:
    explicit AnimationFrameGate(int fps);

    // Whether the animation frame at `now_ms` runs a game frame.
    bool due(double now_ms);

private:
    double frame_ms_;
    double next_ms_ = 0;  // when the next game frame is due
    bool started_ = false;
};

}  // namespace pf::web
