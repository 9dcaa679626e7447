/*
 * Drains SDL's queue into an own queue, giving each event a time in milliseconds since
 * counter_start. pump brackets the new events between the last moment the queue was seen empty and
 * the end of the drain, stamp narrows that bracket, and next hands events out in order.
 */
#include "platform/sdl/event_pump.h"

#include <algorithm>

namespace pf::sdl {

EventPump::EventPump(std::uint64_t counter_start, std::uint64_t counter_hz)
    : counter_start_(counter_start), counter_hz_(counter_hz), ticks_(counter_hz) {}

double EventPump::ms(std::uint64_t counter) const {
    // The signed cast lets a counter value from before the start come out negative instead of
    // huge.
    return static_cast<double>(static_cast<std::int64_t>(counter - counter_start_)) * 1000.0 /
           static_cast<double>(counter_hz_);
}

void EventPump::pump() {
    SDL_PumpEvents();
    const std::uint64_t ticks_now = SDL_GetTicks64();
    // Copied first because the loop below overwrites empty_at_.
    const double after = empty_at_;
    const std::size_t first = queue_.size();
    SDL_Event batch[32];
    while (true) {
        // Read before the peek, so an event arriving during it cannot be later than queued yet
        // earlier than the next lower bound.
        const double before_peek = now_ms();
        const int n = SDL_PeepEvents(batch, 32, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (n <= 0) {
            empty_at_ = before_peek;
            break;
        }
        for (int i = 0; i < n; ++i)
            if (batch[i].type != SDL_POLLSENTINEL) queue_.push_back({batch[i], 0});
    }
    const double upper = now_ms();
    for (std::size_t i = first; i < queue_.size(); ++i) {
        StampedEvent& s = queue_[i];
        s.ms = last_ms_ = std::max(last_ms_, stamp(s.event, after, upper, ticks_now));
    }
    // Every host event seen so far has reached SDL's queue and been taken.
    if (host_times_) host_times_->forget();
}

// The middle of what both bounds allow; where they disagree (a stamp SDL did not take from its
// clock) the pumps' bounds win.
double EventPump::stamp(const SDL_Event& e, double after, double upper, std::uint64_t ticks_now) const {
    double host_ms = 0;
    if (host_times_ && host_times_->take(e, host_ms))
        return host_ms - static_cast<double>(counter_start_) * 1000.0 / static_cast<double>(counter_hz_);
    double lo = after, hi = upper;
    if (ticks_.known()) {
        std::uint64_t tick_lo = 0, tick_hi = 0;
        ticks_.interval(widen_ticks(e.common.timestamp, ticks_now), tick_lo, tick_hi);
        const double a = std::max(lo, ms(tick_lo)), b = std::min(hi, ms(tick_hi));
        // Pumps at 10 and 14 with ticks spanning 12 to 13 give 12.5; ticks spanning 20 to 21 do
        // not overlap the pumps, which leaves 12.
        if (a <= b) lo = a, hi = b;
    }
    return (lo + hi) / 2;
}

bool EventPump::next(StampedEvent& out) {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

}  // namespace pf::sdl
