// The mixer: a fixed table of voices that the audio callback renders into the device buffer.
//
// Three threads meet here and none ever waits in the callback:
// - the game thread sends commands (start, stop, pause, gain) through a lock-free queue that the
//   callback drains at the start of each buffer, and reads each voice's state from a snapshot
//   the callback publishes under a sequence counter;
// - the decoder thread fills each voice's ring. Every start or seek of a voice is a new
//   generation: the decoder names the ring position where that generation's frames begin and
//   then publishes the generation number, so the callback drops older frames and never plays a
//   frame of one generation as another's.
// A voice without a ring (a silent stream, or every voice of the headless mixer) runs on the
// clock alone: its position moves with the frames rendered and it ends at its length.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/command_queue.h"
#include "platform/audio/resampler.h"
#include "platform/audio/ring_buffer.h"

namespace pf::audio {

inline constexpr int kVoices = 64;
inline constexpr size_t kRingFrames = 32768;  // 0.68 s at 48 kHz
inline constexpr int kMaxRenderFrames = 4096;

struct VoiceStart {
    int64_t start = 0;    // first source frame
    int64_t length = 0;   // source frames in the stream
    int rate = kMixRate;  // source frames per second
    bool loop = false;
    bool from_ring = false;
    int group = 0;  // whose group gain the voice is mixed at
};
inline constexpr int kGroups = 3;

// What the game thread sees of a voice, as of the last buffer.
struct VoiceState {
    uint32_t gen = 0;
    bool active = false;  // playing or paused, not ended
    bool ended = false;   // a play-once voice reached its end
    double seconds = 0;   // source time reached, counting every loop (not wrapped)
    float gain = 1;       // the voice's own gain
    float mixed = 1;      // the gain it is mixed at: its own times its group's
    uint64_t ticks = 0;   // the time stamp of the buffer that got it there
};

class Mixer {
public:
    explicit Mixer(bool with_rings);

    // Game thread. Each start, seek and stop returns the voice's new generation. A seek keeps
    // the voice's gain and pause.
    uint32_t start(int slot, const VoiceStart& v);
    uint32_t seek(int slot, int64_t start);
    uint32_t stop(int slot);
    void set_paused(int slot, bool paused);
    void set_gain(int slot, float gain, double ms);
    // At once, from the next buffer on, for every voice of the group.
    void set_group_gain(int group, float gain);
    VoiceState state(int slot) const;

    // Decoder thread.
    FrameRing& ring(int slot) { return *feeds_[slot].ring; }
    void begin_generation(int slot, uint32_t gen);
    void end_generation(int slot, uint32_t gen);  // every frame of `gen` is in the ring

    // Audio callback: mixes `frames` stereo frames into `out` (overwritten; null when the mixer
    // has no rings and only its clocks run). `now_ticks` stamps the snapshot for the position
    // interpolation.
    void render(float* out, int frames, uint64_t now_ticks);
    // Applies the queued commands and publishes, without rendering (the headless mixer's
    // commands take effect at once).
    void apply_commands();

private:
    struct Command {
        enum Kind : uint8_t { kStart, kSeek, kStop, kPause, kResume, kGain, kGroupGain } kind = kStop;
        int slot = 0;
        uint32_t gen = 0;
        VoiceStart start;
        float gain = 1;
        int64_t ramp_frames = 0;
    };
    // Callback-owned.
    struct Voice {
        bool active = false, paused = false, ended = false, synced = false;
        uint32_t gen = 0;
        VoiceStart v;
        int64_t delivered = 0, total = 0;  // mixer frames played, and a play-once voice's length
        float gain = 1, target = 1, step = 0;
        int64_t ramp_left = 0;
    };
    struct Feed {
        std::unique_ptr<FrameRing> ring;
        std::atomic<uint32_t> gen{0};        // generation whose frames the ring now receives
        std::atomic<uint64_t> boundary{0};   // ring position of that generation's first frame
        std::atomic<uint32_t> ended_gen{0};  // generation whose last frame is in the ring
    };
    struct Published {
        std::atomic<uint32_t> gen{0};
        std::atomic<uint8_t> flags{0};
        std::atomic<double> seconds{0};
        std::atomic<float> gain{1};
        std::atomic<float> mixed{1};
    };

    void send(const Command& c);
    void apply(const Command& c);
    void mix_voice(Voice& v, int slot, float* out, int frames);
    int take_frames(Voice& v, int slot, int frames);
    void advance_gain(Voice& v, int64_t frames);
    void publish(uint64_t now_ticks);

    bool with_rings_;
    uint32_t next_gen_[kVoices] = {};  // game thread
    CommandQueue<Command, 4096> commands_;
    Voice voices_[kVoices];
    float group_gain_[kGroups] = {1, 1, 1};  // callback-owned
    Feed feeds_[kVoices];
    Published published_[kVoices];
    std::atomic<uint64_t> seq_{0};
    std::atomic<uint64_t> ticks_{0};
    float scratch_[kMaxRenderFrames * 2] = {};
};

}  // namespace pf::audio
