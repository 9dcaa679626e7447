// The synthesised drums: kick with a pitch sweep, snare body and noise, clap slaps, hats and
// cymbals from filtered noise and six detuned squares, toms.
#include <algorithm>

#include "voices.h"

namespace content::music {

namespace {

// Held as a float so that dividing the integer frame index by it gives fractional seconds.
constexpr float kSr = static_cast<float>(kSampleRate);

// The source of hats and cymbals: noise (stepped on a chip kit) plus metallic partials.
struct Metal {
    // Partials of a classic six-square cymbal.
    static constexpr float kHz[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
    Oscillator sq[6];
    float held = 0;
    // The squares sum to between -6 and 6, so the 0.09 weight keeps the metallic part within 0.54
    // either way. The oscillators carry their phase from call to call, so it must run once per
    // frame, in order.
    float next(Rng& rng, bool chip, size_t k) {
        float metallic = 0;
        for (int i = 0; i < 6; ++i) {
            metallic += sq[i].phase < 0.5f ? 1.0f : -1.0f;
            sq[i].advance(kHz[i] * 1.7f / kSr);
        }
        float noise = rng.noise();
        // A chip kit holds each noise value for three frames, which roughens the noise. A value is
        // still drawn on every frame, so both kinds of kit use up the generator at the same rate.
        if (chip) {
            if (k % 3 == 0) held = noise;
            noise = held;
        }
        return noise * 0.8f + metallic * 0.09f;
    }
};

void kick(const Kit& kit, float vel, float fall, Rng& rng, size_t frames, Scratch& out) {
    Oscillator o;
    for (size_t k = 0; k < frames; ++k) {
        const float t = k / kSr;
        // Cycles per frame: the pitch starts at kick_hi and falls exponentially to kick_lo, with
        // kick_sweep as the time constant in seconds.
        const float dt = (kit.kick_lo + (kit.kick_hi - kit.kick_lo) * std::exp(-t / kit.kick_sweep)) / kSr;
        const float body = kit.chip ? o.pulse(dt, 0.5f) * 0.6f : sin01(o.phase);
        o.advance(dt);
        const float click = rng.noise() * kit.kick_click * std::exp(-t / 0.0025f);
        // The 0.8 ms ramp starts the hit from zero, so it has no step at its first sample.
        const float amp = std::min(1.0f, t / 0.0008f) * std::exp(-t * fall);
        // Clipping comes before the envelope, so the drive colours the tail as much as the attack.
        // A kick_drive of 1 multiplies the input by 4.
        out.l[k] = out.r[k] = soft_clip((body + click) * (1.0f + 3.0f * kit.kick_drive)) * amp * vel * 0.9f;
    }
}

void snare(const Kit& kit, bool clap, float vel, float fall, Rng& rng, size_t frames, Scratch& out) {
    Oscillator o1, o2;
    Svf f;
    f.set(clap ? kit.clap_tone : kit.snare_bright, clap ? 0.45f : 0.2f);
    const float level = clap ? 0.6f : 0.75f;
    float held = 0;
    for (size_t k = 0; k < frames; ++k) {
        const float t = k / kSr;
        float noise = rng.noise();
        if (kit.chip) {
            if (k % 6 == 0) held = noise;
            noise = held;
        }
        f.tick(noise);
        float y;
        if (clap) {
            // Three quick slaps, then the room.
            float env = 0;
            for (int i = 0; i < 3; ++i) {
                const float ti = t - 0.009f * i;
                // Slaps start at 0, 9 and 18 ms. Without the test, one still to come would have a
                // huge envelope: at t = 0 the third would give exp(5.1), about 170.
                if (ti >= 0) env += std::exp(-ti / 0.0035f);
            }
            // The room starts at 20 ms and takes its decay from there. For a clap's 0.2 s it is 40
            // dB down at 220 ms, inside the 290 ms rendered.
            env += t > 0.02f ? 0.7f * std::exp(-(t - 0.02f) * fall) : 0.0f;
            y = f.band * 2.0f * env;
        } else {
            // The drum head starts 40% sharp and settles with a 12 ms time constant.
            const float hz = kit.snare_tone * (1.0f + 0.4f * std::exp(-t / 0.012f));
            const float tone = (sin01(o1.phase) + 0.5f * sin01(o2.phase)) * std::exp(-t / 0.05f);
            o1.advance(hz / kSr);
            o2.advance(1.6f * hz / kSr);
            const float nz = (f.high * 0.6f + f.band * 0.8f) * std::exp(-t * fall);
            // snare_noise crossfades from pure tone at 0 to pure noise at 1. The tone has a fixed
            // 50 ms fade, so the kit's decay only lengthens the noise.
            y = ((1.0f - kit.snare_noise) * tone + kit.snare_noise * nz * 1.3f) * std::min(1.0f, t / 0.0005f);
        }
        out.l[k] = out.r[k] = y * vel * level;
    }
}

void cymbal(const Kit& kit, Voice v, float vel, float fall, Rng& rng, size_t frames, Scratch& out) {
    const bool crash = v == Voice::Crash;
    // Two high-passes in a row for each side; a crash gets its own source per side (wide).
    Svf a1, a2, b1, b2;
    a1.set(crash ? 4000.0f : kit.hat_hp, 0.1f);
    a2.set(crash ? 5000.0f : kit.hat_hp * 1.1f, 0.1f);
    b1.set(4000.0f, 0.1f);
    b2.set(5000.0f, 0.1f);
    OnePole lp;
    lp.set(crash ? 11000.0f : 15000.0f);
    Metal left, right;
    const float level = crash ? 0.3f : v == Voice::HatOpen ? 0.22f : 0.26f;
    float gl, gr;
    pan_gains(crash ? 0.0f : 0.25f, gl, gr);
    for (size_t k = 0; k < frames; ++k) {
        const float t = k / kSr;
        a1.tick(left.next(rng, kit.chip, k));
        a2.tick(a1.high);
        const float env = std::min(1.0f, t / 0.0004f) * std::exp(-t * fall) * vel * level;
        const float y = lp.lp(a2.high) * env;
        if (crash) {
            // Both sides draw in turn from one generator, so their noise differs, and that gives
            // the crash its width.
            b1.tick(right.next(rng, kit.chip, k));
            b2.tick(b1.high);
            out.l[k] = y;
            out.r[k] = b2.high * env;
        } else {
            out.l[k] = y * gl;
            out.r[k] = y * gr;
        }
    }
}

// A tuned sine that bends down, struck with a stick: the burst of noise is what places it in a
// mix whose low end the bass already fills.
void tom(int pitch, float vel, float fall, Rng& rng, size_t frames, Scratch& out) {
    Oscillator o;
    const float f0 = static_cast<float>(midi_hz(pitch));
    float gl, gr;
    // Pitch 46 sits in the centre and each semitone moves the pan by 0.08, so pitch 51 gets 0.4.
    pan_gains(static_cast<float>(pitch - 46) * 0.08f, gl, gr);
    for (size_t k = 0; k < frames; ++k) {
        const float t = k / kSr;
        const float hz = f0 * (1.0f + 0.5f * std::exp(-t / 0.02f));
        const float y =
            (sin01(o.phase) + rng.noise() * 0.6f * std::exp(-t / 0.006f)) * std::exp(-t * fall) * vel * 0.7f;
        o.advance(hz / kSr);
        out.l[k] = y * gl;
        out.r[k] = y * gr;
    }
}

}  // namespace

// Picks a decay for the voice, derives the length and envelope rate from it, and has one of the
// four voice functions fill the buffer. The seed drives all the noise, so equal arguments give an
// equal hit. The return value is the number of frames rendered.
size_t render_drum(const Kit& kit, Voice v, int pitch, double velocity, uint64_t seed, Scratch& out) {
    Rng rng(seed);
    // The power makes soft hits softer: velocity 0.5 becomes about 0.41 before the kit level.
    const float vel = static_cast<float>(std::pow(velocity, 1.3)) * kit.level;
    float decay = 0.45f;  // toms
    switch (v) {
        case Voice::Kick: decay = kit.kick_decay; break;
        case Voice::Snare: decay = kit.snare_decay; break;
        case Voice::Clap: decay = 0.2f; break;
        case Voice::HatClosed: decay = kit.hat_decay; break;
        case Voice::HatOpen: decay = kit.open_decay; break;
        case Voice::Crash: decay = kit.crash_decay; break;
        default: break;
    }
    // Runs past the decay so the cut falls in a quiet tail: a tom's 0.45 s gives 0.615 s, where
    // the envelope is about 55 dB down.
    const size_t frames = static_cast<size_t>((decay * 1.3f + 0.03f) * kSr);
    out.clear(frames);
    const float fall = 4.6f / decay;  // -40 dB at `decay`
    switch (v) {
        case Voice::Kick: kick(kit, vel, fall, rng, frames, out); break;
        case Voice::Snare:
        case Voice::Clap: snare(kit, v == Voice::Clap, vel, fall, rng, frames, out); break;
        case Voice::HatClosed:
        case Voice::HatOpen:
        case Voice::Crash: cymbal(kit, v, vel, fall, rng, frames, out); break;
        // Any voice not listed lands here, with the 0.45 s decay set above. Only this branch uses
        // the pitch.
        default: tom(pitch, vel, fall, rng, frames, out); break;
    }
    return frames;
}

}  // namespace content::music
