// How many drawing-buffer pixels the page gives each CSS pixel. A phone's device pixel ratio of 3
// asks for nine times the pixels of the page's layout, which its GPU cannot fill at the game's
// frame rate; the buffer is capped at twice the CSS pixels in each direction, and while the
// game's frames come late the ratio steps down (2, 1.5, 1), stepping up again once they have come
// on time for a while. A step up that makes them late again waits twice as long before the next.
#pragma once

namespace pf::web {

class DrawingScale {
public:
    static constexpr double kMostRatio = 2;
    static constexpr int kWindow = 30;           // frames judged together (half a second)
    static constexpr int kFirstWaitUp = 600;     // frames on time before a step up (10 s)
    static constexpr int kLongestWaitUp = 4800;  // the wait up, doubled by each step up that failed
    static constexpr double kLate = 1.25;        // a window's median interval over this many frame periods

    // `device_ratio`: the display's pixels per CSS pixel; `frame_ms`: the game's frame period.
    DrawingScale(double device_ratio, double frame_ms);

    // A game frame `interval_ms` after the previous one; true when the ratio changed.
    bool frame(double interval_ms);
    // The player's choice: dense (up to the device's ratio, at most kMostRatio) or one buffer
    // pixel to a CSS pixel. Turned on again it starts from the top, and steps down again if the
    // frames come late. True when the ratio changed.
    bool set_dense(bool on);
    // Whether the screen has more than one pixel to a CSS pixel, so that there is a choice.
    bool can_be_dense() const { return device_ > 1; }
    double ratio() const { return ratio_; }
    int steps_down() const { return steps_down_; }

private:
    double step_below(double r) const;
    double step_above(double r) const;

    double device_, frame_ms_, ratio_;
    double top_;  // the highest ratio allowed now: device_, or 1 when the player keeps it to one
    double intervals_[kWindow] = {};
    int count_ = 0;          // intervals in the current window
    int on_time_ = 0;        // frames on time since the last change (in whole windows)
    int wait_up_ = kFirstWaitUp;
    int since_up_ = -1;      // frames since the last step up, while it is on trial; -1 none
    int steps_down_ = 0;
};

}  // namespace pf::web
