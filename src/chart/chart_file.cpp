// The chart library's one file read. It uses C stdio alone, so the library keeps to the standard
// library, and reports a read error (a folder, a failing device) instead of throwing as a
// std::ifstream's buffer does.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "chart/chart.h"

namespace chart {

bool read_lines(const std::string& path, std::vector<std::string>& lines, std::string* why) {
    lines.clear();
    const auto fail = [&](int error) {
        if (why) *why = std::strerror(error);
        return false;
    };
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return fail(errno ? errno : ENOENT);
    std::string data;
    char buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, file.get());
        data.append(buf, n);
        if (n == sizeof buf) continue;
        if (std::ferror(file.get())) return fail(errno ? errno : EIO);
        break;
    }
    lines = split_lines(data);
    return true;
}

}  // namespace chart
