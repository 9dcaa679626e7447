// The audible track position between two audio callbacks.
//
// A callback hands the device one buffer and publishes how far each voice got (`delivered`, in
// source seconds). What the listener hears at the callback's time stamp lags by the output
// latency; after it, the position runs on with the wall clock, but never past what was
// delivered, and never backward. Without this the position would move in buffer-sized steps, and the song
// clock, which snaps to it, would stutter.
#pragma once
#include <algorithm>

namespace pf::audio {

struct TrackClock {
    double latency = 0;  // seconds from delivery to the listener

    // `since_callback`: seconds from the last callback to now. `floor`: the last position this
    // voice reported (raised to the result).
    double audible(double delivered, double since_callback, double& floor) const {
        const double ahead = std::clamp(since_callback, 0.0, latency);
        floor = std::max(floor, delivered - latency + ahead);
        return floor;
    }
};

}  // namespace pf::audio
