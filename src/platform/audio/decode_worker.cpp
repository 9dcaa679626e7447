#include "platform/audio/decode_worker.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace pf::audio {

namespace {
// Frames decoded for one voice before the others get a turn, so a new voice starts quickly even
// while others refill.
constexpr int kRoundFrames = 2048;
// A ring with less room than this is left alone, which avoids many tiny reads and lets the rounds
// come to an end.
constexpr size_t kMinFill = 512;
}  // namespace

DecodeWorker::DecodeWorker(Mixer& mixer, Mode mode) : mixer_(mixer), block_(new float[kRoundFrames * 2]) {
    if (mode == Mode::kThread) thread_ = std::thread([this] { run(); });
}

DecodeWorker::~DecodeWorker() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DecodeWorker::assign(int slot, uint32_t gen, std::shared_ptr<const StreamData> data,
                          int64_t start, bool loop) {
    {
        std::lock_guard lock(mutex_);
        // A job not yet taken is overwritten, so of several quick assignments to a slot only the
        // newest is ever decoded.
        jobs_[slot] = Job{true, gen, std::move(data), start, loop};
        pending_.store(true, std::memory_order_release);
    }
    wake_.notify_one();
}

void DecodeWorker::take_jobs() {
    Job taken[kVoices];
    {
        std::lock_guard lock(mutex_);
        for (int i = 0; i < kVoices; ++i)
            if (jobs_[i].fresh) taken[i] = std::move(jobs_[i]), jobs_[i] = Job{};
        // Cleared under the same lock that assign() holds, so a job that arrives later sets it
        // again and is not lost.
        pending_.store(false, std::memory_order_relaxed);
    }
    for (int i = 0; i < kVoices; ++i) {
        if (!taken[i].fresh) continue;
        Work& w = work_[i];
        w.gen = taken[i].gen;
        w.decoder.stop();
        const bool playing = taken[i].data &&
                             w.decoder.start(std::move(taken[i].data), taken[i].start, taken[i].loop);
        // The old decoder has stopped by now, so whatever lies in the ring before this mark
        // belongs to earlier generations and the mixer can skip it.
        mixer_.begin_generation(i, w.gen);
        // With nothing to decode the generation ends where it began, so a voice that waits for it
        // finishes instead of staying silent for ever.
        if (!playing) mixer_.end_generation(i, w.gen);
    }
}

bool DecodeWorker::fill_round(int& budget) {
    bool more = false;
    for (int k = 0; k < kVoices; ++k) {
        const int i = (first_voice_ + k) % kVoices;
        if (budget <= 0) {
            // Cut short: the next round starts with this voice, so that none waits for ever.
            first_voice_ = i;
            return true;
        }
        Work& w = work_[i];
        if (!w.decoder.active()) continue;
        FrameRing& ring = mixer_.ring(i);
        const size_t room = ring.free_frames();
        if (room < kMinFill) continue;
        const int want = int(std::min<size_t>({room, size_t(kRoundFrames), size_t(budget)}));
        const int got = w.decoder.read(block_.get(), want);
        // A read that yields nothing still costs one frame, so the budget shrinks with every
        // attempt.
        budget -= std::max(got, 1);
        ring.write(block_.get(), size_t(got));
        if (w.decoder.finished()) {
            mixer_.end_generation(i, w.gen);
            w.decoder.stop();
        } else if (room - size_t(got) >= kMinFill) {
            more = true;
        }
    }
    return more;
}

void DecodeWorker::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The callback drains a ring by one buffer every few milliseconds; waking at the same
            // pace keeps every ring nearly full.
            wake_.wait_for(lock, std::chrono::milliseconds(4),
                           [this] { return quit_ || pending_.load(std::memory_order_relaxed); });
            if (quit_) return;
        }
        take_jobs();
        int unbounded = std::numeric_limits<int>::max();
        while (fill_round(unbounded))
            if (pending_.load(std::memory_order_acquire)) take_jobs();
    }
}

void DecodeWorker::step(int budget_frames) {
    if (thread_.joinable()) return;
    take_jobs();
    while (budget_frames > 0 && fill_round(budget_frames)) {
    }
}

void DecodeWorker::catch_up(double elapsed_ms) {
    if (thread_.joinable()) return;
    take_jobs();
    int streaming = 0;
    for (const Work& w : work_) streaming += w.decoder.active() ? 1 : 0;
    // Twice what each voice played meanwhile, so a ring that fell short refills within a frame;
    // never more than the rings can take.
    const double played = std::max(elapsed_ms, 0.0) * kMixRate / 1000;
    const double wanted = kStepFrames + 2 * played * streaming;
    step(int(std::min(wanted, double(kRingFrames) * std::max(streaming, 1))));
}

}  // namespace pf::audio
