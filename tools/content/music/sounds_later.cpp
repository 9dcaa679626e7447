// The sounds of the later styles, and the colour a seed gives a song's sound.
#include "patches.h"

namespace content::music {

// Fills the caller's map with one complete Sound per style, stored under the name that ends each
// block. Every block starts from a fresh Sound, so nothing carries over from the style above it,
// and a field left alone has the header's default or the value its patch helper gave it. All six
// patches are assigned each time because a default Patch has every oscillator level at 0 and would
// have nothing to sound. An entry already stored under one of these names is replaced.
void add_later_sounds(std::map<std::string, Sound>& m) {
    {
        Sound s;  // hardstyle: a distorted kick with a long tail, off-beat bass, screeching saws
        // The helper call has to come before the single-field changes: it assigns the whole patch,
        // so moving it below them would wipe the drive and the envelope. The same order matters
        // for every voice in this function.
        s.bass = saw_bass(800, 1.5f);
        s.bass.drive = 0.5f;
        // Envelope values run attack, decay, sustain, release: 2 ms up, 150 ms down to half level,
        // and 50 ms out once the note ends.
        s.bass.amp = {0.002f, 0.15f, 0.5f, 0.05f};
        s.chord = supersaw(0.15f);
        s.chord.cutoff = 3600;
        s.lead = supersaw(0.2f);
        s.lead.unison = 5;
        s.lead.cutoff = 5200;
        s.lead.drive = 0.25f;
        // The mix ducks harder than the default here (0.55 against 0.4), so the lead opts out to
        // hold its level.
        s.lead.duck = false;
        s.lead.delay = 0.25f;
        s.arp = pluck(2400, 0.12f);
        s.pad = warm_pad(0.12f);
        s.fx = riser();
        s.kit.kick_drive = 0.95f;
        s.kit.kick_decay = 0.5f;
        // The kick falls from 230 to 52, about 2.1 octaves, where the default 170 to 48 is about
        // 1.8.
        s.kit.kick_hi = 230;
        s.kit.kick_lo = 52;
        s.kit.kick_click = 0.5f;
        s.kit.level = 0.85f;
        s.reverb_time = 2.4f;
        s.duck_depth = 0.55f;
        // The map takes a copy and s ends with the block, so a change made below this line would
        // be lost.
        m["hardstyle"] = s;
    }
    {
        Sound s;  // lo-fi: muffled keys, a round bass, dusty soft drums, a small room
        s.bass = epiano(0.5f);
        s.bass.sine = 1.0f;
        s.bass.tri = 0.15f;
        s.bass.amp = {0.005f, 0.9f, 0.5f, 0.2f};
        s.bass.reverb = 0.02f;
        s.chord = epiano(0.16f);
        // A seed scales the chord cutoff by 0.85 to 1.2 in sound_for, so 2000 can land between
        // 1700 and 2400; choose a base that still sounds muffled at the upper end.
        s.chord.cutoff = 2000;
        s.chord.vibrato = 6;
        s.lead = epiano(0.22f);
        s.lead.cutoff = 2600;
        s.lead.vibrato = 12;
        s.lead.delay = 0.3f;
        s.arp = epiano(0.07f);
        s.arp.cutoff = 3000;
        s.pad = warm_pad(0.1f);
        s.pad.cutoff = 1100;
        s.pad.duck = false;
        s.fx = riser();
        s.kit.kick_decay = 0.3f;
        s.kit.kick_click = 0.1f;
        s.kit.snare_bright = 2600;
        s.kit.snare_decay = 0.2f;
        s.kit.hat_hp = 6000;
        s.kit.hat_decay = 0.03f;
        s.kit.level = 0.65f;
        s.reverb_time = 1.6f;
        s.reverb_damp = 3500;
        // A dotted eighth, the same as the header's default. It is at most one beat, so sound_for
        // redraws it from 0.5, 0.75 and 1.0 when the seed is not 0.
        s.delay_beats = 0.75f;
        s.duck_depth = 0.15f;
        m["lofi"] = s;
    }
    {
        Sound s;  // funk: a popping bass, clavinet chops, a brassy lead, tight drums
        s.bass = saw_bass(900, 2.5f);
        s.bass.pulse = 0.6f;
        s.bass.saw = 0.5f;
        s.bass.amp = {0.001f, 0.16f, 0.5f, 0.05f};
        s.bass.duck = false;
        s.chord = pluck(3200, 0.12f);
        s.chord.level = 0.16f;
        s.chord.duck = false;
        s.lead = lead_saw(3400);
        s.lead.amp = {0.02f, 0.3f, 0.8f, 0.15f};
        s.lead.vibrato = 14;
        s.arp = pluck(2600, 0.1f);
        s.pad = warm_pad(0.1f);
        s.fx = riser();
        s.kit.snare_bright = 5200;
        s.kit.snare_decay = 0.14f;
        s.kit.hat_decay = 0.035f;
        s.reverb_time = 1.5f;
        s.duck_depth = 0.1f;
        m["funk"] = s;
    }
    {
        Sound s;  // swing: an upright bass, comping keys, vibes on the tune, ride and brushes
        s.bass = epiano(0.55f);
        s.bass.sine = 1.0f;
        s.bass.tri = 0.4f;
        s.bass.amp = {0.002f, 0.5f, 0.3f, 0.1f};
        s.bass.reverb = 0.05f;
        s.chord = epiano(0.14f);
        s.lead = epiano(0.24f);
        s.lead.pulse = 0.25f;
        s.lead.width = 0.35f;
        // In cents; a seed scales it by 0.7 to 1.3, giving 14 to 26, while the slower rate on the
        // next line is not touched.
        s.lead.vibrato = 20;
        s.lead.vibrato_rate = 4.5f;
        s.lead.delay = 0.12f;
        s.arp = epiano(0.07f);
        s.pad = warm_pad(0.08f);
        s.pad.duck = false;
        s.fx = riser();
        s.kit.open_decay = 0.7f;
        s.kit.hat_decay = 0.04f;
        // Nearly all noise, with a decay of 0.26 against the default 0.17, so the snare sweeps
        // more than it cracks.
        s.kit.snare_noise = 0.95f;
        s.kit.snare_decay = 0.26f;
        s.kit.snare_bright = 3000;
        s.kit.kick_decay = 0.25f;
        s.kit.kick_click = 0.08f;
        s.kit.level = 0.55f;
        s.reverb_time = 2.0f;
        // The zero has to be written out: the default depth is 0.4, and without this line a patch
        // whose duck flag is on would get it.
        s.duck_depth = 0;
        m["swing"] = s;
    }
    {
        Sound s;  // orchestral: strings that swell, a horn line, harp, timpani, a hall
        s.bass = saw_bass(600, 0.3f);
        s.bass.amp = {0.06f, 0.5f, 0.9f, 0.4f};
        s.bass.duck = false;
        s.bass.reverb = 0.2f;
        s.chord = supersaw(0.1f);
        // With a quarter-second attack, a chord held for less than that is released before it
        // reaches full level, so this patch suits long chords. The 0.6 s release lets one chord
        // overlap the next.
        s.chord.amp = {0.25f, 0.8f, 0.9f, 0.6f};
        s.chord.cutoff = 2000;
        s.chord.duck = false;
        s.chord.reverb = 0.5f;
        s.lead = lead_saw(1600);
        s.lead.saw = 0.6f;
        s.lead.tri = 0.5f;
        s.lead.pulse = 0;
        // At its peak the filter envelope lifts the cutoff by 1.5 octaves, a factor of about 2.8.
        s.lead.env_oct = 1.5f;
        s.lead.amp = {0.04f, 0.4f, 0.85f, 0.35f};
        s.lead.reverb = 0.45f;
        s.arp = pluck(3000, 0.4f);
        s.arp.saw = 0.2f;
        s.arp.tri = 0.8f;
        s.arp.duck = false;
        s.pad = warm_pad(0.14f);
        s.pad.amp = {0.5f, 1.0f, 0.9f, 1.4f};
        s.pad.duck = false;
        s.fx = riser();
        s.kit.kick_decay = 0.6f;
        s.kit.kick_hi = 110;
        s.kit.kick_lo = 45;
        s.kit.kick_click = 0.05f;
        s.kit.kick_drive = 0.1f;
        s.kit.crash_decay = 2.5f;
        s.kit.level = 0.6f;
        s.kit.reverb = 0.3f;
        s.reverb_time = 3.6f;
        s.reverb_return = 0.7f;
        s.duck_depth = 0;
        m["orchestral"] = s;
    }
    {
        Sound s;  // folk: a fiddle-like lead, strummed strings, a frame drum
        s.bass = epiano(0.5f);
        s.bass.sine = 1.0f;
        s.bass.amp = {0.004f, 0.7f, 0.5f, 0.2f};
        s.chord = pluck(2500, 0.35f);
        s.chord.tri = 0.5f;
        s.chord.level = 0.12f;
        s.chord.duck = false;
        s.lead = lead_saw(3500);
        s.lead.saw = 0.4f;
        s.lead.pulse = 0.5f;
        s.lead.width = 0.3f;
        // One voice leaves the unison detune and spread nothing to act on, so the movement comes
        // from the vibrato below, 25 cents or a quarter of a semitone.
        s.lead.unison = 1;
        s.lead.vibrato = 25;
        s.lead.vibrato_delay = 0.2f;
        s.arp = pluck(3000, 0.2f);
        s.arp.duck = false;
        s.pad = warm_pad(0.1f);
        s.pad.duck = false;
        s.fx = riser();
        s.kit.kick_hi = 140;
        s.kit.kick_decay = 0.3f;
        s.kit.kick_click = 0.2f;
        s.kit.snare_tone = 250;
        s.kit.snare_noise = 0.5f;
        s.kit.snare_bright = 2500;
        s.kit.level = 0.65f;
        s.reverb_time = 1.8f;
        s.duck_depth = 0;
        m["folk"] = s;
    }
    {
        Sound s;  // glitch: clicks and sine blips, a sub bass, short crisp drums, echoes
        s.bass = saw_bass(700, 1.2f);
        s.bass.sub = 1.0f;
        s.chord = chip_square(0.25f, 0.08f);
        s.chord.amp = {0.001f, 0.1f, 0.3f, 0.05f};
        s.lead = epiano(0.2f);
        s.lead.pulse = 0.3f;
        s.lead.width = 0.15f;
        s.lead.cutoff = 5000;
        s.lead.glide = 0.03f;
        s.lead.delay = 0.35f;
        s.arp = chip_square(0.125f, 0.07f);
        s.arp.vibrato = 0;
        s.pad = warm_pad(0.1f);
        s.fx = riser();
        // The chord and arp use chip waves, but kit.chip stays false, so the drums are the
        // ordinary kit with short decays.
        s.kit.kick_drive = 0.4f;
        s.kit.kick_decay = 0.2f;
        s.kit.hat_decay = 0.02f;
        s.kit.snare_decay = 0.08f;
        s.kit.snare_bright = 7000;
        s.reverb_time = 1.4f;
        // A dotted sixteenth: 187.5 ms at 120 bpm. This holds for seed 0; any other seed draws at
        // least half a beat in its place.
        s.delay_beats = 0.375f;
        s.delay_feedback = 0.45f;
        s.duck_depth = 0.25f;
        m["glitch"] = s;
    }
    {
        Sound s;  // future bass: wide pumping supersaw chords, a sub, a bright chopped lead
        s.bass = epiano(0.55f);
        s.bass.sine = 1.0f;
        s.bass.tri = 0;
        s.bass.amp = {0.005f, 1.0f, 0.8f, 0.2f};
        s.bass.duck = true;
        s.chord = supersaw(0.17f);
        s.chord.amp = {0.005f, 0.3f, 0.7f, 0.1f};
        s.chord.cutoff = 5000;
        s.lead = lead_saw(4200);
        s.lead.vibrato = 30;
        s.lead.glide = 0.05f;
        s.arp = pluck(3000, 0.12f);
        s.pad = warm_pad(0.13f);
        s.fx = riser();
        s.kit.kick_decay = 0.45f;
        s.kit.snare_tone = 200;
        s.kit.snare_decay = 0.22f;
        s.kit.snare_reverb = 0.4f;
        s.reverb_time = 2.6f;
        // Depth and release work together on the pump: the level drops further than the default
        // 0.4 and takes 0.25 instead of 0.16 to come back. Weigh both against the length of a beat
        // when changing either.
        s.duck_depth = 0.65f;
        s.duck_release = 0.25f;
        m["future_bass"] = s;
    }
    {
        Sound s;  // march: brass, a tuba, a glockenspiel, a field snare and a bass drum
        s.bass = saw_bass(350, 0.8f);
        s.bass.sub = 0.8f;
        s.bass.duck = false;
        s.bass.amp = {0.02f, 0.3f, 0.7f, 0.1f};
        s.chord = lead_saw(2000);
        s.chord.unison = 2;
        s.chord.level = 0.13f;
        // The same envelope as the bass, so the low and middle brass speak and stop together.
        s.chord.amp = {0.02f, 0.3f, 0.7f, 0.1f};
        s.chord.vibrato = 0;
        s.chord.delay = 0;
        s.lead = lead_saw(2200);
        s.lead.saw = 0.7f;
        s.lead.pulse = 0.3f;
        s.lead.env_oct = 1.3f;
        s.lead.amp = {0.02f, 0.3f, 0.85f, 0.15f};
        s.lead.delay = 0.1f;
        s.arp = epiano(0.08f);
        // One octave up doubles each note's frequency, so a written 440 Hz sounds at 880.
        s.arp.octave = 1;
        s.arp.cutoff = 8000;
        s.pad = warm_pad(0.08f);
        s.pad.duck = false;
        s.fx = riser();
        s.kit.snare_tone = 210;
        s.kit.snare_decay = 0.12f;
        s.kit.snare_bright = 5000;
        s.kit.snare_noise = 0.85f;
        s.kit.kick_decay = 0.5f;
        s.kit.kick_hi = 120;
        s.kit.kick_lo = 45;
        s.kit.kick_click = 0.1f;
        s.kit.open_decay = 0.9f;
        s.reverb_time = 2.0f;
        s.duck_depth = 0;
        m["march"] = s;
    }
    {
        Sound s;  // ambient: slow pads, a bell tune with long echoes, a soft pulse, a big space
        s.bass = epiano(0.45f);
        s.bass.sine = 1.0f;
        s.bass.tri = 0;
        s.bass.amp = {0.3f, 1.5f, 0.8f, 1.0f};
        s.bass.duck = false;
        s.chord = warm_pad(0.12f);
        s.chord.amp = {1.0f, 1.0f, 0.9f, 1.5f};
        s.chord.duck = false;
        // The bell rings out of the wash at each note: a bright strike that mellows at once,
        // above its own echoes.
        s.lead = epiano(0.4f);
        // The strike opens the filter by two octaves, four times the cutoff; the envelope then
        // settles at 0.2 of that, 0.4 octave or about 1.3 times.
        s.lead.env_oct = 2.0f;
        s.lead.fenv = {0.001f, 0.25f, 0.2f, 0.4f};
        s.lead.delay = 0.3f;
        s.lead.vibrato = 6;
        s.arp = epiano(0.07f);
        s.arp.cutoff = 6000;
        s.arp.delay = 0.4f;
        s.pad = warm_pad(0.16f);
        s.pad.amp = {1.5f, 1.0f, 0.9f, 2.0f};
        s.pad.duck = false;
        s.fx = riser();
        s.kit.kick_click = 0.2f;  // the soft pulse still has a front the ear can place
        s.kit.kick_decay = 0.4f;
        s.kit.level = 0.45f;
        s.reverb_time = 4.5f;
        s.reverb_return = 0.8f;
        // Longer than one beat, so sound_for leaves it alone whatever the seed. At 1.0 or below, a
        // seeded song would have its echo redrawn.
        s.delay_beats = 1.5f;
        s.delay_feedback = 0.5f;
        s.duck_depth = 0;
        m["ambient"] = s;
    }
    {
        Sound s;  // odd metres: a driven guitar-like lead, picked chords, a punchy kit
        s.bass = saw_bass(700, 1.8f);
        s.bass.pulse = 0.3f;
        s.chord = pluck(2600, 0.25f);
        s.chord.unison = 2;
        // Needs the second unison voice set above, or there is nothing to spread. Two voices 10
        // cents apart beat about 2.5 times a second at 440 Hz.
        s.chord.detune = 10;
        s.chord.level = 0.14f;
        s.lead = lead_saw(3000);
        s.lead.drive = 0.25f;
        s.arp = pluck(2000, 0.12f);
        s.pad = warm_pad(0.11f);
        s.fx = riser();
        s.kit.kick_decay = 0.3f;
        s.kit.snare_decay = 0.16f;
        s.reverb_time = 2.0f;
        s.duck_depth = 0.2f;
        m["odd"] = s;
    }
}

}  // namespace content::music
