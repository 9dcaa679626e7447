// The sounds of the game's own pieces (the tutorial, the title loop and the result loop); every
// style's sound is registered with the style (styles/).
#include <map>

#include "patches.h"
#include "sound.h"
#include "styles/style_entry.h"

namespace content::music {

namespace {

std::map<std::string, Sound> own_sounds() {
    std::map<std::string, Sound> m;
    {
        Sound s = style_entry("synthwave").sound;  // the title loop: synthwave, brighter and drier
        s.lead.cutoff = 3200;
        s.reverb_time = 2.0f;
        m["title"] = s;
    }
    {
        Sound s = style_entry("ballad").sound;  // the result loop: the ballad with a softer lead
        s.reverb_time = 3.0f;
        s.lead = epiano(0.22f);
        s.lead.vibrato = 8;
        m["result"] = s;
    }
    {
        Sound s;  // the tutorial: soft and clear; the lead is a bell so every tap is easy to hear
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
    return m;
}

}  // namespace

const Sound& sound_named(const std::string& style) {
    static const std::map<std::string, Sound> own = own_sounds();
    const auto it = own.find(style);
    return it != own.end() ? it->second : style_entry(style).sound;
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
