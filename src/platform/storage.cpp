// Folders and plain files; the INI store is in ini_file.cpp.
#include "platform/storage.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/backend.h"
#include "platform/screen_setup.h"

namespace pf {

namespace {

std::string data_folder_override;

bool is_folder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

std::string executable_folder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::filesystem::path(std::string(buf, static_cast<std::size_t>(n))).parent_path().string();
}

// The first that applies: the session's folder, $TESSORIA_DATA, share/tessoria beside the
// program's bin folder (an installed program), the build tree's data folder, the install
// prefix's folder.
std::string data_folder() {
    if (!data_folder_override.empty()) return data_folder_override;
    if (const char* env = std::getenv("TESSORIA_DATA"); env && *env) return env;
    if (const std::string exe = executable_folder(); !exe.empty()) {
        const std::string beside = exe + "/../share/tessoria";
        if (is_folder(beside)) return beside;
    }
    if (is_folder(TESSORIA_DATA_DIR)) return TESSORIA_DATA_DIR;
    return TESSORIA_INSTALL_DATA_DIR;
}

}  // namespace

void set_data_folder(std::string dir) { data_folder_override = std::move(dir); }

std::string data_path(std::string_view name) { return data_folder() + "/" + std::string(name); }

std::string save_path(std::string_view name) {
    const std::string dir = backend().save_dir();
    return dir.empty() ? std::string() : dir + std::string(name);
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool path_taken(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool file_delete(const std::string& path) {
    // A second remove is for the browser's in-memory file system, which keeps a stale name
    // behind after a file was renamed over another (as every save does) until it is removed twice.
    for (int tries = 0; tries < 2 && path_taken(path); ++tries)
        if (std::remove(path.c_str()) == 0) notify_save_folder_written();
    std::error_code ec;
    return !std::filesystem::exists(path, ec);
}

std::string move_aside(const std::string& path, const std::string& suffix, std::string* why) {
    for (int n = 1;; ++n) {
        const std::string target = path + suffix + (n == 1 ? "" : "-" + std::to_string(n));
        // RENAME_NOREPLACE makes the look and the move one step; a file system without it
        // falls back to looking first.
#ifdef RENAME_NOREPLACE
        int r = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
#else
        int r = -1;  // a C library without renameat2 (the browser's)
        errno = EINVAL;
#endif
        if (r != 0 && errno == EINVAL) {
            if (path_taken(target)) errno = EEXIST;
            else r = std::rename(path.c_str(), target.c_str());
        }
        if (r == 0) return target;
        if (errno != EEXIST || n == 1000) {
            if (why) *why = std::strerror(errno);
            return {};
        }
    }
}

bool read_text_lines(const std::string& path, std::vector<std::string>& lines) {
    std::string why;
    return read_text_lines(path, lines, why) == ReadResult::ok;
}

ReadResult read_text_lines(const std::string& path, std::vector<std::string>& lines, std::string& why) {
    lines.clear();
    std::string text;
    if (const ReadResult r = read_file(path, text, &why); r != ReadResult::ok) return r;
    std::string_view rest = text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return ReadResult::ok;
}

std::string number_text(double v) {
    char buf[512];
    if (v == std::floor(v)) std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
    else std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace pf
