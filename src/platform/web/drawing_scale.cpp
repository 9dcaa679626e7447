#include "platform/web/drawing_scale.h"

#include <algorithm>

namespace pf::web {

namespace {
// Steps of the ratio: each a quarter fewer pixels across than the one above, never below 1.
constexpr double kSteps[] = {2.0, 1.5, 1.0};
// An interval this long is the page having been away (hidden, frozen), not a slow frame.
constexpr double kAwayMs = 1000;
// A step up is on trial for this many frames: late in them, it goes back and the wait doubles.
constexpr int kTrialFrames = 4 * DrawingScale::kWindow;
}  // namespace

DrawingScale::DrawingScale(double device_ratio, double frame_ms)
    : device_(std::clamp(device_ratio, 1.0, kMostRatio)), frame_ms_(frame_ms), ratio_(device_), top_(device_) {}

bool DrawingScale::set_dense(bool on) {
    const double top = on ? device_ : 1.0;
    if (top == top_) return false;
    top_ = top;
    const double before = ratio_;
    ratio_ = top_;
    count_ = on_time_ = 0;
    since_up_ = -1;
    wait_up_ = kFirstWaitUp;
    return ratio_ != before;
}

double DrawingScale::step_below(double r) const {
    for (double s : kSteps)
        if (s < r - 1e-9) return s;
    return r;
}

double DrawingScale::step_above(double r) const {
    double up = r;
    for (double s : kSteps)
        if (s > r + 1e-9 && s <= top_ + 1e-9) up = s;
    // The device's own ratio when it lies between two steps (1.75 reaches 1.75, not 2).
    return up == r && top_ > r + 1e-9 ? top_ : std::min(up, top_);
}

bool DrawingScale::frame(double interval_ms) {
    if (interval_ms <= 0 || interval_ms >= kAwayMs) return false;
    intervals_[count_++] = interval_ms;
    if (since_up_ >= 0) ++since_up_;
    if (count_ < kWindow) return false;
    count_ = 0;
    std::nth_element(intervals_, intervals_ + kWindow / 2, intervals_ + kWindow);
    const bool late = intervals_[kWindow / 2] > kLate * frame_ms_;
    if (late) {
        on_time_ = 0;
        const double below = step_below(ratio_);
        if (below == ratio_) return false;
        if (since_up_ >= 0 && since_up_ <= kTrialFrames) wait_up_ = std::min(2 * wait_up_, kLongestWaitUp);
        since_up_ = -1;
        ratio_ = below;
        ++steps_down_;
        return true;
    }
    if (since_up_ > kTrialFrames) since_up_ = -1;  // the step up held
    on_time_ += kWindow;
    if (on_time_ < wait_up_ || ratio_ >= top_) return false;
    on_time_ = 0;
    ratio_ = step_above(ratio_);
    since_up_ = 0;
    return true;
}

}  // namespace pf::web
