// The concert and dance styles: the waltz, orchestral, folk and the march.
// Each style is registered here whole: its vocabulary, its sound and its picture (drawn in
// art/motifs/concert.cpp).
#include "styles/registration.h"

namespace content::styles {
namespace {

// Waltz: glassy bells, soft strings, brushed kit.
StyleEntry waltz() {
    Sound s;
    s.bass = epiano(0.45f);
    // An amp assignment sets its four values together, so a new envelope has to be given whole,
    // while fields such as sub are changed singly on top of the preset.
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
    s.duck_depth = 0;
    // The metre comes from the roster's beats_per_measure, which is 3 for both waltz songs. The
    // march shares B::Oompah with songs of 4 beats, so a change to that pattern has to suit both
    // metres.
    const Family family{0.6, ChordPool::Pop, {"pop", "rondo"}, &feels::waltz,
                        {B::Oompah}, {C::Pah}, {A::Broken8},
                        73, 78, 0.48, 0.6, 2};
    return {"waltz", family, s, motif::waltz};
}

// Orchestral: strings that swell, a horn line, harp, timpani, a hall.
StyleEntry orchestral() {
    Sound s;
    s.bass = saw_bass(600, 0.3f);
    s.bass.amp = {0.06f, 0.5f, 0.9f, 0.4f};
    s.bass.duck = false;
    s.bass.reverb = 0.2f;
    s.chord = supersaw(0.1f);
    // The slow first values, 0.25 here and 0.5 on the pad, make the strings swell, while the
    // lead's 0.04 lets the horn line speak at once above them.
    s.chord.amp = {0.25f, 0.8f, 0.9f, 0.6f};
    s.chord.cutoff = 2000;
    s.chord.duck = false;
    s.chord.reverb = 0.5f;
    s.lead = lead_saw(1600);
    s.lead.saw = 0.6f;
    s.lead.tri = 0.5f;
    s.lead.pulse = 0;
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
    // Voice has no timpani, so the kick plays that part: a long decay, with little click or drive,
    // leaves mostly the drum's tone.
    s.kit.kick_decay = 0.6f;
    s.kit.kick_hi = 110;
    s.kit.kick_lo = 45;
    s.kit.kick_click = 0.05f;
    s.kit.kick_drive = 0.1f;
    s.kit.crash_decay = 2.5f;
    s.kit.level = 0.6f;
    // This sends the kit into the hall as well. With a reverb time of 3.6, raising it soon blurs
    // fast drum patterns.
    s.kit.reverb = 0.3f;
    s.reverb_time = 3.6f;
    s.reverb_return = 0.7f;
    s.duck_depth = 0;
    // The lists of forms, bass, chord and arp patterns hold one entry each, so songs of this style
    // share them whatever their seed.
    const Family family{0.65, ChordPool::Pop, {"suite"}, &feels::timpani,
                        {B::Long}, {C::Sustain}, {A::Broken8},
                        69, 75, 0.35, 0.5, 2};
    return {"orchestral", family, s, motif::orchestral};
}

// Folk: a fiddle-like lead, strummed strings, a frame drum.
StyleEntry folk() {
    Sound s;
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
    // One unison voice keeps the lead a solo instrument, like a single fiddle; the vibrato waits
    // 0.2 before it sets in, so short notes stay plain.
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
    // Half noise, against 0.85 in the march, lets the 250 tone come through, nearer a frame drum
    // than a snare with wires.
    s.kit.snare_noise = 0.5f;
    s.kit.snare_bright = 2500;
    s.kit.level = 0.65f;
    s.reverb_time = 1.8f;
    s.duck_depth = 0;
    // As in the other styles of this group, the two trailing values that lofi, funk and swing pass
    // are left out and take their defaults.
    const Family family{0.5, ChordPool::Pop, {"dance", "rondo"}, &feels::jig,
                        {B::Drone}, {C::Strum}, {A::None, A::Broken8},
                        74, 79, 0.55, 0.68, 1};
    return {"folk", family, s, motif::folk};
}

// March: brass, a tuba, a glockenspiel, a field snare and a bass drum.
StyleEntry march() {
    Sound s;
    s.bass = saw_bass(350, 0.8f);
    s.bass.sub = 0.8f;
    s.bass.duck = false;
    s.bass.amp = {0.02f, 0.3f, 0.7f, 0.1f};
    // The chords borrow the lead preset for their brass tone, so what suits a solo line is
    // overridden afterwards: the level is set for stacked notes, and vibrato and delay go to 0 to
    // keep the stabs firm and dry.
    s.chord = lead_saw(2000);
    s.chord.unison = 2;
    s.chord.level = 0.13f;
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
    // The octave shift and the high cutoff turn the electric piano preset into a glockenspiel;
    // without them it would sit among the brass.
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
    // The roster songs 10044 and 10045 reach this vocabulary through the name "march" and pass
    // nonzero seeds, so editing these lists or numbers can change the music composed for both.
    const Family family{0.2, ChordPool::Pop, {"dance", "rondo"}, &feels::march,
                        {B::Oompah}, {C::Offbeat}, {A::None},
                        70, 75, 0.5, 0.62, 2};
    return {"march", family, s, motif::march};
}

}  // namespace

const std::vector<StyleEntry>& concert_styles() {
    // Each builder runs once, on the first call, and its entry is copied into the vector. Later
    // calls return the same object, so callers may hold the reference but must not expect edits to
    // a patch at run time.
    static const std::vector<StyleEntry> all = {waltz(), orchestral(), folk(), march()};
    return all;
}

}  // namespace content::styles
