#include "limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp.h"

namespace content::music {
namespace {

TEST(Limiter, NeverExceedsItsCeilingAndLeavesQuietPassagesAlone) {
    // Two seconds: a loud second of noise with spikes up to 8x the ceiling, then a quiet tone.
    const size_t n = 2 * kSampleRate;
    std::vector<float> l(n), r(n);
    Rng rng(7);
    for (size_t k = 0; k < n; ++k) {
        const bool loud = k < static_cast<size_t>(kSampleRate);
        const float spike = loud && k % 9973 == 0 ? 4.0f : 0.0f;
        l[k] = loud ? rng.noise() * 1.5f + spike : 0.2f * std::sin(0.01f * k);
        r[k] = loud ? rng.noise() * 1.2f - spike : 0.2f * std::cos(0.01f * k);
    }
    const std::vector<float> quiet_l(l.begin() + n * 7 / 8, l.end());
    const float ceiling = 0.5f;
    limit(l.data(), r.data(), n, ceiling);
    float peak = 0;
    for (size_t k = 0; k < n; ++k) peak = std::max({peak, std::fabs(l[k]), std::fabs(r[k])});
    EXPECT_LE(peak, ceiling);
    EXPECT_GT(peak, ceiling * 0.9f);  // limited, not merely turned down
    // Three quarters of a second after the loud part the gain has recovered fully.
    for (size_t k = 0; k < quiet_l.size(); ++k) ASSERT_NEAR(l[n * 7 / 8 + k], quiet_l[k], 1e-4f) << k;
}

TEST(Limiter, GainFallsBeforeAPeakRatherThanAtIt) {
    const size_t n = kSampleRate / 10;
    std::vector<float> l(n, 0.3f), r(n, 0.3f);
    const size_t at = n / 2;
    l[at] = r[at] = 2.0f;
    limit(l.data(), r.data(), n, 0.5f);
    EXPECT_LE(l[at], 0.5f);
    // A millisecond before the peak the look-ahead is already pulling the level down.
    EXPECT_LT(l[at - kSampleRate / 1000], 0.3f);
    EXPECT_FLOAT_EQ(l[at / 4], 0.3f);
}

}  // namespace
}  // namespace content::music
