// Runs fn(i) for i in [0, n) on as many threads as the process has CPUs. Jobs write only their
// own result slot, so the output never depends on which thread ran what.
#pragma once
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace content::music {

// The CPUs this process may run on: its affinity mask (taskset, cpusets), lowered to a cgroup's
// CPU quota when one is set. hardware_concurrency() counts every CPU of the machine, and each
// extra thread holds a whole song's mix in memory for nothing.
inline unsigned usable_cpus() {
    unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    // The quota of the process's own group: cgroup v2 "cpu.max" holds "<quota> <period>" or
    // "max <period>"; v1 has cfs_quota_us (-1 for none) and cfs_period_us.
    auto cap = [&](double quota, double period) {
        if (quota > 0 && period > 0)
            cpus = std::min(cpus, static_cast<unsigned>(std::max(1.0, std::ceil(quota / period))));
    };
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        const size_t colon = line.find(':'), path = line.find(':', colon + 1);
        if (colon == std::string::npos || path == std::string::npos) continue;
        const std::string controllers = line.substr(colon + 1, path - colon - 1), group = line.substr(path + 1);
        if (controllers.empty()) {
            std::ifstream max("/sys/fs/cgroup" + group + "/cpu.max");
            std::string quota;
            double period = 0;
            if (max >> quota >> period && quota != "max") cap(std::atof(quota.c_str()), period);
        } else if (("," + controllers + ",").find(",cpu,") != std::string::npos) {
            std::ifstream quota("/sys/fs/cgroup/" + controllers + group + "/cpu.cfs_quota_us");
            std::ifstream period("/sys/fs/cgroup/" + controllers + group + "/cpu.cfs_period_us");
            double q = 0, p = 0;
            if (quota >> q && period >> p) cap(q, p);
        }
    }
    return cpus;
}

inline void parallel_for(size_t n, const std::function<void(size_t)>& fn) {
    const size_t threads = std::min<size_t>(n, usable_cpus());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (size_t t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
        });
    for (std::thread& t : pool) t.join();
}

}  // namespace content::music
