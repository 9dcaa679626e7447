// The page's sound output where the page is cross-origin isolated (shared memory, threads): an
// AudioWorklet on the browser's audio thread reads the frames the mixer's own thread keeps ahead
// in a ring of the engine's memory. Nothing of the sound then runs on the page's thread, and the
// heard position comes from what the worklet has read and the context's output time stamp.
#pragma once
#include "platform/audio/ring_device.h"

namespace pf::web {

audio::RingHost& worklet_output();

// Once a frame, on the page's thread: whether the sound was interrupted since the last frame
// (the context suspended or interrupted by the system, a call, another app's sound). A context
// that says it runs while its time has stood still for 250 ms is closed and made again here.
bool worklet_output_interrupted();
}  // namespace pf::web
