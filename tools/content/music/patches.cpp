// The patch shapes the styles' sounds start from.
#include "patches.h"

namespace content::music {

// Fields left unset in these builders keep the defaults of Patch, so a changed default reaches
// whichever shapes don't set that field. Envelope lists run attack, decay, sustain, release. The
// patch is returned by value, so a style can alter its copy freely.
Patch supersaw(float level) {
    Patch p;
    p.saw = 1;
    p.unison = 7;
    p.detune = 28;
    p.spread = 0.9f;
    p.amp = {0.01f, 0.4f, 0.8f, 0.35f};
    p.cutoff = 4200;
    p.resonance = 0.15f;
    p.env_oct = 0.8f;
    p.fenv = {0.005f, 0.5f, 0.2f, 0.3f};
    p.level = level;
    p.reverb = 0.3f;
    p.duck = true;
    return p;
}

Patch warm_pad(float level) {
    Patch p;
    p.saw = 0.7f;
    p.tri = 0.5f;
    p.unison = 4;
    p.detune = 18;
    p.spread = 1.0f;
    p.amp = {0.6f, 1.0f, 0.85f, 1.2f};
    p.cutoff = 1500;
    p.resonance = 0.1f;
    p.lfo_rate = 0.11f;
    p.lfo_oct = 0.9f;
    p.level = level;
    p.reverb = 0.45f;
    p.duck = true;
    return p;
}

// Takes no level: that is fixed at 0.55 below, and a caller wanting another sets it on the
// returned patch.
Patch saw_bass(float cutoff, float env) {
    Patch p;
    p.saw = 1;
    p.sub = 0.7f;
    p.amp = {0.003f, 0.25f, 0.75f, 0.06f};
    p.cutoff = cutoff;
    p.resonance = 0.3f;
    p.env_oct = env;
    p.fenv = {0.001f, 0.18f, 0.1f, 0.1f};
    p.level = 0.55f;
    p.reverb = 0.0f;
    p.duck = true;
    p.glide = 0.05f;
    return p;
}

Patch lead_saw(float cutoff) {
    Patch p;
    p.saw = 0.8f;
    p.pulse = 0.4f;
    p.width = 0.4f;
    p.unison = 3;
    p.detune = 12;
    p.spread = 0.4f;
    p.amp = {0.006f, 0.3f, 0.8f, 0.18f};
    p.cutoff = cutoff;
    p.resonance = 0.2f;
    p.env_oct = 1.2f;
    p.fenv = {0.002f, 0.25f, 0.35f, 0.2f};
    p.vibrato = 18;
    p.level = 0.32f;
    p.reverb = 0.25f;
    p.delay = 0.25f;
    p.glide = 0.07f;
    return p;
}

Patch pluck(float cutoff, float decay) {
    Patch p;
    p.saw = 0.6f;
    p.pulse = 0.5f;
    p.width = 0.3f;
    // Sustain is zero, so a held note still dies away once the decay is over.
    p.amp = {0.002f, decay, 0.0f, 0.12f};
    p.cutoff = cutoff;
    p.resonance = 0.35f;
    p.env_oct = 2.0f;
    // The filter envelope decays in 80% of the amplitude's time, so the tone has closed before the
    // note is silent: a decay of 0.3 gives 0.24 here.
    p.fenv = {0.001f, decay * 0.8f, 0.0f, 0.1f};
    p.level = 0.2f;
    p.reverb = 0.25f;
    p.delay = 0.35f;
    p.duck = true;
    return p;
}

Patch epiano(float level) {
    Patch p;
    p.sine = 1;
    p.tri = 0.35f;
    p.amp = {0.003f, 1.4f, 0.25f, 0.45f};
    p.cutoff = 3500;
    p.env_oct = 1.0f;
    p.fenv = {0.001f, 0.6f, 0.2f, 0.4f};
    p.level = level;
    p.reverb = 0.35f;
    return p;
}

Patch chip_square(float width, float level) {
    Patch p;
    p.pulse = 1;
    p.width = width;
    p.amp = {0.001f, 0.12f, 0.7f, 0.04f};
    p.cutoff = 9000;
    p.vibrato = 22;
    p.vibrato_delay = 0.15f;
    p.level = level;
    p.reverb = 0.12f;
    p.delay = 0.2f;
    p.glide = 0.04f;
    return p;
}

Patch riser() {
    Patch p;
    p.noise = 1;
    // The long attack makes the noise swell instead of strike, and full sustain holds it at the
    // top.
    p.amp = {0.9f, 0.1f, 1.0f, 0.05f};
    p.cutoff = 300;
    p.resonance = 0.5f;
    p.env_oct = 5.0f;
    // Slightly longer than the amplitude attack (0.95 against 0.9), so the filter is still opening
    // when the level peaks.
    p.fenv = {0.95f, 0.1f, 1.0f, 0.05f};
    p.level = 0.12f;
    p.reverb = 0.4f;
    return p;
}

}  // namespace content::music
