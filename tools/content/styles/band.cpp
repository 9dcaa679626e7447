// The band styles: the ballad, lo-fi, funk and swing.
// Each style is registered here whole: its vocabulary, its sound and its picture (drawn in
// art/motifs/band.cpp).
#include "styles/registration.h"

namespace content::styles {
namespace {

// Ballad: electric piano, round bass, big room.
StyleEntry ballad() {
    Sound s;
    // A preset assignment replaces the whole patch, so the overrides have to follow it; placed
    // above, they would be lost. Fields not named afterwards keep the preset's values.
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
    // The pad is held steady twice: its own duck flag is off and the depth is 0. If the depth is
    // raised later, the pad stays excluded by its flag, while patches without an override follow
    // their presets.
    s.duck_depth = 0;
    // The values go in by position, so swapping neighbours such as 67 and 72 would still compile.
    // The list ends at 2 here; lofi, funk and swing pass two more values, which this style leaves
    // at their defaults.
    const Family family{0.35, ChordPool::Pop, {"pop", "pre"}, &feels::ballad,
                        {B::Long}, {C::Piano, C::Sustain}, {A::Broken8},
                        67, 72, 0.38, 0.5, 2};
    // The name must equal the style column of the roster, where songs 10006, 10018 and 10019 ask
    // for "ballad"; rename both together.
    return {"ballad", family, s, motif::ballad};
}

// Lo-fi: muffled keys, a round bass, dusty soft drums, a small room.
StyleEntry lofi() {
    Sound s;
    s.bass = epiano(0.5f);
    s.bass.sine = 1.0f;
    s.bass.tri = 0.15f;
    s.bass.amp = {0.005f, 0.9f, 0.5f, 0.2f};
    s.bass.reverb = 0.02f;
    s.chord = epiano(0.16f);
    // The chord starts from the same epiano(0.16f) as the ballad's; the cutoff and vibrato set it
    // apart. Chord, lead, arp and pad each get a cutoff of their own, from 1100 to 3000, for the
    // muffled tone.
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
    s.delay_beats = 0.75f;
    // Unlike in the ballad the depth is not 0, so the pad's duck = false matters here.
    s.duck_depth = 0.15f;
    const Family family{0.4, ChordPool::Jazz, {"pop", "rondo"}, &feels::boom,
                        {B::Long, B::Walk}, {C::Piano}, {A::None, A::Broken8},
                        67, 72, 0.3, 0.42, 2, 0.3, 0.25};
    return {"lofi", family, s, motif::lofi};
}

// Funk: a popping bass, clavinet chops, a brassy lead, tight drums.
StyleEntry funk() {
    Sound s;
    s.bass = saw_bass(900, 2.5f);
    s.bass.pulse = 0.6f;
    s.bass.saw = 0.5f;
    s.bass.amp = {0.001f, 0.16f, 0.5f, 0.05f};
    // Bass and chord opt out of ducking so that the 0.1 depth below leaves the short popping notes
    // and chops at full level.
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
    const Family family{0.55, ChordPool::Funk, {"pop", "pre", "rondo"}, &feels::funk,
                        {B::Funk}, {C::Stab, C::Chop}, {A::None},
                        70, 75, 0.45, 0.6, 1, 0.18, 0.25};
    return {"funk", family, s, motif::funk};
}

// Swing: an upright bass, comping keys, vibes on the tune, ride and brushes.
StyleEntry swing() {
    Sound s;
    s.bass = epiano(0.55f);
    s.bass.sine = 1.0f;
    s.bass.tri = 0.4f;
    s.bass.amp = {0.002f, 0.5f, 0.3f, 0.1f};
    s.bass.reverb = 0.05f;
    s.chord = epiano(0.14f);
    s.lead = epiano(0.24f);
    s.lead.pulse = 0.25f;
    s.lead.width = 0.35f;
    s.lead.vibrato = 20;
    s.lead.vibrato_rate = 4.5f;
    s.lead.delay = 0.12f;
    s.arp = epiano(0.07f);
    s.pad = warm_pad(0.08f);
    s.pad.duck = false;
    s.fx = riser();
    // Voice has no ride or brushes, so the kit is bent towards them: the open hat rings for 0.7
    // against 0.04 for the closed one, and the snare is almost all noise.
    s.kit.open_decay = 0.7f;
    s.kit.hat_decay = 0.04f;
    s.kit.snare_noise = 0.95f;
    s.kit.snare_decay = 0.26f;
    s.kit.snare_bright = 3000;
    s.kit.kick_decay = 0.25f;
    s.kit.kick_click = 0.08f;
    s.kit.level = 0.55f;
    s.reverb_time = 2.0f;
    s.duck_depth = 0;
    // Taken as the swing and swing_grid of SongScore, the last two values delay an off-beat by a
    // third of half a beat: 0.5 + 0.167 = 0.667, the triplet position.
    const Family family{0.4, ChordPool::Jazz, {"pop", "rondo"}, &feels::swing,
                        {B::Walk}, {C::Piano}, {A::None},
                        70, 74, 0.45, 0.58, 2, 1.0 / 3.0, 0.5};
    return {"swing", family, s, motif::swing};
}

}  // namespace

const std::vector<StyleEntry>& band_styles() {
    // The builders are in an unnamed namespace, so this list is their only way out: a new style
    // must be added here. It is filled on the first call and then kept, so references into it stay
    // valid; if threads arrive together, one builds and the others wait.
    static const std::vector<StyleEntry> all = {ballad(), lofi(), funk(), swing()};
    return all;
}

}  // namespace content::styles
