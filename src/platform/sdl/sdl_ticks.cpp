#include "platform/sdl/sdl_ticks.h"

#include <SDL.h>

#include <initializer_list>

namespace pf::sdl {

namespace {

constexpr std::uint64_t kNsPerS = 1000000000, kNsPerMs = 1000000;
// How near an edge must be seen for its counter value to count, and how far either side of it
// the candidate starts are checked.
constexpr std::uint64_t kEdgeWindowNs = 2000, kEdgeProbeNs = 1000;

}  // namespace

std::int64_t unix_ticks(std::uint64_t c, std::uint64_t start) {
    const auto sec = static_cast<std::int64_t>(c / kNsPerS) - static_cast<std::int64_t>(start / kNsPerS);
    const auto nsec = static_cast<std::int64_t>(c % kNsPerS) - static_cast<std::int64_t>(start % kNsPerS);
    return sec * 1000 + nsec / static_cast<std::int64_t>(kNsPerMs);  // truncates toward zero, as SDL
}

// Elsewhere a tick turns at a whole millisecond of elapsed time where it is a floor, and one
// millisecond earlier where it reads one more: two candidates, told apart by the ticks just
// before and after.
std::uint64_t tick_start_from_edge(std::uint64_t edge, std::int64_t tick) {
    // Where the clock passes a whole second the ticks step up without a millisecond having
    // passed since SDL's start: such an edge says nothing of the start.
    const std::uint64_t in_second = edge % kNsPerS;
    if (in_second < kEdgeProbeNs || in_second > kNsPerS - kEdgeProbeNs) return 0;
    std::uint64_t found = 0;
    int fits = 0;
    for (const std::int64_t ms : {tick, tick - 1}) {
        if (ms < 0 || static_cast<std::uint64_t>(ms) * kNsPerMs + kEdgeProbeNs > edge) continue;
        const std::uint64_t start = edge - static_cast<std::uint64_t>(ms) * kNsPerMs;
        if (unix_ticks(edge + kEdgeProbeNs, start) == tick && unix_ticks(edge - kEdgeProbeNs, start) == tick - 1) {
            found = start;
            ++fits;
        }
    }
    return fits == 1 ? found : 0;
}

std::uint64_t widen_ticks(std::uint32_t stamp, std::uint64_t now) {
    const std::uint32_t back = static_cast<std::uint32_t>(now) - stamp;  // wraps as the stamp does
    return back > now ? 0 : now - back;
}

void TickModel::calibrate() {
    // A few edges at most: one seen with too much delay around it, or one that fits both
    // candidates (that happens within a millisecond of one point each second), is passed over.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::uint64_t first = SDL_GetTicks64();
        std::uint64_t before = SDL_GetPerformanceCounter(), tick = first, at = before;
        const std::uint64_t give_up = before + 3 * hz_ / 1000;
        while (tick == first && at < give_up) {
            before = at;
            tick = SDL_GetTicks64();
            at = SDL_GetPerformanceCounter();
        }
        if (tick == first) continue;
        if (!exact()) {
            start_ = at - tick * hz_ / 1000;
            known_ = true;
            return;
        }
        if (at - before > kEdgeWindowNs) continue;
        if (const std::uint64_t start = tick_start_from_edge(before + (at - before) / 2, static_cast<std::int64_t>(tick))) {
            start_ = start;
            known_ = true;
            return;
        }
        SDL_Delay(2);
    }
}

std::uint64_t TickModel::first_at_least(std::uint64_t tick) const {
    // Ticks never fall as the counter rises; the change lies within two milliseconds of the
    // plain floor's.
    const std::uint64_t centre = start_ + tick * kNsPerMs;
    std::uint64_t lo = centre > 2 * kNsPerMs ? centre - 2 * kNsPerMs : 0, hi = centre + 2 * kNsPerMs;
    while (lo < hi) {
        const std::uint64_t mid = lo + (hi - lo) / 2;
        if (unix_ticks(mid, start_) >= static_cast<std::int64_t>(tick))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

void TickModel::interval(std::uint64_t tick, std::uint64_t& lo, std::uint64_t& hi) const {
    if (!exact()) {
        lo = start_ + tick * hz_ / 1000;
        hi = start_ + (tick + 1) * hz_ / 1000;
        return;
    }
    lo = first_at_least(tick);
    hi = first_at_least(tick + 1);
}

}  // namespace pf::sdl
