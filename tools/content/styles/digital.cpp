// The digital styles: chiptune, breakcore and glitch.
// Each style is registered here whole: its vocabulary, its sound and its picture (drawn in
// art/motifs/digital.cpp).
#include "styles/registration.h"

namespace content::styles {
namespace {

// Chiptune: pulse waves, triangle bass, 8-bit kit.
StyleEntry chiptune() {
    Sound s;
    // The preset assignment replaces the whole patch, so single-field changes must come after it;
    // moved above, they would be lost.
    s.bass = chip_square(0.5f, 0.5f);
    // Zeroing the pulse level and raising the triangle turns the square preset into the triangle
    // bass.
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
    // These values are positional, so their order must follow Family's declaration. The name is
    // absent because the StyleEntry constructor writes it in, and the trailing values that
    // ambient() supplies keep their defaults here.
    const Family family{0.3, ChordPool::Pop, {"pop", "rondo", "pre"}, &feels::chip,
                        {B::RootFifth, B::Pulse8}, {C::Stab, C::Offbeat}, {A::Chip},
                        74, 79, 0.5, 0.65, 1};
    // This string is the key style_entry() matches, and it is also copied into family.name.
    // StyleEntry keeps the bare pointer, so pass a literal or something equally long-lived.
    return {"chiptune", family, s, motif::chiptune};
}

// Breakcore: distorted reese, harsh stabs, hard chopped drums.
StyleEntry breakcore() {
    Sound s;
    s.bass = saw_bass(900, 1.5f);
    // The reese recipe of dnb(), pushed harder: detune 30 against 22, and drive 0.7 against 0.35.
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
    const Family family{0.85, ChordPool::Pop, {"drop", "pop"}, &feels::breaks,
                        {B::Chop}, {C::Stab}, {A::Glitch},
                        73, 77, 0.55, 0.65, 1};
    return {"breakcore", family, s, motif::breakcore};
}

// Glitch: clicks and sine blips, a sub bass, short crisp drums, echoes.
StyleEntry glitch() {
    Sound s;
    s.bass = saw_bass(700, 1.2f);
    s.bass.sub = 1.0f;
    s.chord = chip_square(0.25f, 0.08f);
    s.chord.amp = {0.001f, 0.1f, 0.3f, 0.05f};
    s.lead = epiano(0.2f);
    // Adds some pulse to the electric piano preset, giving the blips an edge.
    s.lead.pulse = 0.3f;
    s.lead.width = 0.15f;
    s.lead.cutoff = 5000;
    s.lead.glide = 0.03f;
    s.lead.delay = 0.35f;
    s.arp = chip_square(0.125f, 0.07f);
    s.arp.vibrato = 0;
    s.pad = warm_pad(0.1f);
    s.fx = riser();
    s.kit.kick_drive = 0.4f;
    s.kit.kick_decay = 0.2f;
    s.kit.hat_decay = 0.02f;
    s.kit.snare_decay = 0.08f;
    s.kit.snare_bright = 7000;
    s.reverb_time = 1.4f;
    // Counted in beats: 0.375 is one and a half sixteenths of a quarter-note beat, so echoes fall
    // off the straight grid.
    s.delay_beats = 0.375f;
    s.delay_feedback = 0.45f;
    s.duck_depth = 0.25f;
    const Family family{0.7, ChordPool::Modal, {"drop", "pop"}, &feels::glitch,
                        {B::Chop, B::Long}, {C::Stab, C::Sustain}, {A::Glitch},
                        72, 78, 0.4, 0.55, 1};
    return {"glitch", family, s, motif::glitch};
}

}  // namespace

// Built once, on the first call, and alive until exit, so references to its entries stay valid. A
// new style function is unreachable until it is listed here.
const std::vector<StyleEntry>& digital_styles() {
    static const std::vector<StyleEntry> all = {chiptune(), breakcore(), glitch()};
    return all;
}

}  // namespace content::styles
