// Small signal-processing building blocks shared by the instruments and the effects. Everything is
// inline and state is plain data, so the per-sample loops compile to straight arithmetic.
#pragma once
#include <cmath>
#include <cstdint>

namespace content::music {

inline constexpr int kSampleRate = 48000;
inline constexpr double kPi = 3.14159265358979323846;

inline double midi_hz(double pitch) { return 440.0 * std::exp2((pitch - 69.0) / 12.0); }
inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }
inline double gain_to_db(double g) { return 20.0 * std::log10(g > 1e-12 ? g : 1e-12); }

// Deterministic generator (SplitMix64); every random choice in the music is seeded from a song.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    int below(int n) { return static_cast<int>(uniform() * n); }
    bool chance(double p) { return uniform() < p; }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }
};

// FNV-1a: turns a song's keyword into its seed.
inline uint64_t hash_text(const char* text) {
    uint64_t h = 1469598103934665603ull;
    for (; *text; ++text) h = (h ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
    return h;
}

// Residual that turns a naive step into a band-limited one (two-sample polynomial BLEP).
inline float poly_blep(float t, float dt) {
    if (t < dt) {
        const float x = t / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt) {
        const float x = (t - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

// Phase accumulator with band-limited saw and pulse outputs.
struct Oscillator {
    float phase = 0;
    float saw(float dt) const { return 2.0f * phase - 1.0f - poly_blep(phase, dt); }
    float pulse(float dt, float width) const {
        float t2 = phase + (1.0f - width);
        if (t2 >= 1.0f) t2 -= 1.0f;
        const float naive = phase < width ? 1.0f : -1.0f;
        return naive + poly_blep(phase, dt) - poly_blep(t2, dt);
    }
    float triangle() const { return 1.0f - 4.0f * std::fabs(phase - 0.5f); }
    float sine() const { return std::sin(2.0f * static_cast<float>(kPi) * phase); }
    void advance(float dt) {
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
    }
};

// Zero-delay-feedback state-variable filter; set() may run once per block while the cutoff moves.
struct Svf {
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;
    void set(float cutoff_hz, float resonance) {
        const float fc = std::fmin(cutoff_hz, 0.45f * kSampleRate);
        g = std::tan(static_cast<float>(kPi) * std::fmax(fc, 10.0f) / kSampleRate);
        k = 2.0f - 1.96f * resonance;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void tick(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

struct OnePole {
    float a = 0, z = 0;
    void set(float cutoff_hz) { a = 1.0f - std::exp(-2.0f * static_cast<float>(kPi) * cutoff_hz / kSampleRate); }
    float lp(float x) { return z += a * (x - z); }
    float hp(float x) { return x - lp(x); }
};

// Attack, decay, sustain, release in seconds; linear attack, exponential decay and release.
struct Adsr {
    float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.2f;
};

// Envelope value at time t (s) of a note released at `gate` seconds.
inline float adsr_at(const Adsr& e, float t, float gate) {
    auto held = [&](float u) {
        if (u < e.attack) return u / e.attack;
        const float d = u - e.attack;
        return e.sustain + (1.0f - e.sustain) * std::exp(-d * 4.6f / std::fmax(e.decay, 1e-3f));
    };
    if (t < gate) return held(t);
    const float level = held(gate);
    return level * std::exp(-(t - gate) * 6.9f / std::fmax(e.release, 1e-3f));
}

// sin(2 pi phase) for phase in [0, 1), polynomial; error well under 0.1 %.
inline float sin01(float phase) {
    const float x = (phase - 0.5f) * 2.0f * static_cast<float>(kPi);  // sin(x) = -sin(2 pi phase)
    float y = 1.27323954f * x - 0.405284735f * x * std::fabs(x);
    y = 0.225f * (y * std::fabs(y) - y) + y;
    return -y;
}

// Constant-power pan, -1 left .. 1 right.
inline void pan_gains(float pan, float& gl, float& gr) {
    const float a = (std::fmin(std::fmax(pan, -1.0f), 1.0f) + 1.0f) * 0.25f * static_cast<float>(kPi);
    gl = std::cos(a);
    gr = std::sin(a);
}

inline float soft_clip(float x) {
    // Rational tanh approximation, exact enough for saturation and monotonic on [-3, 3].
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace content::music
