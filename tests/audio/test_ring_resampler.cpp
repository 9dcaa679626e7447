#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/resampler.h"
#include "platform/audio/ring_buffer.h"

using namespace pf::audio;

namespace {

std::vector<float> frames_of(std::initializer_list<float> values) {
    std::vector<float> out;
    for (float v : values) out.insert(out.end(), {v, -v});
    return out;
}

}  // namespace

TEST(FrameRing, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFit) {
    FrameRing ring(4);
    ASSERT_EQ(ring.capacity(), 4u);
    const auto first = frames_of({1, 2, 3});
    EXPECT_EQ(ring.write(first.data(), 3), 3u);
    float out[8];
    ring.read(out, 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 2);
    EXPECT_EQ(out[3], -2);

    const auto more = frames_of({4, 5, 6, 7});
    EXPECT_EQ(ring.write(more.data(), 4), 3u);  // one frame still waits to be read
    EXPECT_EQ(ring.free_frames(), 0u);
    ring.read(out, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[2 * i], float(3 + i)) << i;
    EXPECT_EQ(ring.written(), 6u);
}

TEST(FrameRing, SkipDropsEverythingBeforeAPositionButNeverGoesBack) {
    FrameRing ring(8);
    const auto data = frames_of({1, 2, 3, 4, 5});
    ring.write(data.data(), 5);
    ring.skip_to(3);
    float out[2];
    ring.read(out, 1);
    EXPECT_EQ(out[0], 4);
    ring.skip_to(1);
    EXPECT_EQ(ring.read_pos(), 4u);
}

// Output frame k must equal the source signal at time k / 48000 s whatever the source rate: this
// checks the frequency, the length and that the phase never drifts.
class ResamplerRates : public ::testing::TestWithParam<int> {};

TEST_P(ResamplerRates, ASineKeepsItsFrequencyPhaseAndLength) {
    const int rate = GetParam();
    const double hz = 997;
    const int seconds = 2;
    std::vector<float> in(size_t(rate) * seconds * 2);
    for (size_t i = 0; i < in.size() / 2; ++i)
        in[2 * i] = in[2 * i + 1] = float(std::sin(2 * std::numbers::pi * hz * double(i) / rate));

    Resampler r;
    r.reset(rate);
    std::vector<float> out(size_t(kMixRate) * seconds * 2 + 4096);
    const int total = int(in.size() / 2);
    int made_total = 0;
    // Feed in uneven pieces and take the output in small buffers, as the decoder does.
    for (int at = 0, piece = 0; at < total; ++piece) {
        const int n = std::min(total - at, 313 + piece % 7 * 101);
        for (int used_piece = 0; used_piece < n;) {
            int used = 0;
            made_total += r.process(in.data() + 2 * (at + used_piece), n - used_piece, used,
                                    out.data() + 2 * made_total, 512);
            used_piece += used;
        }
        at += n;
    }
    // Every output needs half the filter's source frames after it; the last outputs wait for
    // more input.
    const double expected = double(total - Resampler::kTaps / 2) * kMixRate / rate;
    EXPECT_NEAR(made_total, expected, 2.0);

    // The first outputs lack the frames before the start, so they are left out.
    double worst = 0;
    for (int k = Resampler::kTaps * 2; k < made_total; ++k) {
        const double ideal = std::sin(2 * std::numbers::pi * hz * k / kMixRate);
        worst = std::max(worst, std::abs(out[2 * k] - ideal));
        ASSERT_EQ(out[2 * k], out[2 * k + 1]);
    }
    EXPECT_LT(worst, 0.002) << "source rate " << rate;
}

INSTANTIATE_TEST_SUITE_P(Rates, ResamplerRates, ::testing::Values(22050, 32000, 44100, 48000, 96000));

TEST(Resampler, AtTheMixRateItPassesFramesThroughUnchanged) {
    Resampler r;
    r.reset(kMixRate);
    std::vector<float> in(2 * 40);
    for (size_t i = 0; i < in.size(); ++i) in[i] = float(std::sin(double(i) * 0.7));
    float out[2 * 40];
    int used = 0;
    const int made = r.process(in.data(), 40, used, out, 40);
    EXPECT_EQ(used, 40);
    ASSERT_EQ(made, 40 - Resampler::kTaps / 2);  // the last wait for the frames after them
    for (int k = 0; k < 2 * made; ++k) ASSERT_EQ(out[k], in[k]) << k;
}

TEST(Resampler, ToneAboveTheOutputNyquistRateIsFilteredOut) {
    // 30 kHz in a 96 kHz file cannot be played at 48 kHz: passed on, it would alias to 18 kHz.
    const int rate = 96000;
    std::vector<float> in(2 * rate / 4);
    for (size_t i = 0; i < in.size() / 2; ++i)
        in[2 * i] = in[2 * i + 1] = float(std::sin(2 * std::numbers::pi * 30000 * double(i) / rate));
    Resampler r;
    r.reset(rate);
    std::vector<float> out(2 * kMixRate / 4);
    int used = 0;
    const int made = r.process(in.data(), int(in.size() / 2), used, out.data(), int(out.size() / 2));
    ASSERT_GT(made, 10000);
    double energy = 0;
    for (int k = 1000; k < made; ++k) energy += double(out[2 * k]) * out[2 * k];
    const double rms = std::sqrt(energy / (made - 1000));
    EXPECT_LT(rms, 0.707 * 0.01);  // at least 40 dB down
}
