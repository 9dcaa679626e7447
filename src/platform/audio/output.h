// What the audio system asks of the output that runs the mixer, whichever it is: SDL's device,
// whose callback mixes (device.h), or the ring device, whose own thread mixes ahead of an output
// that pulls (ring_device.h).
#pragma once
#include "platform/audio/mixer.h"

namespace pf::audio {

class Output {
public:
    virtual ~Output() = default;
    virtual void close() = 0;
    // Seconds from the mixing of a frame to the listener, as far as the output knows.
    virtual double latency() const = 0;
    // The position heard now of a voice whose last published state is `st` (source seconds),
    // never below `floor`, which it raises to the result.
    virtual double audible(const VoiceState& st, double& floor) = 0;
};

}  // namespace pf::audio
