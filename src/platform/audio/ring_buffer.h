// A single-producer, single-consumer ring of stereo float frames. The decoder thread writes,
// the audio callback reads; neither ever waits for the other. Positions are 64-bit frame counts
// that only grow, so a generation's first frame can be named by its position (see mixer.h).
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pf::audio {

class FrameRing {
public:
    // Capacity in frames; rounded up to a power of two.
    explicit FrameRing(size_t frames) {
        size_t cap = 1;
        while (cap < frames) cap <<= 1;
        mask_ = cap - 1;
        data_.assign(cap * 2, 0.0f);
    }

    size_t capacity() const { return mask_ + 1; }

    // Producer side.
    uint64_t write_pos() const { return write_.load(std::memory_order_relaxed); }
    size_t free_frames() const {
        return capacity() - size_t(write_.load(std::memory_order_relaxed) -
                                   read_.load(std::memory_order_acquire));
    }
    // Writes up to n frames (as many as fit); returns how many were written.
    size_t write(const float* frames, size_t n) {
        n = std::min(n, free_frames());
        const uint64_t w = write_.load(std::memory_order_relaxed);
        copy_in(w, frames, n);
        write_.store(w + n, std::memory_order_release);
        return n;
    }

    // Consumer side.
    uint64_t written() const { return write_.load(std::memory_order_acquire); }
    uint64_t read_pos() const { return read_.load(std::memory_order_relaxed); }
    // Reads n frames that the caller knows are there (read_pos() + n <= written()).
    void read(float* dst, size_t n) {
        const uint64_t r = read_.load(std::memory_order_relaxed);
        const size_t at = size_t(r & mask_);
        const size_t first = std::min(n, capacity() - at);
        std::memcpy(dst, &data_[at * 2], first * 2 * sizeof(float));
        std::memcpy(dst + first * 2, &data_[0], (n - first) * 2 * sizeof(float));
        read_.store(r + n, std::memory_order_release);
    }
    // Drops everything before `pos` (a position the producer has reached).
    void skip_to(uint64_t pos) {
        if (pos > read_.load(std::memory_order_relaxed)) read_.store(pos, std::memory_order_release);
    }

private:
    void copy_in(uint64_t w, const float* src, size_t n) {
        const size_t at = size_t(w & mask_);
        const size_t first = std::min(n, capacity() - at);
        std::memcpy(&data_[at * 2], src, first * 2 * sizeof(float));
        std::memcpy(&data_[0], src + first * 2, (n - first) * 2 * sizeof(float));
    }

    std::vector<float> data_;
    size_t mask_ = 0;
    alignas(64) std::atomic<uint64_t> write_{0};
    alignas(64) std::atomic<uint64_t> read_{0};
};

}  // namespace pf::audio
