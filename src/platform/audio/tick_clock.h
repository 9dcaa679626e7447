// The performance counter behind the audio clock: it stamps each callback and times the
// position readings between callbacks. The device reads SDL's; a test of the clock model gives
// one whose readings it chooses.
#pragma once
#include <cstdint>

namespace pf::audio {

class TickClock {
public:
    virtual ~TickClock() = default;
    virtual uint64_t now() = 0;
    virtual uint64_t frequency() = 0;          // ticks per second
    virtual void sleep_until(uint64_t ticks) = 0;  // the dummy driver's wait for a due time
};

// SDL's performance counter.
TickClock& system_tick_clock();

}  // namespace pf::audio
