// The decoder thread: keeps every streaming voice's ring filled ahead of the mixer. The game
// thread assigns work under a mutex that only these two threads share; the audio callback never
// sees it.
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
    explicit DecodeWorker(Mixer& mixer);
    ~DecodeWorker();

    // Voice `slot` plays `data` from source frame `start` as generation `gen`; a null `data`
    // only stops it.
    void assign(int slot, uint32_t gen, std::shared_ptr<const StreamData> data, int64_t start,
                bool loop);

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
    bool fill_round();  // true while some ring could take more

    Mixer& mixer_;
    std::mutex mutex_;
    std::condition_variable wake_;
    Job jobs_[kVoices];
    bool quit_ = false;
    std::atomic<bool> pending_{false};
    Work work_[kVoices];  // decoder thread only
    std::unique_ptr<float[]> block_;
    std::thread thread_;
};

}  // namespace pf::audio
