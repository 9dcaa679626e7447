// Whole-file reading with every failure as a result, kept apart from the rest of storage so that
// the parsers' fuzz targets link it alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage.h"

namespace pf {

ReadResult read_file(const std::string& path, std::string& bytes, std::string* why) {
    bytes.clear();
    const auto fail = [&](ReadResult r, const char* reason) {
        bytes.clear();
        if (why) *why = reason;
        return r;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // A missing folder on the way (or a file standing where a folder should) means no file.
        return fail(e == ENOENT || e == ENOTDIR ? ReadResult::missing : ReadResult::unreadable, std::strerror(e));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return fail(ReadResult::unreadable, folder ? "Is a directory" : "Is not a regular file");
    }
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return fail(ReadResult::unreadable, std::strerror(e));
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::ok;
}

}  // namespace pf
