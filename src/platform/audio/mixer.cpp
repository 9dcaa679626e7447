/*
 * Turns commands into voice state and voice state into a clipped stereo buffer. The public setters
 * pack a Command and queue it; render() or apply_commands() drains the queue through apply(),
 * which alone changes voices_ and group_gain_ on a command. render() then has mix_voice() take
 * what take_frames() says is ready, and publish() copies the result into atomics that state()
 * reads back. Generation numbers tie the three sides together: a voice plays ring frames only
 * while its number equals the one the decoder announced.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/audio/instance_decoder.h"

namespace pf::audio {

namespace {
constexpr uint8_t kActive = 1, kEnded = 2;
}

Mixer::Mixer(bool with_rings) : with_rings_(with_rings) {
    if (with_rings_)
        for (auto& f : feeds_) f.ring = std::make_unique<FrameRing>(kRingFrames);
}

void Mixer::send(const Command& c) {
    // The callback drains the queue every few milliseconds; a full queue only waits for that.
    while (!commands_.push(c)) std::this_thread::yield();
}

uint32_t Mixer::start(int slot, const VoiceStart& v) {
    Command c;
    c.kind = Command::kStart;
    c.slot = slot;
    // Counters begin at 0 and are raised before use, so the first generation is 1 and never
    // matches a feed's initial 0. Until the command is applied, state() still reports the older
    // number.
    c.gen = ++next_gen_[slot];
    c.start = v;
    // Without rings the feed pointers are null; clearing the flag here keeps take_frames() from
    // following them.
    c.start.from_ring = v.from_ring && with_rings_;
    send(c);
    return c.gen;
}

// Only the new position travels; length, rate and loop stay as the last start left them in the
// voice.
uint32_t Mixer::seek(int slot, int64_t start) {
    Command c;
    c.kind = Command::kSeek;
    c.slot = slot;
    c.gen = ++next_gen_[slot];
    c.start.start = start;
    send(c);
    return c.gen;
}

uint32_t Mixer::stop(int slot) {
    Command c;
    c.kind = Command::kStop;
    c.slot = slot;
    c.gen = ++next_gen_[slot];
    send(c);
    return c.gen;
}

void Mixer::set_paused(int slot, bool paused) {
    Command c;
    c.kind = paused ? Command::kPause : Command::kResume;
    c.slot = slot;
    send(c);
}

void Mixer::set_gain(int slot, float gain, double ms) {
    Command c;
    c.kind = Command::kGain;
    c.slot = slot;
    c.gain = std::clamp(gain, 0.0f, 1.0f);
    // At 48 kHz, 250 ms gives 12000 frames; zero or negative time gives 0, which apply() treats as
    // an immediate change.
    c.ramp_frames = ms > 0 ? int64_t(std::llround(ms * kMixRate / 1000)) : 0;
    send(c);
}

void Mixer::set_group_gain(int group, float gain) {
    Command c;
    c.kind = Command::kGroupGain;
    c.slot = std::clamp(group, 0, kGroups - 1);
    c.gain = std::clamp(gain, 0.0f, 1.0f);
    send(c);
}

VoiceState Mixer::state(int slot) const {
    const Published& p = published_[slot];
    VoiceState s;
    for (;;) {
        const uint64_t before = seq_.load(std::memory_order_acquire);
        // An odd count means publish() is midway through its stores.
        if (before & 1) {
            std::this_thread::yield();
            continue;
        }
        s.gen = p.gen.load(std::memory_order_relaxed);
        const uint8_t flags = p.flags.load(std::memory_order_relaxed);
        s.seconds = p.seconds.load(std::memory_order_relaxed);
        s.gain = p.gain.load(std::memory_order_relaxed);
        s.mixed = p.mixed.load(std::memory_order_relaxed);
        s.ticks = ticks_.load(std::memory_order_relaxed);
        // Keeps the loads above from moving past the second look at the counter; an unchanged
        // count then proves they came from one snapshot.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (seq_.load(std::memory_order_relaxed) != before) continue;
        s.active = flags & kActive;
        s.ended = flags & kEnded;
        return s;
    }
}

void Mixer::begin_generation(int slot, uint32_t gen) {
    Feed& f = feeds_[slot];
    // Must run before the generation's first frame is written. The release store of the number
    // comes second, so a callback that sees the number also sees its boundary.
    f.boundary.store(f.ring->write_pos(), std::memory_order_relaxed);
    f.gen.store(gen, std::memory_order_release);
}

void Mixer::end_generation(int slot, uint32_t gen) {
    feeds_[slot].ended_gen.store(gen, std::memory_order_release);
}

void Mixer::apply(const Command& c) {
    // Handled before the voice lookup because slot holds a group index here.
    if (c.kind == Command::kGroupGain) {
        group_gain_[c.slot] = c.gain;
        return;
    }
    Voice& v = voices_[c.slot];
    switch (c.kind) {
        case Command::kStart:
            // Resets gain, pause and any ramp too, so a gain meant for the new sound has to be
            // sent after its start.
            v = Voice{};
            v.active = true;
            v.gen = c.gen;
            v.v = c.start;
            v.v.group = std::clamp(c.start.group, 0, kGroups - 1);
            v.total = frames_to_end(c.start.length, c.start.start, c.start.rate);
            if (!v.v.loop && v.total == 0) v.active = false, v.ended = true;
            break;
        case Command::kSeek:
            v.gen = c.gen;
            v.v.start = c.start.start;
            v.delivered = 0;
            // Makes take_frames() skip to the new boundary once the decoder has announced this
            // generation.
            v.synced = false;
            v.total = frames_to_end(v.v.length, v.v.start, v.v.rate);
            v.active = v.v.loop || v.total > 0;
            v.ended = !v.active;
            break;
        case Command::kStop:
            v = Voice{};
            v.gen = c.gen;
            break;
        case Command::kPause: v.paused = true; break;
        case Command::kResume: v.paused = false; break;
        case Command::kGain:
            v.target = c.gain;
            v.ramp_left = c.ramp_frames;
            // A fade from 1 to 0 over 12000 frames steps by -1/12000 per frame, counted from the
            // gain reached so far, so interrupting a fade causes no jump.
            if (c.ramp_frames == 0) v.gain = c.gain;
            else v.step = (c.gain - v.gain) / float(c.ramp_frames);
            break;
        case Command::kGroupGain: break;
    }
}

void Mixer::apply_commands() {
    Command c;
    while (commands_.pop(c)) apply(c);
    // No buffer was rendered, so the earlier time stamp is kept.
    publish(ticks_.load(std::memory_order_relaxed));
}

void Mixer::advance_gain(Voice& v, int64_t frames) {
    const int64_t n = std::min(frames, v.ramp_left);
    v.gain += v.step * float(n);
    v.ramp_left -= n;
    // Landing on the target exactly discards the rounding error of the summed steps.
    if (v.ramp_left == 0) v.gain = v.target;
}

// Frames the voice has ready for this buffer, after taking over its ring's generation.
int Mixer::take_frames(Voice& v, int slot, int frames) {
    if (!v.v.from_ring) {
        if (v.v.loop) return frames;
        return int(std::min<int64_t>(frames, v.total - v.delivered));
    }
    Feed& f = feeds_[slot];
    // Order matters: the end mark and the write position are read before the generation, so
    // a matching generation proves that every frame up to `written` belongs to this voice.
    const uint32_t ended = f.ended_gen.load(std::memory_order_acquire);
    const uint64_t written = f.ring->written();
    // Until the decoder catches up the voice adds nothing, and its position and fade stand still.
    if (f.gen.load(std::memory_order_acquire) != v.gen) return 0;
    if (!v.synced) {
        f.ring->skip_to(f.boundary.load(std::memory_order_relaxed));
        v.synced = true;
    }
    const uint64_t read = f.ring->read_pos();
    // The skip can put the read position beyond `written`, which was sampled earlier; the test
    // stops the unsigned subtraction from wrapping.
    const int n = written > read ? int(std::min<uint64_t>(frames, written - read)) : 0;
    // With 300 frames left, a 480-frame buffer takes them and ends the voice; a 256-frame one does
    // not. If the mark arrives after the last frame was taken, the next buffer ends it with n = 0.
    if (ended == v.gen && read + n == written) v.ended = true;
    return n;
}

void Mixer::mix_voice(Voice& v, int slot, float* out, int frames) {
    const int n = take_frames(v, slot, frames);
    if (v.v.from_ring) {
        FrameRing& ring = *feeds_[slot].ring;
        ring.read(scratch_, size_t(n));
        const float group = group_gain_[v.v.group];
        for (int k = 0; k < n; ++k) {
            if (v.ramp_left > 0) {
                v.gain += v.step;
                if (--v.ramp_left == 0) v.gain = v.target;
            }
            const float g = v.gain * group;
            out[2 * k] += scratch_[2 * k] * g;
            out[2 * k + 1] += scratch_[2 * k + 1] * g;
        }
    } else {
        advance_gain(v, n);
        if (!v.v.loop && v.delivered + n >= v.total) v.ended = true;
    }
    v.delivered += n;
    if (v.ended) v.active = false;
}

void Mixer::render(float* out, int frames, uint64_t now_ticks) {
    Command c;
    while (commands_.pop(c)) apply(c);
    for (int done = 0; done < frames;) {
        // scratch_ holds kMaxRenderFrames, so a request for 10000 frames runs as 4096, 4096 and
        // 1808.
        const int n = std::min(frames - done, kMaxRenderFrames);
        // Without an output (the headless mixer) only the clocks run: no voice has a ring.
        float* o = out ? out + 2 * done : nullptr;
        if (o) std::fill(o, o + 2 * n, 0.0f);
        for (int i = 0; i < kVoices; ++i) {
            Voice& v = voices_[i];
            if (v.active && !v.paused) mix_voice(v, i, o, n);
        }
        // Clipping waits until the voices are summed: 0.8 + 0.8 becomes 1.0, while 0.8 + 0.8 - 0.7
        // passes as 0.9.
        if (o)
            for (int k = 0; k < 2 * n; ++k) o[k] = std::clamp(o[k], -1.0f, 1.0f);
        done += n;
    }
    publish(now_ticks);
}

void Mixer::publish(uint64_t now_ticks) {
    const uint64_t s = seq_.load(std::memory_order_relaxed);
    // Odd marks the snapshot as in progress, and the fence keeps the value stores from becoming
    // visible ahead of it. The final release store makes the count even again.
    seq_.store(s + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[i];
        Published& p = published_[i];
        p.gen.store(v.gen, std::memory_order_relaxed);
        p.flags.store(uint8_t((v.active ? kActive : 0) | (v.ended ? kEnded : 0)),
                      std::memory_order_relaxed);
        // The two terms use different rates: start 44100 at 44100 Hz plus 24000 delivered frames
        // at 48 kHz gives 1.5 s.
        p.seconds.store(double(v.v.start) / v.v.rate + double(v.delivered) / kMixRate,
                        std::memory_order_relaxed);
        p.gain.store(v.gain, std::memory_order_relaxed);
        p.mixed.store(v.gain * group_gain_[v.v.group], std::memory_order_relaxed);
    }
    ticks_.store(now_ticks, std::memory_order_relaxed);
    seq_.store(s + 2, std::memory_order_release);
}

}  // namespace pf::audio
