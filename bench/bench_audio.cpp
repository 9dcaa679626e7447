// The mixer's audio callback: eight playing streams mixed into one 512-frame buffer, with the
// rings already filled by the decoder. Target: under 3 % of the buffer's own duration
// (512 / 48000 s = 10.67 ms), that is under 0.32 ms: compare the time column with buffer_ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/audio/mixer.h"

namespace {

using namespace pf::audio;

constexpr int kFrames = 512;

void fill(Mixer& mixer, int slot, std::vector<float>& noise) {
    FrameRing& ring = mixer.ring(slot);
    while (ring.free_frames() > 0) ring.write(noise.data(), std::min(ring.free_frames(), noise.size() / 2));
}

void BM_MixerCallback(benchmark::State& state) {
    const int voices = int(state.range(0));
    auto mixer = std::make_unique<Mixer>(true);
    std::vector<float> noise(2 * 4096);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> sample(-0.2f, 0.2f);
    for (float& x : noise) x = sample(rng);

    for (int i = 0; i < voices; ++i) {
        VoiceStart v;
        v.length = 48000 * 60;
        v.loop = true;
        v.from_ring = true;
        const uint32_t gen = mixer->start(i, v);
        mixer->begin_generation(i, gen);
        // Half of the voices ramp their gain, as a fading preview does.
        if (i % 2) mixer->set_gain(i, 0.2f, 60000);
        fill(*mixer, i, noise);
    }
    std::vector<float> out(2 * kFrames);
    uint64_t ticks = 0;
    for (auto _ : state) {
        if (mixer->ring(0).free_frames() + kFrames > kRingFrames) {
            state.PauseTiming();
            for (int i = 0; i < voices; ++i) fill(*mixer, i, noise);
            state.ResumeTiming();
        }
        mixer->render(out.data(), kFrames, ++ticks);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["buffer_ms"] = 1000.0 * kFrames / kMixRate;
}

}  // namespace

BENCHMARK(BM_MixerCallback)->Arg(8)->Unit(benchmark::kMicrosecond);

// Baseline of the mixer: one pass of multiply-add over the same samples, each voice's buffer
// scaled by its gain into one output, with no rings, ramps, commands or clamping.
void BM_MixerCallbackBaseline(benchmark::State& state) {
    const int voices = int(state.range(0));
    std::vector<std::vector<float>> in(size_t(voices), std::vector<float>(2 * kFrames));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> sample(-0.2f, 0.2f);
    for (auto& v : in)
        for (float& x : v) x = sample(rng);
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.data());
        std::fill(out.begin(), out.end(), 0.0f);
        for (int i = 0; i < voices; ++i) {
            const float gain = 0.5f + 0.05f * float(i);
            const float* src = in[size_t(i)].data();
            for (int k = 0; k < 2 * kFrames; ++k) out[size_t(k)] += src[k] * gain;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MixerCallbackBaseline)->Arg(8)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
