// Runs fn(i) for i in [0, n) on up to hardware_concurrency() threads. Jobs write only their own
// result slot, so the output never depends on which thread ran what.
#pragma once
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace content::music {

inline void parallel_for(size_t n, const std::function<void(size_t)>& fn) {
    const size_t threads = std::min<size_t>(n, std::max(1u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
        });
    for (std::thread& t : pool) t.join();
}

}  // namespace content::music
