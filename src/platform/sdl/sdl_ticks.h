// Where SDL's millisecond ticks lie on the performance counter. SDL stamps each event with
// SDL_GetTicks when it enters its queue; a tick value names an interval of real time, found here
// on the counter so that an event queued while the game was busy still gets its own time.
//
// On Linux and Android both come from the same raw monotonic clock, but the ticks are not a plain
// floor of the elapsed time: SDL subtracts seconds and nanoseconds apart and truncates, so while
// the clock's nanoseconds lie below those of SDL's start a tick reads one more. The model finds
// SDL's start exactly and reproduces that, instead of assuming one fixed offset.
#pragma once
#include <cstdint>

namespace pf::sdl {

// SDL_GetTicks64 at counter `c` (nanoseconds) for a tick start `start`, as SDL computes it.
std::int64_t unix_ticks(std::uint64_t c, std::uint64_t start);

// The tick start that makes ticks turn to `tick` at counter `edge`, or 0 when the edge does not
// say (it fits both candidates, or neither).
std::uint64_t tick_start_from_edge(std::uint64_t edge, std::int64_t tick);

// SDL's 32-bit stamp widened against the 64-bit tick count `now` read after it.
std::uint64_t widen_ticks(std::uint32_t stamp, std::uint64_t now);

class TickModel {
public:
    explicit TickModel(std::uint64_t counter_hz) : hz_(counter_hz) {}
    // Measures the model against SDL's clock (SDL's timer must be running). Takes a few
    // milliseconds at most.
    void calibrate();
    // Sets the model directly: ticks start at counter `start` (for tests).
    void set_start(std::uint64_t start) { start_ = start; known_ = true; }
    bool known() const { return known_; }
    // The counter interval [lo, hi) during which SDL's ticks read `tick`.
    void interval(std::uint64_t tick, std::uint64_t& lo, std::uint64_t& hi) const;

private:
    // Where SDL's ticks are the truncating kind above (elsewhere they are a plain floor).
    bool exact() const {
#if defined(__linux__)
        return hz_ == 1000000000;
#else
        return false;
#endif
    }
    std::uint64_t first_at_least(std::uint64_t tick) const;

    std::uint64_t hz_;
    std::uint64_t start_ = 0;
    bool known_ = false;
};

}  // namespace pf::sdl
