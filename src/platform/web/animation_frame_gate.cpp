#include "platform/web/animation_frame_gate.h"

namespace pf::web {

namespace {
// An animation frame this much of a game frame early still runs one: the callbacks of a 60 Hz
// display wander by a millisecond or two around their refresh.
constexpr double kEarlyFraction = 0.25;
}  // namespace

AnimationFrameGate::AnimationFrameGate(int fps) : frame_ms_(1000.0 / fps) {}

bool AnimationFrameGate::due(double now_ms) {
    if (started_ && now_ms < next_ms_ - frame_ms_ * kEarlyFraction) return false;
    // On the grid while the frames keep up; after one more than a frame late the grid starts
    // again from it, so that no burst of frames catches up.
    const bool behind = !started_ || now_ms > next_ms_ + frame_ms_;
    next_ms_ = (behind ? now_ms : next_ms_) + frame_ms_;
    started_ = true;
    return true;
}

}  // namespace pf::web
