// Look-ahead peak limiter (stereo-linked) for the end of the master chain.
#pragma once
#include <cstddef>

namespace content::music {

// Limits l/r in place so no sample exceeds `ceiling` (linear). Gain falls smoothly over the
// look-ahead before a peak and recovers with `release_s`.
void limit(float* l, float* r, size_t frames, float ceiling, float lookahead_s = 0.004f, float release_s = 0.08f);

}  // namespace content::music
