// SDL's events taken out of its queue with the time each happened, on the program clock.
//
// SDL stamps an event only with whole milliseconds, when it enters SDL's queue, and on most
// desktops events enter it only when the queue is pumped. So the backend pumps often while it
// waits between frames, and each event gets the tighter of two bounds: the pumps around it (it
// came after the queue was last seen empty and before it was taken) and its own tick stamp
// (which is finer where events are queued as they happen, from another thread, as on Android).
// Where the host stamps events itself (a page), its stamp is taken instead.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/sdl/sdl_ticks.h"

namespace pf::sdl {

struct StampedEvent {
    SDL_Event event;
    double ms = 0;
};

// The host's own times of events, where it has them.
class HostEventTimes {
public:
    virtual ~HostEventTimes() = default;
    // The time the host gave the event, in milliseconds on the performance counter's clock;
    // false when it gave none.
    virtual bool take(const SDL_Event& e, double& counter_ms) = 0;
    // Every event the host has seen so far has been taken.
    virtual void forget() = 0;
};

class EventPump {
public:
    EventPump(std::uint64_t counter_start, std::uint64_t counter_hz);

    // Measures SDL's ticks against the counter (SDL must be started).
    void calibrate() { ticks_.calibrate(); }
    // From now on the host's times come first (null: none).
    void use_host_times(HostEventTimes* times) { host_times_ = times; }
    // Moves every event waiting in SDL's queue to the back of this one, stamped.
    void pump();
    // Takes the oldest stamped event; false when there is none (it does not pump).
    bool next(StampedEvent& out);

    double ms(std::uint64_t counter) const;
    double now_ms() const { return ms(SDL_GetPerformanceCounter()); }

private:
    double stamp(const SDL_Event& e, double after, double upper, std::uint64_t ticks_now) const;

    std::uint64_t counter_start_, counter_hz_;
    TickModel ticks_;
    HostEventTimes* host_times_ = nullptr;
    std::deque<StampedEvent> queue_;
    double empty_at_ = 0;  // when SDL's queue was last seen empty: events taken later came after
    double last_ms_ = 0;   // stamps never go back, so the order of the queue is the order of times
};

}  // namespace pf::sdl
