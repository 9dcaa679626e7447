// The gain is built in three passes over the whole signal, which makes the ceiling a guarantee:
//  1. the gain each frame needs, with an exponential release (never above what is needed);
//  2. a forward-looking minimum over the look-ahead window;
//  3. a moving average of the same window length.
// Each average in 3 covers only values of 2 whose windows contain the frame itself, so every
// one of them is at most the frame's own need: the smoothed gain never lets a peak through.
#include "limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "dsp.h"

namespace content::music {

void limit(float* l, float* r, size_t frames, float ceiling, float lookahead_s, float release_s) {
    if (frames == 0) return;
    const size_t w = std::max<size_t>(1, static_cast<size_t>(lookahead_s * kSampleRate));
    std::vector<float> need(frames);
    const float target = ceiling * 0.9995f;
    const float rel = std::exp(-1.0f / (release_s * kSampleRate));
    float g = 1.0f;
    for (size_t k = 0; k < frames; ++k) {
        const float peak = std::max(std::fabs(l[k]), std::fabs(r[k]));
        // A hair of margin absorbs the rounding of the running sum below.
        const float req = peak > target ? target / peak : 1.0f;
        g = std::min(req, 1.0f - (1.0f - g) * rel);
        need[k] = g;
    }
    // Pass 2: minimum over each window of w frames, on the need padded with w - 1 frames of 1
    // on both sides: low[j] = min(ext[j .. j + w - 1]) with ext[i] = need[i - (w - 1)].
    const size_t pad = w - 1;
    auto ext = [&](size_t i) { return i < pad || i >= pad + frames ? 1.0f : need[i - pad]; };
    std::vector<float> low(frames + pad);
    std::deque<size_t> q;
    for (size_t i = 0; i < frames + 2 * pad; ++i) {
        while (!q.empty() && ext(q.back()) >= ext(i)) q.pop_back();
        q.push_back(i);
        if (i >= pad) {
            const size_t j = i - pad;
            while (q.front() < j) q.pop_front();
            if (j < low.size()) low[j] = ext(q.front());
        }
    }
    // Pass 3: gain[k] = mean(low[k .. k + w - 1]); each of those windows holds frame k.
    double sum = 0;
    for (size_t j = 0; j < w; ++j) sum += low[j];
    for (size_t k = 0; k < frames; ++k) {
        const float gain = static_cast<float>(sum / static_cast<double>(w));
        l[k] *= gain;
        r[k] *= gain;
        if (k + w < low.size()) sum += low[k + w] - low[k];
    }
}

}  // namespace content::music
