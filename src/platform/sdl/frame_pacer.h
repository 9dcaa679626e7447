// Deadlines for a fixed frame rate on a performance counter. Deadlines lie on a fixed grid from
// the start, so rounding never accumulates into drift; a loop that falls more than a few frames
// behind starts a new grid instead of running a burst of frames to catch up.
#pragma once
#include <cstdint>

namespace pf::sdl {

class FramePacer {
public:
    // `ticks_per_second` of the counter; `fps` frames per second; `max_lag` frames of lag that
    // are still caught up.
    FramePacer(std::uint64_t ticks_per_second, int fps, int max_lag = 3);

    // Starts the grid: the first deadline is one frame after `now`.
    void start(std::uint64_t now);
    // The counter value at which the frame that just ended should give way to the next one,
    // given the counter `now`. A deadline already past means: go on at once.
    std::uint64_t next_deadline(std::uint64_t now);
    // Resynchronisations so far (for the log and tests).
    int resyncs() const { return resyncs_; }

private:
    std::uint64_t deadline(std::uint64_t frame) const;

    std::uint64_t ticks_per_second_;
    std::uint64_t fps_;
    std::uint64_t max_lag_ticks_;
    std::uint64_t origin_ = 0;
    std::uint64_t frame_ = 0;
    int resyncs_ = 0;
};

}  // namespace pf::sdl
