// The electronic styles: synthwave, drum and bass, trance, hardstyle, future bass and ambient.
// Each style is registered here whole: its vocabulary, its sound and its picture (drawn in
// art/motifs/electronic.cpp).
#include "styles/registration.h"

namespace content::styles {
namespace {

// Synthwave: warm saw pads, pulsing bass, big gated snare.
StyleEntry synthwave() {
    Sound s;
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
    const Family family{0.6, ChordPool::Pop, {"pop", "pre"}, &feels::backbeat,
                        {B::Pulse8, B::RootFifth}, {C::Sustain, C::Offbeat}, {A::Up16, A::Broken8},
                        67, 74, 0.42, 0.58, 2};
    return {"synthwave", family, s, motif::synthwave};
}

// Drum and bass: reese bass, airy pads, fast crisp drums.
StyleEntry dnb() {
    Sound s;
    s.bass = saw_bass(700, 0.6f);
    s.bass.unison = 2;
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
    const Family family{0.8, ChordPool::Pop, {"drop", "pop"}, &feels::two_step,
                        {B::Reese, B::Long}, {C::Sustain}, {A::None, A::Up16},
                        70, 76, 0.38, 0.52, 2};
    return {"dnb", family, s, motif::dnb};
}

// Trance: supersaw stabs, rolling bass, gated arp, deep sidechain.
StyleEntry trance() {
    Sound s;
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
    const Family family{0.75, ChordPool::Pop, {"drop"}, &feels::four_floor,
                        {B::Rolling, B::Offbeat}, {C::Offbeat, C::Sustain}, {A::Up16},
                        71, 76, 0.45, 0.55, 2};
    return {"trance", family, s, motif::trance};
}

// Hardstyle: a distorted kick with a long tail, off-beat bass, screeching saws.
StyleEntry hardstyle() {
    Sound s;
    s.bass = saw_bass(800, 1.5f);
    s.bass.drive = 0.5f;
    s.bass.amp = {0.002f, 0.15f, 0.5f, 0.05f};
    s.chord = supersaw(0.15f);
    s.chord.cutoff = 3600;
    s.lead = supersaw(0.2f);
    s.lead.unison = 5;
    s.lead.cutoff = 5200;
    s.lead.drive = 0.25f;
    s.lead.duck = false;
    s.lead.delay = 0.25f;
    s.arp = pluck(2400, 0.12f);
    s.pad = warm_pad(0.12f);
    s.fx = riser();
    s.kit.kick_drive = 0.95f;
    s.kit.kick_decay = 0.5f;
    s.kit.kick_hi = 230;
    s.kit.kick_lo = 52;
    s.kit.kick_click = 0.5f;
    s.kit.level = 0.85f;
    s.reverb_time = 2.4f;
    s.duck_depth = 0.55f;
    const Family family{0.85, ChordPool::Pop, {"drop"}, &feels::hard,
                        {B::Offbeat}, {C::Sustain, C::Stab}, {A::None, A::Up16},
                        72, 77, 0.4, 0.5, 2};
    return {"hardstyle", family, s, motif::hardstyle};
}

// Future bass: wide pumping supersaw chords, a sub, a bright chopped lead.
StyleEntry future_bass() {
    Sound s;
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
    s.duck_depth = 0.65f;
    s.duck_release = 0.25f;
    const Family family{0.45, ChordPool::Pop, {"drop", "pre"}, &feels::half_time,
                        {B::Long}, {C::Chop}, {A::Up16, A::None},
                        72, 77, 0.45, 0.56, 0};
    return {"future_bass", family, s, motif::future_bass};
}

// Ambient: slow pads, a bell tune with long echoes, a soft pulse, a big space.
StyleEntry ambient() {
    Sound s;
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
    s.delay_beats = 1.5f;
    s.delay_feedback = 0.5f;
    s.duck_depth = 0;
    const Family family{0.5, ChordPool::Modal, {"suite", "pop"}, &feels::sparse,
                        {B::Drone, B::Long}, {C::Sustain}, {A::Broken8},
                        70, 76, 0.3, 0.42, 2, 0, 0.5, 0.85};
    return {"ambient", family, s, motif::ambient};
}

}  // namespace

const std::vector<StyleEntry>& electronic_styles() {
    static const std::vector<StyleEntry> all = {synthwave(), dnb(), trance(), hardstyle(), future_bass(), ambient()};
    return all;
}

}  // namespace content::styles
