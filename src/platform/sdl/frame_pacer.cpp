#include "platform/sdl/frame_pacer.h"

namespace pf::sdl {

FramePacer::FramePacer(std::uint64_t ticks_per_second, int fps, int max_lag)
    : ticks_per_second_(ticks_per_second),
      fps_(static_cast<std::uint64_t>(fps)),
      max_lag_ticks_(ticks_per_second * static_cast<std::uint64_t>(max_lag) / static_cast<std::uint64_t>(fps)) {}

void FramePacer::start(std::uint64_t now) {
    origin_ = now;
    frame_ = 0;
}

// Computed from the frame number each time: frame * ticks / fps is exact to the tick.
std::uint64_t FramePacer::deadline(std::uint64_t frame) const { return origin_ + frame * ticks_per_second_ / fps_; }

std::uint64_t FramePacer::next_deadline(std::uint64_t now) {
    ++frame_;
    const std::uint64_t d = deadline(frame_);
    if (now > d + max_lag_ticks_) {
        // Too far behind (a stall, a dialog, a debugger): the grid starts again from now.
        ++resyncs_;
        start(now);
        return now;
    }
    return d;
}

}  // namespace pf::sdl
