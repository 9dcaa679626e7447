// The decoder thread: keeps every streaming voice's ring filled ahead of the mixer. The game
// thread assigns work under a mutex that only these two threads share; the audio callback never
// sees it. Where there are no threads (the browser) the worker runs stepped instead: the frame
// loop calls catch_up() once a frame, and each step decodes a bounded slice, so that no frame is
// held up and the rings stay ahead of the callback.
#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/instance_decoder.h"
#include "platform/audio/mixer.h"

namespace pf::audio {

class DecodeWorker {
public:
    enum class Mode { kThread, kStepped };
    // Frames one step decodes at most over all voices: about ten times what a 60 Hz frame plays.
    static constexpr int kStepFrames = 8192;

    explicit DecodeWorker(Mixer& mixer, Mode mode = Mode::kThread);
    ~DecodeWorker();

    // Voice `slot` plays `data` from source frame `start` as generation `gen`; a null `data`
    // only stops it.
    void assign(int slot, uint32_t gen, std::shared_ptr<const StreamData> data, int64_t start,
                bool loop);
    // Stepped mode: takes the assigned work and decodes ahead, at most `budget_frames` frames.
    // Does nothing while a thread does the work.
    void step(int budget_frames = kStepFrames);
    // Stepped mode, once a frame: a step whose budget grows with the time since the last, so the
    // rings keep up with the callback at any frame rate. A slow frame lets the mixer play more
    // than a fixed slice, and a fixed slice would leave the music further behind every frame.
    void catch_up(double elapsed_ms);

private:
    struct Job {
        bool fresh = false;
        uint32_t gen = 0;
        std::shared_ptr<const StreamData> data;
        int64_t start = 0;
        bool loop = false;
    };
    struct Work {
        uint32_t gen = 0;
        InstanceDecoder decoder;
    };

    void run();
    void take_jobs();
    // Decodes up to one round's frames for each voice, at most `budget` in all; true while some
    // ring could take more. `budget` is left with what was not spent.
    bool fill_round(int& budget);

    Mixer& mixer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Job jobs_[kVoices];
    bool quit_ = false;
    std::atomic<bool> pending_{false};
    Work work_[kVoices];  // decoder thread only
    int first_voice_ = 0;  // where the next round starts
    std::unique_ptr<float[]> block_;
    std::thread thread_;
};

}  // namespace pf::audio
