// A fixed single-producer, single-consumer queue: the game thread hands commands to the audio
// callback in order, without a lock.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace pf::audio {

template <class T, size_t N>
class CommandQueue {
    static_assert((N & (N - 1)) == 0, "the capacity is a power of two");

public:
    bool push(const T& item) {
        const size_t w = write_.load(std::memory_order_relaxed);
        if (w - read_.load(std::memory_order_acquire) == N) return false;
        items_[w & (N - 1)] = item;
        write_.store(w + 1, std::memory_order_release);
        return true;
    }
    bool pop(T& item) {
        const size_t r = read_.load(std::memory_order_relaxed);
        if (r == write_.load(std::memory_order_acquire)) return false;
        item = items_[r & (N - 1)];
        read_.store(r + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> items_{};
    alignas(64) std::atomic<size_t> write_{0};
    alignas(64) std::atomic<size_t> read_{0};
};

}  // namespace pf::audio
