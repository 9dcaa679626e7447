// Pitched voices are rendered in blocks of 32 frames: envelopes, cutoff and pitch are computed once per
// block (and the amplitude interpolated), the oscillators and filters run per sample.
#include "voices.h"

#include <algorithm>

namespace content::music {

namespace {

constexpr int kBlock = 32;
constexpr float kTwoPi = 2.0f * static_cast<float>(kPi);

}  // namespace

// Renders one note from the start of `out`, replacing its contents, and returns the frames
// written. Phases and noise all come from the note's seed, so the order of the rng calls is part
// of the sound.
size_t render_tone(const Patch& p, const ToneNote& n, Scratch& out) {
    const float sr = static_cast<float>(kSampleRate);
    const float gate = static_cast<float>(n.length_s);
    // The gate is followed by the full release plus 10 ms: 0.5 s held with a 0.2 s release gives
    // 0.71 s.
    const size_t frames = static_cast<size_t>((gate + p.amp.release + 0.01f) * sr);
    out.clear(frames);
    Rng rng(n.seed);
    const int voices = std::clamp(p.unison, 1, 8);
    Oscillator osc[8];
    float ratio[8], gl[8], gr[8];
    // Voices with random phases add in power, so four are each scaled by 0.5 to keep the level
    // steady.
    const float norm = 1.0f / std::sqrt(static_cast<float>(voices));
    for (int i = 0; i < voices; ++i) {
        osc[i].phase = static_cast<float>(rng.uniform());
        // Spreads voices evenly from -1 to 1; a single voice sits at 0, which also avoids dividing
        // by zero.
        const float pos = voices == 1 ? 0.0f : 2.0f * i / (voices - 1) - 1.0f;
        // Detune is the full width in cents: 20 puts the outer voices 10 either side.
        ratio[i] = std::exp2(pos * p.detune * 0.5f / 1200.0f);
        pan_gains(p.pan + pos * p.spread, gl[i], gr[i]);
        gl[i] *= norm;
        gr[i] *= norm;
    }
    Oscillator sub;
    Svf fl, fr;
    const float key = static_cast<float>(n.pitch - 60.0) / 12.0f;
    const float cutoff0 = p.cutoff * std::exp2(key * p.keytrack);
    const float lfo_phase = static_cast<float>(rng.uniform());
    const float vel = static_cast<float>(0.35 + 0.65 * n.velocity);
    const float gain = p.level * vel;
    const float drive = 1.0f + 3.0f * p.drive;
    const float drive_norm = 1.0f / (1.0f + p.drive);
    const bool glides = n.from_pitch != n.pitch;
    for (size_t b0 = 0; b0 < frames; b0 += kBlock) {
        const size_t b1 = std::min(frames, b0 + kBlock);
        const float t0 = b0 / sr, t1 = b1 / sr;
        const float e0 = adsr_at(p.amp, t0, gate), e1 = adsr_at(p.amp, t1, gate);
        // The cutoff holds for the whole block, so its envelope is read at the middle.
        const float fe = adsr_at(p.fenv, 0.5f * (t0 + t1), gate);
        const float lfo = p.lfo_oct * std::sin(kTwoPi * (p.lfo_rate * t0 + lfo_phase));
        const float cutoff = std::clamp(cutoff0 * std::exp2(p.env_oct * fe + lfo), 30.0f, 20000.0f);
        fl.set(cutoff, p.resonance);
        fr.set(cutoff, p.resonance);
        double pitch = n.pitch;
        // The offset decays exponentially: after one glide time about 37% of the interval remains.
        // The floor prevents division by zero.
        if (glides) pitch += (n.from_pitch - n.pitch) * std::exp(-t0 / std::max(p.glide, 0.002f));
        // Vibrato stays at zero until its delay, then fades in over 0.3 s.
        const float vib_depth = std::clamp((t0 - p.vibrato_delay) / 0.3f, 0.0f, 1.0f);
        pitch += p.vibrato * 0.01f * vib_depth * std::sin(kTwoPi * p.vibrato_rate * t0);
        const float hz = static_cast<float>(midi_hz(pitch + 12.0 * p.octave));
        float dt[8];
        // Capped below half a cycle per sample, the Nyquist limit.
        for (int i = 0; i < voices; ++i) dt[i] = std::min(0.45f, hz * ratio[i] / sr);
        const float sub_dt = hz * 0.5f / sr;
        // Uses the real block length, so a short last block still ramps fully.
        const float step = 1.0f / static_cast<float>(b1 - b0);
        for (size_t k = b0; k < b1; ++k) {
            float sl = 0, srt = 0;
            for (int i = 0; i < voices; ++i) {
                Oscillator& o = osc[i];
                float v = 0;
                if (p.saw != 0) v += p.saw * o.saw(dt[i]);
                if (p.pulse != 0) v += p.pulse * o.pulse(dt[i], p.width);
                if (p.tri != 0) v += p.tri * o.triangle();
                if (p.sine != 0) v += p.sine * sin01(o.phase);
                // Advances once, after every waveform has read the phase, keeping them locked
                // together.
                o.advance(dt[i]);
                sl += v * gl[i];
                srt += v * gr[i];
            }
            float mono = 0;
            if (p.sub != 0) {
                mono += p.sub * sin01(sub.phase);
                sub.advance(sub_dt);
            }
            if (p.noise != 0) mono += p.noise * rng.noise();
            // Sub and noise go equally to both sides, at 0.7071 each to preserve their total
            // power.
            fl.tick(sl + mono * 0.7071f);
            fr.tick(srt + mono * 0.7071f);
            float yl = fl.low, yr = fr.low;
            if (p.drive != 0) {
                yl = soft_clip(yl * drive) * drive_norm;
                yr = soft_clip(yr * drive) * drive_norm;
            }
            const float env = (e0 + (e1 - e0) * (k - b0) * step) * gain;
            out.l[k] = yl * env;
            out.r[k] = yr * env;
        }
    }
    return frames;
}

}  // namespace content::music
