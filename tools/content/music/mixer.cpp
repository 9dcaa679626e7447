// The mix: every event is rendered and summed into one of two buses (dry, or ducked under the
// kick), with sends to a delay and a reverb; then ducking, effects and a low-cut.
#include "mixer.h"

#include <algorithm>
#include <cmath>

#include "effects.h"
#include "voices.h"

namespace content::music {

namespace {

constexpr float kMelodicGain = 1.6f;

const Patch& patch_for(const Sound& s, Voice v) {
    switch (v) {
        case Voice::Bass: return s.bass;
        case Voice::Chord: return s.chord;
        case Voice::Lead: return s.lead;
        case Voice::Arp: return s.arp;
        case Voice::Pad: return s.pad;
        default: return s.fx;
    }
}

bool is_drum(Voice v) {
    return v == Voice::Kick || v == Voice::Snare || v == Voice::Clap || v == Voice::HatClosed ||
           v == Voice::HatOpen || v == Voice::Crash || v == Voice::Tom;
}

// Gain curve that dips at every kick and recovers over `release` s.
std::vector<float> duck_curve(const SongScore& score, float depth, float release, size_t frames) {
    std::vector<float> g(frames, 1.0f);
    if (depth <= 0) return g;
    const size_t span = static_cast<size_t>(release * 4 * kSampleRate);
    for (const NoteEvent& e : score.events) {
        if (e.voice != Voice::Kick) continue;
        const size_t start = frames_for_ms(e.ms);
        const float d = depth * static_cast<float>(e.velocity);
        for (size_t k = 0; k < span && start + k < frames; ++k) {
            const float t = static_cast<float>(k) / kSampleRate;
            const float attack = std::min(1.0f, t / 0.004f);
            const float dip = 1.0f - d * attack * std::exp(-t / release * 1.6f);
            g[start + k] = std::min(g[start + k], dip);
        }
    }
    return g;
}

}  // namespace

size_t frames_for_ms(double ms) { return static_cast<size_t>(std::llround(ms * kSampleRate / 1000.0)); }

Stereo mix_score(const SongScore& score, const Sound& sound, size_t frames, bool fade_end) {
    std::vector<float> dry_l(frames), dry_r(frames), duck_l(frames), duck_r(frames);
    std::vector<float> rev(frames), del_l(frames), del_r(frames);
    Scratch scratch;
    double last_lead_end = -1e9, last_lead_pitch = 0;
    for (size_t i = 0; i < score.events.size(); ++i) {
        const NoteEvent& e = score.events[i];
        const size_t start = frames_for_ms(e.ms);
        if (start >= frames) continue;
        const uint64_t seed = hash_text(score.info.keyword.c_str()) ^ (i * 0x9E3779B97F4A7C15ull);
        size_t n;
        float send_rev, send_del;
        bool ducked;
        if (is_drum(e.voice)) {
            n = render_drum(sound.kit, e.voice, e.pitch, e.velocity, seed, scratch);
            const bool snare = e.voice == Voice::Snare || e.voice == Voice::Clap || e.voice == Voice::Tom;
            send_rev = snare ? sound.kit.snare_reverb : e.voice == Voice::Kick ? 0.0f : sound.kit.reverb;
            send_del = 0;
            ducked = false;
        } else {
            const Patch& p = patch_for(sound, e.voice);
            double from = e.pitch;
            if (e.voice == Voice::Lead) {
                // A lead note that starts where the previous one ended is a legato line: glide.
                if (std::fabs(e.ms - last_lead_end) < 1.0) from = last_lead_pitch;
                last_lead_end = e.ms + e.length_ms;
                last_lead_pitch = e.pitch;
            }
            n = render_tone(p, {e.length_ms / 1000.0, static_cast<double>(e.pitch), from, e.velocity, seed}, scratch);
            // Balance: the patches' levels are set within a part; the harmony and melody sit
            // this much above the rhythm section, so the tune carries over kick and bass.
            if (e.voice != Voice::Bass) {
                for (size_t k = 0; k < n; ++k) {
                    scratch.l[k] *= kMelodicGain;
                    scratch.r[k] *= kMelodicGain;
                }
            }
            send_rev = p.reverb;
            send_del = p.delay;
            ducked = p.duck;
        }
        n = std::min(n, frames - start);
        float* bl = ducked ? duck_l.data() + start : dry_l.data() + start;
        float* br = ducked ? duck_r.data() + start : dry_r.data() + start;
        for (size_t k = 0; k < n; ++k) {
            bl[k] += scratch.l[k];
            br[k] += scratch.r[k];
        }
        if (send_rev > 0)
            for (size_t k = 0; k < n; ++k) rev[start + k] += send_rev * 0.5f * (scratch.l[k] + scratch.r[k]);
        if (send_del > 0)
            for (size_t k = 0; k < n; ++k) {
                del_l[start + k] += send_del * scratch.l[k];
                del_r[start + k] += send_del * scratch.r[k];
            }
    }
    const std::vector<float> duck = duck_curve(score, sound.duck_depth, sound.duck_release, frames);
    Stereo out;
    out.l = std::move(dry_l);
    out.r = std::move(dry_r);
    for (size_t k = 0; k < frames; ++k) {
        out.l[k] += duck_l[k] * duck[k];
        out.r[k] += duck_r[k] * duck[k];
    }
    const float beat_s = static_cast<float>(60.0 / score.tempo.front().bpm);
    add_delay(del_l, del_r, sound.delay_beats * beat_s, sound.delay_feedback, sound.delay_return, out.l, out.r, rev);
    add_reverb(rev, sound.reverb_time, sound.reverb_damp, sound.reverb_return, out.l, out.r);
    // Low cut at 28 Hz: keeps the limiter working on music, not on sub-sonic offset.
    OnePole hl, hr;
    hl.set(28.0f);
    hr.set(28.0f);
    for (size_t k = 0; k < frames; ++k) {
        out.l[k] = hl.hp(out.l[k]);
        out.r[k] = hr.hp(out.r[k]);
    }
    // Fourth-order low-pass at 16 kHz: the codec drops that band anyway, and cutting it here
    // keeps its removal from pushing peaks past the limiter's ceiling.
    Svf a1l, a1r, a2l, a2r;
    a1l.set(16000.0f, 0.078f);
    a1r.set(16000.0f, 0.078f);
    a2l.set(16000.0f, 0.63f);
    a2r.set(16000.0f, 0.63f);
    for (size_t k = 0; k < frames; ++k) {
        a1l.tick(out.l[k]);
        a1r.tick(out.r[k]);
        a2l.tick(a1l.low);
        a2r.tick(a1r.low);
        out.l[k] = a2l.low;
        out.r[k] = a2r.low;
    }
    // A short fade at the very end so a cut tail never clicks.
    const size_t fade = fade_end ? std::min<size_t>(frames, kSampleRate / 2) : 0;
    for (size_t k = 0; k < fade; ++k) {
        const float g = static_cast<float>(k) / fade;
        out.l[frames - 1 - k] *= g;
        out.r[frames - 1 - k] *= g;
    }
    return out;
}

}  // namespace content::music
