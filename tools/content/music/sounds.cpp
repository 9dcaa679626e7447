// The patches of each style. Levels are relative: the mastering sets the final loudness.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "patches.h"
#include "sound.h"

namespace content::music {

// Builds a table from style name to a complete set of synthesis settings and gives each song its
// sound from it. Small factories return base patches; the table builder assigns them to a style's
// voices and then overrides single fields, so an override has to follow the factory call that
// fills the whole patch. Fields set by neither keep the struct defaults. The table is built on the
// first lookup and stays unchanged, while a seeded song varies its own copy. The factories sit
// outside the unnamed namespace because the later styles use them too, so a change to one reaches
// both sets.
Patch supersaw(float level) {
    Patch p;
    p.saw = 1;
    p.unison = 7;
    // The 28 cents are the total for all voices, not a step per voice, so a style that lowers
    // unison to 5 keeps the same width with fewer voices inside it.
    p.detune = 28;
    p.spread = 0.9f;
    p.amp = {0.01f, 0.4f, 0.8f, 0.35f};
    p.cutoff = 4200;
    p.resonance = 0.15f;
    p.env_oct = 0.8f;
    p.fenv = {0.005f, 0.5f, 0.2f, 0.3f};
    p.level = level;
    p.reverb = 0.3f;
    // A style that uses this patch for its lead, as trance does, has to clear this flag, or the
    // tune would dip along with the chords.
    p.duck = true;
    return p;
}

// env_oct stays at 0, so the filter envelope has no effect and the cutoff moves through the slow
// LFO alone. With an attack of 0.6 s, a shorter note ends before it reaches full level.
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

// `env` is the filter sweep in octaves above `cutoff`: saw_bass(400, 2.0f) opens to about 400 *
// 2^2 = 1600 Hz at the envelope's peak, then closes again. No reverb and a single voice keep the
// low end dry and centred.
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

// Unlike the supersaw and bass patches this leaves duck off, so the tune holds its level. The
// sweep of 1.2 octaves takes a cutoff of 2600 Hz to about 5970 Hz at the start of a note.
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

// Both envelopes sustain at 0, so a held note dies away however long it lasts, and `decay` sets
// its audible length. The filter closes in 0.8 of that time: 0.144 s for a decay of 0.18 s, so the
// tone darkens before it fades. The level is fixed here, and styles that play chords with this
// patch lower it afterwards.
Patch pluck(float cutoff, float decay) {
    Patch p;
    p.saw = 0.6f;
    p.pulse = 0.5f;
    p.width = 0.3f;
    p.amp = {0.002f, decay, 0.0f, 0.12f};
    p.cutoff = cutoff;
    p.resonance = 0.35f;
    p.env_oct = 2.0f;
    p.fenv = {0.001f, decay * 0.8f, 0.0f, 0.1f};
    p.level = 0.2f;
    p.reverb = 0.25f;
    p.delay = 0.35f;
    p.duck = true;
    return p;
}

// A sine has no overtones, so the filter mainly shapes the triangle's share. A style that sets tri
// to 0 is left with an almost pure tone, whatever its cutoff.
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

// No filter envelope is set, so the colour comes from `width`: 0.5 is a square wave with odd
// harmonics only, and 0.125 sounds thinner and more nasal.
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

// Noise whose filter climbs five octaves, from 300 Hz to about 300 * 32 = 9600 Hz, while the
// volume rises beside it. Both attacks take nearly a second, so a shorter note stops partway up; a
// longer one holds at the top, as both sustain at 1.
Patch riser() {
    Patch p;
    p.noise = 1;
    p.amp = {0.9f, 0.1f, 1.0f, 0.05f};
    p.cutoff = 300;
    p.resonance = 0.5f;
    p.env_oct = 5.0f;
    p.fenv = {0.95f, 0.1f, 1.0f, 0.05f};
    p.level = 0.12f;
    p.reverb = 0.4f;
    return p;
}

namespace {

// Every block declares a fresh `s`, so no setting leaks from one group of styles into the next.
// Storing copies `s`, and a name used twice would silently keep only the last sound.
std::map<std::string, Sound> make_sounds() {
    std::map<std::string, Sound> m;
    {
        Sound s;  // synthwave: warm saw pads, pulsing bass, big gated snare
        s.bass = saw_bass(400, 2.0f);
        s.chord = supersaw(0.16f);
        s.chord.amp = {0.08f, 0.6f, 0.8f, 0.5f};
        s.chord.cutoff = 2400;
        s.lead = lead_saw(2600);
        s.arp = pluck(1800, 0.18f);
        s.pad = warm_pad(0.14f);
        s.fx = riser();
        s.kit.snare_decay = 0.24f;
        s.kit.snare_reverb = 0.45f;
        s.reverb_time = 2.6f;
        s.duck_depth = 0.35f;
        m["synthwave"] = s;
        // The synthwave entry is already a copy, so changes from here on reach only the title,
        // which inherits everything else. An edit above the first store alters both.
        s.lead.cutoff = 3200;
        s.reverb_time = 2.0f;
        m["title"] = s;
    }
    {
        Sound s;  // drum and bass: reese bass, airy pads, fast crisp drums
        s.bass = saw_bass(700, 0.6f);
        s.bass.unison = 2;
        // Two voices 22 cents apart drift in and out of phase: around 55 Hz they beat about 0.7
        // times a second, which makes the reese movement. Spread stays 0, so the bass remains
        // centred.
        s.bass.detune = 22;
        s.bass.sub = 1.0f;
        s.bass.amp = {0.01f, 0.4f, 0.9f, 0.1f};
        s.bass.lfo_rate = 0.35f;
        s.bass.lfo_oct = 1.0f;
        s.bass.drive = 0.35f;
        s.chord = warm_pad(0.12f);
        s.chord.cutoff = 2600;
        s.lead = lead_saw(3400);
        s.lead.delay = 0.3f;
        s.arp = pluck(2500, 0.15f);
        s.pad = warm_pad(0.12f);
        s.fx = riser();
        s.kit.kick_decay = 0.25f;
        s.kit.kick_hi = 200;
        s.kit.snare_tone = 220;
        s.kit.snare_decay = 0.14f;
        s.kit.snare_bright = 6000;
        s.delay_beats = 0.75f;
        s.duck_depth = 0.3f;
        s.duck_release = 0.1f;
        m["dnb"] = s;
    }
    {
        Sound s;  // chiptune: pulse waves, triangle bass, 8-bit kit
        s.bass = chip_square(0.5f, 0.5f);
        // With pulse at 0 the width passed above has no effect; the chip patch serves here for its
        // envelope, level and open filter.
        s.bass.pulse = 0;
        s.bass.tri = 1.0f;
        s.bass.sub = 0.3f;
        s.bass.vibrato = 0;
        s.bass.reverb = 0;
        s.bass.delay = 0;
        s.chord = chip_square(0.25f, 0.09f);
        s.chord.amp = {0.001f, 0.08f, 0.4f, 0.03f};
        s.lead = chip_square(0.5f, 0.22f);
        s.arp = chip_square(0.125f, 0.08f);
        s.arp.vibrato = 0;
        s.pad = chip_square(0.25f, 0.05f);
        s.pad.amp = {0.05f, 0.5f, 0.6f, 0.2f};
        s.fx = riser();
        s.kit.chip = true;
        s.kit.hat_decay = 0.03f;
        s.kit.level = 0.7f;
        s.reverb_time = 1.2f;
        s.reverb_return = 0.3f;
        s.delay_beats = 0.5f;
        s.duck_depth = 0.1f;
        m["chiptune"] = s;
    }
    {
        Sound s;  // trance: supersaw stabs, rolling bass, gated arp, deep sidechain
        s.bass = saw_bass(500, 2.5f);
        s.bass.amp = {0.002f, 0.12f, 0.3f, 0.04f};
        s.chord = supersaw(0.15f);
        s.chord.amp = {0.003f, 0.25f, 0.6f, 0.15f};
        s.lead = supersaw(0.2f);
        s.lead.unison = 5;
        s.lead.cutoff = 5000;
        s.lead.duck = false;
        s.lead.delay = 0.3f;
        s.lead.vibrato = 12;
        s.lead.glide = 0.08f;
        s.arp = pluck(2200, 0.14f);
        s.pad = warm_pad(0.14f);
        s.pad.cutoff = 2200;
        s.fx = riser();
        s.kit.kick_decay = 0.45f;
        s.kit.kick_lo = 45;
        s.reverb_time = 3.2f;
        s.duck_depth = 0.6f;
        s.duck_release = 0.2f;
        m["trance"] = s;
    }
    {
        Sound s;  // waltz: glassy bells, soft strings, brushed kit
        s.bass = epiano(0.45f);
        s.bass.amp = {0.004f, 0.9f, 0.35f, 0.3f};
        s.bass.sub = 0.5f;
        s.chord = epiano(0.12f);
        s.chord.amp = {0.002f, 0.5f, 0.2f, 0.3f};
        s.lead = epiano(0.26f);
        s.lead.sine = 0.8f;
        s.lead.pulse = 0.2f;
        s.lead.width = 0.2f;
        s.lead.vibrato = 10;
        s.lead.delay = 0.2f;
        s.arp = epiano(0.08f);
        s.arp.cutoff = 6000;
        s.pad = warm_pad(0.12f);
        s.pad.saw = 0.4f;
        s.pad.duck = false;
        s.fx = riser();
        s.kit.kick_decay = 0.3f;
        s.kit.kick_click = 0.1f;
        s.kit.snare_noise = 0.95f;
        s.kit.snare_decay = 0.22f;
        s.kit.snare_bright = 3000;
        s.kit.level = 0.55f;
        s.reverb_time = 2.8f;
        s.reverb_return = 0.6f;
        s.delay_beats = 1.0f;
        // Goes together with duck being off on every voice of this style, including the pad, whose
        // patch switches it on.
        s.duck_depth = 0;
        m["waltz"] = s;
    }
    {
        Sound s;  // ballad: electric piano, round bass, big room
        s.bass = epiano(0.5f);
        s.bass.sine = 1.0f;
        s.bass.tri = 0.2f;
        s.bass.amp = {0.005f, 1.2f, 0.6f, 0.3f};
        s.bass.reverb = 0.05f;
        s.chord = epiano(0.16f);
        s.lead = lead_saw(1800);
        s.lead.unison = 2;
        s.lead.saw = 0.5f;
        s.lead.tri = 0.6f;
        s.lead.pulse = 0;
        s.lead.amp = {0.03f, 0.5f, 0.85f, 0.4f};
        s.lead.delay = 0.3f;
        s.lead.reverb = 0.4f;
        s.lead.glide = 0.1f;
        s.arp = epiano(0.07f);
        s.pad = warm_pad(0.13f);
        s.pad.duck = false;
        s.fx = riser();
        s.kit.kick_decay = 0.35f;
        s.kit.snare_decay = 0.25f;
        s.kit.snare_reverb = 0.5f;
        s.kit.level = 0.6f;
        s.reverb_time = 3.4f;
        s.reverb_return = 0.65f;
        s.delay_beats = 0.75f;
        s.duck_depth = 0;
        m["ballad"] = s;
        s.reverb_time = 3.0f;
        // Replaces the whole patch, so the ballad lead's delay, glide and longer reverb do not
        // carry over to the result sound.
        s.lead = epiano(0.22f);
        s.lead.vibrato = 8;
        m["result"] = s;
    }
    {
        Sound s;  // breakcore: distorted reese, harsh stabs, hard chopped drums
        s.bass = saw_bass(900, 1.5f);
        s.bass.unison = 2;
        s.bass.detune = 30;
        s.bass.drive = 0.7f;
        s.bass.sub = 0.9f;
        s.chord = supersaw(0.12f);
        s.chord.amp = {0.002f, 0.2f, 0.5f, 0.1f};
        s.chord.drive = 0.3f;
        s.lead = lead_saw(3800);
        s.lead.drive = 0.3f;
        s.arp = chip_square(0.25f, 0.07f);
        s.pad = warm_pad(0.1f);
        s.fx = riser();
        s.kit.kick_drive = 0.7f;
        s.kit.kick_decay = 0.22f;
        s.kit.snare_decay = 0.12f;
        s.kit.snare_bright = 5500;
        s.kit.level = 0.85f;
        s.reverb_time = 1.6f;
        s.duck_depth = 0.3f;
        s.duck_release = 0.08f;
        m["breakcore"] = s;
    }
    {
        Sound s;  // shift: house-like plucky chords, funky bass, bright lead
        s.bass = saw_bass(600, 2.2f);
        s.bass.pulse = 0.5f;
        s.bass.saw = 0.6f;
        s.chord = pluck(2800, 0.3f);
        // The pluck has one voice and no detune or spread, so all three are set: extra voices at
        // the same pitch and place would not widen the chord.
        s.chord.unison = 3;
        s.chord.detune = 14;
        s.chord.spread = 0.7f;
        s.chord.level = 0.13f;
        s.lead = lead_saw(3000);
        s.arp = pluck(2000, 0.16f);
        s.pad = warm_pad(0.13f);
        s.fx = riser();
        s.duck_depth = 0.45f;
        m["shift"] = s;
    }
    {
        Sound s;  // tutorial: soft and clear; the lead is a bell so every tap is easy to hear
        s.bass = epiano(0.45f);
        s.bass.sine = 1.0f;
        s.bass.amp = {0.005f, 0.8f, 0.6f, 0.2f};
        s.chord = epiano(0.16f);
        s.chord.amp = {0.002f, 0.6f, 0.3f, 0.3f};
        s.lead = epiano(0.3f);
        s.lead.pulse = 0.15f;
        s.lead.width = 0.25f;
        s.lead.amp = {0.002f, 0.9f, 0.55f, 0.3f};
        s.lead.glide = 0.09f;
        s.lead.delay = 0.15f;
        s.arp = epiano(0.08f);
        s.pad = warm_pad(0.12f);
        s.pad.duck = false;
        s.fx = riser();
        s.kit.level = 0.55f;
        s.kit.kick_decay = 0.3f;
        s.reverb_time = 2.2f;
        s.duck_depth = 0;
        m["tutorial"] = s;
    }
    // Runs last, so a name present in both sets would end up with the later sound.
    add_later_sounds(m);
    return m;
}

}  // namespace

// The table is a function-local static: it is built once, even if threads arrive together, and the
// returned reference stays valid while the program runs. An unknown style stops the program with a
// message, so a misspelt name cannot pass as a default sound.
const Sound& sound_named(const std::string& style) {
    static const std::map<std::string, Sound> sounds = make_sounds();
    const auto it = sounds.find(style);
    if (it == sounds.end()) {
        std::fprintf(stderr, "content: no sound for style %s\n", style.c_str());
        std::abort();
    }
    return it->second;
}

}  // namespace content::music

namespace content::music {

// Changes a copy, because the table is shared by all songs. Seed 0 stands for an unseeded song and
// returns the style as it is. The order of the draws is part of the result: adding, removing or
// moving one changes the later values of every seeded song, and with them its cache key.
Sound sound_for(const std::string& style, std::uint32_t seed) {
    Sound s = sound_named(style);
    if (seed == 0) return s;
    // The product wraps at 64 bits, which is well defined for unsigned values. As the factor is
    // odd, two different seeds cannot give the same starting value.
    Rng rng(0xC0105EEDull ^ (static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull));
    // Maps a draw from 0..1 onto lo..hi. For the lead's cutoff a draw of 0.5 gives 0.8 + 0.45 *
    // 0.5 = 1.025, which takes 2600 Hz to 2665 Hz.
    auto scale = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng.uniform()); };
    s.lead.cutoff *= scale(0.8f, 1.25f);
    // As a factor this leaves a vibrato of 0 at 0, so a style without vibrato stays without it;
    // the draw is used up all the same.
    s.lead.vibrato *= scale(0.7f, 1.3f);
    s.chord.cutoff *= scale(0.85f, 1.2f);
    s.arp.cutoff *= scale(0.85f, 1.2f);
    s.reverb_time *= scale(0.85f, 1.15f);
    static const float echoes[3] = {0.5f, 0.75f, 1.0f};
    // An echo longer than a beat, such as ambient's 1.5, belongs to the style and is kept. No draw
    // is made then, so the kick and snare factors below come from earlier draws than in other
    // styles.
    if (s.delay_beats <= 1.0f) s.delay_beats = echoes[rng.below(3)];
    s.kit.kick_decay *= scale(0.9f, 1.1f);
    s.kit.snare_tone *= scale(0.9f, 1.12f);
    return s;
}

}  // namespace content::music
