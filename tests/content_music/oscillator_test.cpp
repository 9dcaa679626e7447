// The band-limited oscillators must keep the energy that folds back below Nyquist far under a
// naive waveform's. The test frequency is a whole number of cycles per DFT frame, so every true
// harmonic lands on a multiple of the fundamental's bin and every other bin holds only aliases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "dsp.h"

namespace content::music {
namespace {

constexpr int kN = 4096;

// Alias energy over harmonic energy, in dB.
double alias_ratio_db(const std::vector<float>& x, int fundamental_bin) {
    std::vector<double> c(kN), s(kN);
    for (int k = 0; k < kN; ++k) {
        c[k] = std::cos(2 * kPi * k / kN);
        s[k] = std::sin(2 * kPi * k / kN);
    }
    double harmonic = 0, alias = 0;
    for (int b = 1; b < kN / 2; ++b) {
        double re = 0, im = 0;
        for (int k = 0; k < kN; ++k) {
            const int idx = static_cast<int>((static_cast<long>(b) * k) % kN);
            re += x[k] * c[idx];
            im -= x[k] * s[idx];
        }
        const double e = re * re + im * im;
        (b % fundamental_bin == 0 ? harmonic : alias) += e;
    }
    return 10 * std::log10(alias / harmonic);
}

std::vector<float> run(const std::function<float(Oscillator&, float)>& out, float dt) {
    Oscillator o;
    std::vector<float> x(kN);
    for (int k = 0; k < kN; ++k) {
        x[k] = out(o, dt);
        o.advance(dt);
    }
    return x;
}

struct Case {
    const char* name;
    std::function<float(Oscillator&, float)> blep, naive;
};

TEST(Oscillator, BandLimitedWaveformsAliasFarLessThanNaiveOnes) {
    const std::vector<Case> cases = {
        {"saw", [](Oscillator& o, float dt) { return o.saw(dt); },
         [](Oscillator& o, float) { return 2 * o.phase - 1; }},
        {"pulse", [](Oscillator& o, float dt) { return o.pulse(dt, 0.3f); },
         [](Oscillator& o, float) { return o.phase < 0.3f ? 1.0f : -1.0f; }},
    };
    // A two-point BLEP takes about 16 dB off the folded energy (naive: -15 dB at 1.1 kHz and
    // -9 dB at 4.6 kHz; band-limited: -32 and -26).
    for (int bin : {97, 389}) {  // about 1.1 kHz and 4.6 kHz at 48 kHz
        const float dt = static_cast<float>(bin) / kN;  // exact in binary: the phase is periodic
        for (const Case& c : cases) {
            const double blep = alias_ratio_db(run(c.blep, dt), bin);
            const double naive = alias_ratio_db(run(c.naive, dt), bin);
            EXPECT_LT(blep, naive - 14) << c.name << " at bin " << bin;
            EXPECT_LT(blep, -24) << c.name << " at bin " << bin;
        }
    }
}

}  // namespace
}  // namespace content::music
