#include "platform/audio/device.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/audio/track_clock.h"
#include "platform/system.h"

namespace pf::audio {

namespace {
constexpr int kDummyBufferFrames = 512;  // see the note in device.h
// After a stall this long the dummy device's schedule starts again instead of catching up.
constexpr double kResyncSeconds = 0.2;

class SdlTickClock : public TickClock {
public:
    uint64_t now() override { return SDL_GetPerformanceCounter(); }
    uint64_t frequency() override { return SDL_GetPerformanceFrequency(); }
    void sleep_until(uint64_t ticks) override {
        const uint64_t n = now();
        if (ticks > n) std::this_thread::sleep_for(std::chrono::duration<double>(double(ticks - n) / double(frequency())));
    }
};

bool dummy_driver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0;
}
}  // namespace

TickClock& system_tick_clock() {
    static SdlTickClock clock;
    return clock;
}

void Device::callback(void* user, Uint8* stream, int len) {
    static_cast<Device*>(user)->render(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

void Device::render(float* out, int frames) {
    if (kind_.output_latency && (frames_ == 0 || frames_ - latency_read_at_ >= uint64_t(kMixRate))) {
        host_latency_ = kind_.output_latency();
        latency_read_at_ = frames_;
    }
    mixer_->render(out, frames, stamp(frames));
}

double Device::latency() const {
    return (paced_ ? 3 : 2) * buffer_ + host_latency_;
}

double Device::audible(const VoiceState& st, double& floor) {
    // The browser's share of the latency changes as it runs, so the clock takes it anew.
    const TrackClock clock{latency()};
    return clock.audible(st.seconds, seconds(st.ticks, now_ticks()), floor);
}

uint64_t Device::stamp(int frames) {
    const uint64_t now = now_ticks();
    const auto buffer_ticks = uint64_t(double(frames) * ticks_per_frame_);
    if (started_ && paced_) {
        const uint64_t due = origin_ + uint64_t(double(frames_) * ticks_per_frame_);
        if (due > now) {
            clock_->sleep_until(due);
        } else if (seconds(due, now) > kResyncSeconds) {
            started_ = false;  // after a long stall the schedule starts again
        }
        last_stamp_ = due;
    } else if (started_) {
        // Due one buffer after the last, but never after now nor more than a buffer before it.
        last_stamp_ = std::clamp(last_stamp_ + buffer_ticks, now - std::min(now, buffer_ticks), now);
    }
    if (!started_) {
        started_ = true;
        origin_ = last_stamp_ = now;
        frames_ = 0;
    }
    frames_ += uint64_t(frames);
    return last_stamp_;
}

bool Device::try_open(int frames) {
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(frames);
    want.callback = &Device::callback;
    want.userdata = this;
    // No changes allowed: SDL converts whatever the hardware needs, and the callback always sees
    // this exact format and buffer size.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) return false;
    buffer_ = double(have.samples) / have.freq;
    return true;
}

void Device::open_scripted(Mixer& mixer, TickClock& clock, int frames, bool paced) {
    mixer_ = &mixer;
    clock_ = &clock;
    tick_seconds_ = 1.0 / double(clock.frequency());
    ticks_per_frame_ = double(clock.frequency()) / kMixRate;
    started_ = false;
    paced_ = paced;
    buffer_ = double(frames) / kMixRate;
}

bool Device::open(Mixer& mixer, const OutputKind& kind) {
    kind_ = kind;
    host_latency_ = 0;
    latency_read_at_ = 0;
    mixer_ = &mixer;
    clock_ = &system_tick_clock();
    tick_seconds_ = 1.0 / double(clock_->frequency());
    ticks_per_frame_ = double(clock_->frequency()) / kMixRate;
    started_ = false;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    paced_ = subsystem_ && dummy_driver();
    if (!subsystem_ || !try_open(paced_ ? kDummyBufferFrames : kind.buffer_frames)) {
        log(std::string("audio: no sound device (") + SDL_GetError() + "); using the dummy driver");
        // A machine without sound still needs the audio clock that the game's timing follows.
        // The audio layer is restarted directly: the subsystem count may hold other users.
        SDL_AudioQuit();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        paced_ = true;
        started_directly_ = true;
        if (SDL_AudioInit("dummy") != 0 || !try_open(kDummyBufferFrames)) {
            log(std::string("audio: the dummy driver failed too (") + SDL_GetError() + ")");
            close();
            return false;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    log(std::string("audio: driver ") + (driver ? driver : "?") + ", " +
        std::to_string(int(buffer_ * kMixRate + 0.5)) + "-frame buffer");
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void Device::close() {
    if (id_ != 0) SDL_CloseAudioDevice(id_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    else if (started_directly_) SDL_AudioQuit();
    id_ = 0;
    subsystem_ = started_directly_ = false;
}

double Device::seconds(uint64_t from_ticks, uint64_t to_ticks) const {
    return to_ticks >= from_ticks ? double(to_ticks - from_ticks) * tick_seconds_
                                  : -double(from_ticks - to_ticks) * tick_seconds_;
}

}  // namespace pf::audio
