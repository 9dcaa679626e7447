// The game-facing audio calls. Everything here runs on the game thread: it keeps the table of
// playing instances (handles, priorities, pause) and turns calls into mixer commands and decoder
// jobs. Positions come from the mixer's snapshot: exact in the headless mixer, interpolated
// between callbacks on a device.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/decode_worker.h"
#include "platform/audio/device.h"
#include "platform/audio/mixer.h"
#include "platform/audio/ogg_stream.h"
#include "platform/audio/ring_device.h"
#include "platform/storage.h"

namespace pf {
namespace audio {
namespace {

static_assert(kSoundGroups == kGroups);

enum class Mode { kClosed, kVirtual, kDevice };

struct Instance {
    SoundHandle handle = kNone;
    StreamId stream = kNone;
    double priority = 0;
    uint64_t order = 0;    // start order: the oldest of equal priority gives way first
    uint32_t gen = 0;      // the mixer generation of the last start or seek
    bool loop = false, paused = false, ended = false;
    double length = 0;     // seconds
    double base = 0;       // where the last start or seek put it, until the mixer takes over
    double floor = 0;      // last position reported, counting every loop
    double frozen = 0;     // position while paused, counting every loop
    float gain = 1;        // gain last set at once, until the mixer takes over
    int group = 0;         // its SoundGroup
};

struct System {
    Mode mode = Mode::kClosed;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<DecodeWorker> worker;
    Device device;
    RingDevice ring;
    Output* out = nullptr;  // the one of the two that runs the mixer
    std::vector<std::shared_ptr<const StreamData>> streams;
    Instance voices[kVoices];
    double group_gain[kGroups] = {1, 1, 1};  // as the mixer has them: every mixer starts at 1
    SoundHandle next_handle = 1;  // handles are never reused within a run
    uint64_t next_order = 0;
    double virtual_ms = 0;
    int64_t virtual_frames = 0;
    // No device at all: the headless mixer follows the wall clock, so the game's timing holds.
    bool wall_clock = false;
    std::chrono::steady_clock::time_point wall_origin;
    std::vector<float> scripted_buffer;  // the scripted device's output
    std::chrono::steady_clock::time_point last_decode;  // the stepped decoder's last step
};

System& sys() {
    static System s;
    return s;
}

// Calls made before a backend opened the audio run on the headless mixer.
Mixer& mixer() {
    System& s = sys();
    if (s.mode == Mode::kClosed) open_virtual();
    if (s.wall_clock) {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - s.wall_origin;
        advance(elapsed.count() - s.virtual_ms);
    }
    return *s.mixer;
}

// Commands of the headless mixer take effect at once, so a call is seen by the next query.
void commit() {
    if (sys().mode == Mode::kVirtual) sys().mixer->apply_commands();
}

const StreamData* stream(StreamId s) {
    auto& all = sys().streams;
    return s >= 0 && s < int(all.size()) ? all[s].get() : nullptr;
}

int slot_of(const Instance& in) { return int(&in - sys().voices); }

bool live(Instance& in) {
    if (in.handle == kNone || in.ended) return false;
    const VoiceState st = mixer().state(slot_of(in));
    if (st.gen == in.gen && st.ended) in.ended = true;
    return !in.ended;
}

Instance* find(SoundHandle h) {
    if (h == kNone || sys().mode == Mode::kClosed) return nullptr;
    for (auto& in : sys().voices)
        if (in.handle == h) return live(in) ? &in : nullptr;
    return nullptr;
}

void assign_decoder(const Instance& in, int64_t start) {
    if (!sys().worker) return;
    const auto& data = sys().streams[in.stream];
    sys().worker->assign(slot_of(in), in.gen, data && data->ok ? data : nullptr, start, in.loop);
}

void stop_instance(Instance& in) {
    const uint32_t gen = mixer().stop(slot_of(in));
    if (sys().worker) sys().worker->assign(slot_of(in), gen, nullptr, 0, false);
    in = Instance{};
    commit();
}

// A free voice, else the one that gives way to `priority`; null when every voice outranks it.
Instance* voice_for(double priority) {
    Instance* lowest = nullptr;
    for (auto& in : sys().voices) {
        if (!live(in)) return &in;
        if (!lowest || in.priority < lowest->priority ||
            (in.priority == lowest->priority && in.order < lowest->order))
            lowest = &in;
    }
    if (priority < lowest->priority) return nullptr;
    stop_instance(*lowest);
    return lowest;
}

double wrap(const Instance& in, double seconds) {
    if (in.loop) return in.length > 0 ? std::fmod(seconds, in.length) : 0;
    return std::min(seconds, in.length);
}

// Position counting every loop.
double unwrapped_position(Instance& in) {
    if (in.paused) return in.frozen;
    System& s = sys();
    const VoiceState st = s.mixer->state(slot_of(in));
    if (st.gen != in.gen) return in.base;
    if (s.mode == Mode::kVirtual) return in.floor = st.seconds;
    return s.out->audible(st, in.floor);
}

}  // namespace

bool open_device(const OutputKind& kind) {
    close();
    System& s = sys();
    s.mixer = std::make_unique<Mixer>(true);
    s.worker = kind.decode_on_thread ? std::make_unique<DecodeWorker>(*s.mixer)
                                     : std::make_unique<DecodeWorker>(*s.mixer, DecodeWorker::Mode::kStepped);
    if (!s.device.open(*s.mixer, kind)) {
        s.worker.reset();
        s.mixer.reset();
        open_virtual();
        s.wall_clock = true;
        s.wall_origin = std::chrono::steady_clock::now();
        return false;
    }
    s.out = &s.device;
    s.mode = Mode::kDevice;
    return true;
}

bool open_ring(RingHost& host) {
    close();
    System& s = sys();
    s.mixer = std::make_unique<Mixer>(true);
    s.worker = std::make_unique<DecodeWorker>(*s.mixer);
    if (!s.ring.open(*s.mixer, host)) {
        s.worker.reset();
        s.mixer.reset();
        return false;
    }
    s.out = &s.ring;
    s.mode = Mode::kDevice;
    return true;
}

void open_scripted(TickClock& clock, int buffer_frames, bool paced) {
    close();
    System& s = sys();
    s.mixer = std::make_unique<Mixer>(true);
    s.worker = std::make_unique<DecodeWorker>(*s.mixer);
    s.device.open_scripted(*s.mixer, clock, buffer_frames, paced);
    s.scripted_buffer.assign(size_t(2 * buffer_frames), 0.0f);
    s.out = &s.device;
    s.mode = Mode::kDevice;
}

void run_callback() {
    System& s = sys();
    if (s.mode != Mode::kDevice || s.scripted_buffer.empty()) return;
    s.device.render(s.scripted_buffer.data(), int(s.scripted_buffer.size() / 2));
}

void open_virtual() {
    close();
    System& s = sys();
    s.mixer = std::make_unique<Mixer>(false);
    s.mode = Mode::kVirtual;
    s.virtual_ms = 0;
    s.virtual_frames = 0;
}

void advance(double ms) {
    System& s = sys();
    if (s.mode != Mode::kVirtual || ms <= 0) return;
    s.virtual_ms += ms;
    // Whole frames of the running total, so that 1000/60 ms frames never drift.
    const auto target = int64_t(std::llround(s.virtual_ms * kMixRate / 1000));
    s.mixer->render(nullptr, int(target - s.virtual_frames), 0);
    s.virtual_frames = target;
}

void decode_ahead() {
    System& s = sys();
    if (!s.worker) return;
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<double, std::milli> elapsed = now - s.last_decode;
    s.worker->catch_up(s.last_decode == std::chrono::steady_clock::time_point{} ? 0 : elapsed.count());
    s.last_decode = now;
}

void close() {
    System& s = sys();
    s.device.close();
    s.ring.close();
    s.out = nullptr;
    s.scripted_buffer.clear();
    s.worker.reset();
    s.mixer.reset();
    for (auto& in : s.voices) in = Instance{};
    for (double& g : s.group_gain) g = 1;
    s.mode = Mode::kClosed;
    s.wall_clock = false;
    s.last_decode = {};
}

double mixed_gain(SoundHandle h) {
    Instance* in = find(h);
    if (!in) return 0;
    const VoiceState st = mixer().state(slot_of(*in));
    return st.gen == in->gen ? st.mixed : in->gain * sys().group_gain[in->group];
}

}  // namespace audio

using namespace audio;

StreamId audio_create_stream(std::string_view file, double silent_length) {
    const std::string path = !file.empty() && file.front() == '/' ? std::string(file) : data_path(file);
    sys().streams.push_back(load_stream(path, silent_length));
    return StreamId(sys().streams.size() - 1);
}

StreamId audio_create_silence(double seconds) {
    auto data = std::make_shared<StreamData>();
    data->silent_length = seconds;
    sys().streams.push_back(std::move(data));
    return StreamId(sys().streams.size() - 1);
}

void audio_destroy_stream(StreamId s) {
    if (!stream(s)) return;
    for (auto& in : sys().voices)
        if (in.handle != kNone && in.stream == s) stop_instance(in);
    sys().streams[s].reset();
}

double audio_stream_length(StreamId s) {
    const StreamData* d = stream(s);
    return d ? d->length_seconds() : 0;
}

bool audio_stream_ok(StreamId s) {
    const StreamData* d = stream(s);
    return d && d->ok;
}

SoundHandle audio_play(StreamId s, double priority, bool loop, SoundGroup group) {
    const StreamData* d = stream(s);
    if (!d) return kNone;
    Instance* in = voice_for(priority);
    if (!in) return kNone;
    VoiceStart v;
    v.loop = loop;
    v.from_ring = d->ok;
    v.rate = d->ok ? d->rate : kMixRate;
    v.length = d->ok ? d->frames : int64_t(std::llround(d->silent_length * kMixRate));
    v.group = int(group);
    *in = Instance{};
    in->group = int(group);
    in->handle = sys().next_handle++;
    in->stream = s;
    in->priority = priority;
    in->order = sys().next_order++;
    in->loop = loop;
    in->length = d->length_seconds();
    in->gen = mixer().start(slot_of(*in), v);
    assign_decoder(*in, 0);
    commit();
    return in->handle;
}

bool audio_is_playing(SoundHandle h) { return find(h) != nullptr; }

void audio_stop(SoundHandle h) {
    if (Instance* in = find(h)) stop_instance(*in);
}

void audio_stop_all() {
    if (sys().mode == Mode::kClosed) return;
    for (auto& in : sys().voices)
        if (in.handle != kNone) stop_instance(in);
}

void audio_pause(SoundHandle h) {
    Instance* in = find(h);
    if (!in || in->paused) return;
    in->frozen = unwrapped_position(*in);
    in->paused = true;
    mixer().set_paused(slot_of(*in), true);
    commit();
}

void audio_resume(SoundHandle h) {
    Instance* in = find(h);
    if (!in || !in->paused) return;
    in->paused = false;
    in->floor = in->frozen;
    mixer().set_paused(slot_of(*in), false);
    commit();
}

bool audio_is_paused(SoundHandle h) {
    const Instance* in = find(h);
    return in && in->paused;
}

void audio_set_gain(SoundHandle h, double gain, double ms) {
    Instance* in = find(h);
    if (!in) return;
    if (ms <= 0) in->gain = float(std::clamp(gain, 0.0, 1.0));
    mixer().set_gain(slot_of(*in), float(gain), ms);
    commit();
}

double audio_gain(SoundHandle h) {
    Instance* in = find(h);
    if (!in) return 0;
    const VoiceState st = mixer().state(slot_of(*in));
    return st.gen == in->gen ? st.gain : in->gain;
}

double audio_position(SoundHandle h) {
    Instance* in = find(h);
    return in ? std::max(0.0, wrap(*in, unwrapped_position(*in))) : 0;
}

void audio_set_position(SoundHandle h, double seconds) {
    Instance* in = find(h);
    if (!in) return;
    const StreamData& d = *sys().streams[in->stream];
    const int rate = d.ok ? d.rate : kMixRate;
    seconds = in->loop ? wrap(*in, std::max(0.0, seconds)) : std::clamp(seconds, 0.0, in->length);
    const auto frame = int64_t(std::llround(seconds * rate));
    in->gen = mixer().seek(slot_of(*in), frame);
    in->base = in->floor = in->frozen = double(frame) / rate;
    assign_decoder(*in, frame);
    commit();
}

void audio_set_group_gain(SoundGroup g, double gain) {
    const int k = int(g);
    if (k < 0 || k >= kGroups) return;
    const double clamped = std::clamp(gain, 0.0, 1.0);
    Mixer& m = mixer();  // first: opening the headless mixer starts every group at 1
    if (sys().group_gain[k] == clamped) return;  // followed every frame: only changes are sent
    sys().group_gain[k] = clamped;
    m.set_group_gain(k, float(clamped));
    commit();
}

double audio_group_gain(SoundGroup g) {
    const int k = int(g);
    return k >= 0 && k < kGroups ? sys().group_gain[k] : 0;
}

int audio_voice_limit() { return kVoices; }

double audio_latency() { return sys().mode == Mode::kDevice ? sys().out->latency() : 0; }

}  // namespace pf
