// How each style is synthesised: one patch per pitched voice, a drum kit and the mix settings.
#pragma once
#include <cstdint>
#include <string>

#include "dsp.h"

namespace content::music {

struct Patch {
    float saw = 0, pulse = 0, tri = 0, sine = 0, noise = 0;  // oscillator mix
    float width = 0.5f;                                       // pulse width
    int unison = 1;
    float detune = 0;  // total spread of the unison voices, cents
    float spread = 0;  // stereo width of the unison voices, 0..1
    float sub = 0;     // sine one octave down
    int octave = 0;
    Adsr amp;
    float cutoff = 18000, keytrack = 0, resonance = 0;
    float env_oct = 0;  // filter envelope depth in octaves
    Adsr fenv{0.002f, 0.3f, 0.0f, 0.3f};
    float lfo_rate = 0, lfo_oct = 0;  // slow cutoff movement
    float vibrato = 0, vibrato_rate = 5.5f, vibrato_delay = 0.25f;  // cents, Hz, s
    float glide = 0.06f;  // portamento time of legato notes, s
    float drive = 0;
    float level = 0.3f, pan = 0;
    float reverb = 0.15f, delay = 0;
    bool duck = false;
};

struct Kit {
    float kick_hi = 170, kick_lo = 48, kick_sweep = 0.035f, kick_decay = 0.38f, kick_click = 0.35f, kick_drive = 0.3f;
    float snare_tone = 190, snare_decay = 0.17f, snare_noise = 0.75f, snare_bright = 4500;
    float clap_tone = 1300;
    float hat_hp = 7500, hat_decay = 0.045f, open_decay = 0.28f;
    float crash_decay = 1.5f;
    float level = 0.8f, reverb = 0.08f, snare_reverb = 0.2f;
    bool chip = false;  // 8-bit kit: pulse kick, stepped noise
};

struct Sound {
    Patch bass, chord, lead, arp, pad, fx;
    Kit kit;
    float reverb_time = 2.2f, reverb_damp = 5000, reverb_return = 0.5f;
    float delay_beats = 0.75f, delay_feedback = 0.35f, delay_return = 0.45f;
    float duck_depth = 0.4f, duck_release = 0.16f;
};

// The sound of a registered style (styles/) or of one of the game's own pieces ("tutorial",
// "title", "result"); aborts on an unknown name.
const Sound& sound_named(const std::string& style);
// A song's sound: its style's, and for a seeded song coloured by its seed (the lead's and the
// chords' brightness, the room, the echo, the drums' tuning), so songs of one style differ.
Sound sound_for(const std::string& style, std::uint32_t seed);

}  // namespace content::music
