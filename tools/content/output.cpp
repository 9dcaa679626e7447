/*
 * Puts generated files on disk and reports progress on stdout. A file whose bytes already match is
 * left alone, so its timestamp stays put, and a changed one is written beside its target and then
 * renamed over it.
 */
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "content.h"

namespace content {

bool write_file_if_changed(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error is not looked at here: without the directory the temporary file cannot open, and
    // the write check below returns false.
    fs::create_directories(fs::path(path).parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes) return true;
        }
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
            return false;
        }
    }
    // The stream's scope has ended, so the temporary file is closed before it replaces the target.
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "content: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

void progress(const char* format, ...) {
    static std::mutex mutex;
    char text[480];
    va_list args;
    va_start(args, format);
    // Each call formats into its own buffer, outside the lock. Text beyond 479 characters is cut.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Under make or ninja stdout is a pipe and fully buffered: flush each line so it shows as it
    // happens.
    const std::lock_guard<std::mutex> lock(mutex);
    std::printf("content: %s\n", text);
    std::fflush(stdout);
}

}  // namespace content
