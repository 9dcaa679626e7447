// The page's sound output: SDL's browser port plays through a script processor node of the
// page's audio context, which calls back on the page's one thread.
#pragma once
#include "platform/audio/device.h"

namespace pf::web {

// Longer buffers than the desktop's, the page's decoding in slices, and the audio context's own
// output latency.
audio::OutputKind audio_output();

}  // namespace pf::web
