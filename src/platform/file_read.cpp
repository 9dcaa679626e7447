// Whole-file reading with every failure as a result, kept apart from the rest of storage so that
// the parsers' fuzz targets link it alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage.h"

namespace pf {
namespace {

ReadResult fail(ReadResult r, const char* reason, std::string* why) {
    if (why) *why = reason;
    return r;
}

// Opens `path` as a regular file for reading and gives its size; -1 with the result and reason
// otherwise.
int open_regular(const std::string& path, ReadResult& result, std::string* why, off_t* size = nullptr) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // A missing folder on the way (or a file standing where a folder should) means no file.
        result = fail(e == ENOENT || e == ENOTDIR ? ReadResult::missing : ReadResult::unreadable, std::strerror(e), why);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        result = fail(ReadResult::unreadable, folder ? "Is a directory" : "Is not a regular file", why);
        return -1;
    }
    result = ReadResult::ok;
    if (size) *size = st.st_size;
    return fd;
}

// Up to `size` bytes, retried when a signal cuts the read short; -1 on a read error.
ssize_t read_some(int fd, char* buf, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buf, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

ReadResult read_file(const std::string& path, std::string& bytes, std::string* why) {
    bytes.clear();
    ReadResult result;
    off_t size = 0;
    const int fd = open_regular(path, result, why, &size);
    if (fd < 0) return result;
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char buf[65536];
    for (;;) {
        const ssize_t n = read_some(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            bytes.clear();
            return fail(ReadResult::unreadable, std::strerror(e), why);
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::ok;
}

ReadResult probe_file(const std::string& path, std::string* why) {
    ReadResult result;
    const int fd = open_regular(path, result, why);
    if (fd < 0) return result;
    char byte;
    const ssize_t n = read_some(fd, &byte, 1);
    const int e = errno;
    ::close(fd);
    return n < 0 ? fail(ReadResult::unreadable, std::strerror(e), why) : ReadResult::ok;
}

}  // namespace pf
