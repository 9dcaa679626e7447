#include "master.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dsp.h"

namespace content::music {
namespace {

// Six seconds of a chord over a pulsing low note, with a few loud spikes the limiter must catch.
Stereo test_mix() {
    const size_t n = 6 * kSampleRate;
    Stereo m;
    m.l.resize(n);
    m.r.resize(n);
    Rng rng(3);
    for (size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        const double pulse = std::exp(-std::fmod(t, 0.5) * 8);
        double v = 0.05 * (std::sin(2 * kPi * 220 * t) + std::sin(2 * kPi * 277.2 * t) + std::sin(2 * kPi * 329.6 * t));
        v += 0.2 * pulse * std::sin(2 * kPi * 55 * t) + 0.01 * rng.noise();
        if (k % 40000 < 20) v += 0.9;
        m.l[k] = static_cast<float>(v);
        m.r[k] = static_cast<float>(v * 0.9);
    }
    return m;
}

TEST(Master, ReachesTheLoudnessTargetUnderThePeakLimitDeterministically) {
    const Stereo mix = test_mix();
    const Mastered a = master(mix, {-14, -1}, 1234, "t", "a");
    EXPECT_NEAR(a.loudness.lufs, -14, 1.0);
    EXPECT_LT(a.loudness.peak_db, -1.0);
    // What was measured is what the file holds.
    const Loudness again = measure(decode_ogg(a.ogg));
    EXPECT_DOUBLE_EQ(again.lufs, a.loudness.lufs);
    EXPECT_EQ(decode_ogg(a.ogg).frames(), mix.frames());
    EXPECT_EQ(master(mix, {-14, -1}, 1234, "t", "a").ogg, a.ogg);
}

}  // namespace
}  // namespace content::music
