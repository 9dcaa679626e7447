#include "platform/sdl/process_stats.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace pf::sdl {

double process_age_ms() {
    // Field 22 of /proc/self/stat is the start in clock ticks since boot; the command name
    // (field 2) may hold spaces, so fields are counted after its closing parenthesis.
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return -1;
    const auto paren = line.rfind(')');
    if (paren == std::string::npos) return -1;
    std::istringstream rest(line.substr(paren + 2));
    std::string field;
    unsigned long long start_ticks = 0;
    for (int n = 3; n <= 22 && rest >> field; ++n)
        if (n == 22) start_ticks = std::strtoull(field.c_str(), nullptr, 10);
    timespec boot{};
    const long hz = sysconf(_SC_CLK_TCK);
    if (start_ticks == 0 || hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return -1;
    const double now_ms = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    return now_ms - start_ticks * 1000.0 / hz;
}

long resident_kb() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            in >> kb;
            return kb;
        }
        in.ignore(1 << 12, '\n');
    }
    return -1;
}

}  // namespace pf::sdl
