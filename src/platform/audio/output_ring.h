// The mixed frames on their way to an output that pulls them itself, on a thread of its own (the
// browser's audio worklet): one writer (the mixer's thread), one reader (the output), no lock.
// The counters are 32-bit and run on past 2^32: only their differences count. The reader sees the
// ring as plain 32-bit integers and floats in shared memory, so the layout is fixed: the slots
// below, then `capacity` interleaved stereo frames.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

namespace pf::audio {

struct OutputRing {
    enum Slot : int {
        kWrite,     // frames written (the writer)
        kRead,      // frames read (the reader)
        kMissing,   // frames the output asked for and did not get, once it had begun (the reader)
        kQuanta,    // the output's requests (the reader)
        kAtFrame,   // the output's own frame count (its clock) at its last read (the reader)
        kAtRead,    // kRead at that moment: the ring frame played at kAtFrame (the reader)
        kStarted,   // non-zero once the output has read its first frames (the reader)
        kCapacity,  // frames in the ring, a power of two (fixed)
        kLead,      // frames the writer keeps ahead of the reader
        kShort,     // the output's requests that came up short (the reader)
        kShortAt,   // kQuanta at the last six of them, one slot each in turn (the reader)
        kSlots = 16,
    };
    static_assert(std::atomic<int32_t>::is_always_lock_free);

    explicit OutputRing(int capacity_frames)
        : capacity(capacity_frames), slots(new std::atomic<int32_t>[kSlots]), frames(new float[size_t(2 * capacity_frames)]()) {
        for (int i = 0; i < kSlots; ++i) slots[i].store(0);
        slots[kCapacity].store(capacity_frames);
    }

    std::atomic<int32_t>& slot(Slot s) { return slots[s]; }
    int32_t load(Slot s) const { return slots[s].load(std::memory_order_acquire); }
    // Frames written and not yet read.
    int32_t fill() const { return int32_t(uint32_t(load(kWrite)) - uint32_t(load(kRead))); }
    // Where frame `index` (a writer's count) lies in `frames`.
    float* at(uint32_t index) { return frames.get() + 2 * (index & uint32_t(capacity - 1)); }

    const int capacity;
    std::unique_ptr<std::atomic<int32_t>[]> slots;
    std::unique_ptr<float[]> frames;
};

}  // namespace pf::audio
