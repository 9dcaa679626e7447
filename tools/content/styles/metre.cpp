// The styles of tempo and metre: a tempo that shifts between sections, and odd metres.
// Each style is registered here whole: its vocabulary, its sound and its picture (drawn in
// art/motifs/metre.cpp).
#include "styles/registration.h"

namespace content::styles {
namespace {

// Shift: house-like plucky chords, funky bass, bright lead.
StyleEntry shift() {
    Sound s;
    s.bass = saw_bass(600, 2.2f);
    s.bass.pulse = 0.5f;
    s.bass.saw = 0.6f;
    s.chord = pluck(2800, 0.3f);
    s.chord.unison = 3;
    s.chord.detune = 14;
    s.chord.spread = 0.7f;
    s.chord.level = 0.13f;
    s.lead = lead_saw(3000);
    s.arp = pluck(2000, 0.16f);
    s.pad = warm_pad(0.13f);
    s.fx = riser();
    s.duck_depth = 0.45f;
    const Family family{0.6, ChordPool::Funk, {"pop", "pre"}, &feels::four_floor,
                        {B::Funk, B::Offbeat}, {C::Offbeat, C::Stab}, {A::Up16, A::None},
                        69, 73, 0.45, 0.55, 2};
    return {"shift", family, s, motif::shift};
}

// Odd metres: a driven guitar-like lead, picked chords, a punchy kit.
StyleEntry odd() {
    Sound s;
    s.bass = saw_bass(700, 1.8f);
    s.bass.pulse = 0.3f;
    s.chord = pluck(2600, 0.25f);
    s.chord.unison = 2;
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
    const Family family{0.7, ChordPool::Pop, {"pop", "pre"}, &feels::grouped,
                        {B::Pulse8, B::RootFifth}, {C::Stab, C::Sustain}, {A::Up16, A::None},
                        70, 76, 0.45, 0.58, 2};
    return {"odd", family, s, motif::odd};
}

}  // namespace

const std::vector<StyleEntry>& metre_styles() {
    static const std::vector<StyleEntry> all = {shift(), odd()};
    return all;
}

}  // namespace content::styles
