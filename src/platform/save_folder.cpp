/*
 * Picks the folder for saves and makes it if needed: first under XDG_DATA_HOME, then under HOME.
 * Each candidate must end up as a directory that can be written to, or the reason is logged and
 * the next is tried. The result ends in a slash; an empty one means the game runs without saving.
 */
#include "platform/save_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system.h"

namespace pf {

namespace {

constexpr const char* kFolderName = "tessoria/";

// Makes every missing folder of `dir` (which ends in a slash) as SDL does, for the user alone.
// Empty when it worked, else the reason.
std::string make_folder(const std::string& dir) {
    // The search starts at 1 to skip the root. "/a/b/" makes "/a", then "/a/b"; without the final
    // slash the last folder would not be made.
    for (std::size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return std::strerror(errno);
    // mkdir also reports EEXIST when a plain file has the name, so the kind is checked here.
    if (!S_ISDIR(st.st_mode)) return "something else stands at its place";
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

std::string with_slash(std::string dir) {
    // back() needs a non-empty string, which both callers check first.
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string choose_save_folder(const char* xdg_data_home, const char* home) {
    const bool have_home = home && *home == '/';
    const std::string fallback = have_home ? with_slash(home) + ".local/share/" + kFolderName : std::string();
    std::string failed;  // the folder tried first, when it failed
    if (xdg_data_home && *xdg_data_home) {
        const std::string dir = with_slash(xdg_data_home) + kFolderName;
        // A relative path is refused before anything is made, as it would depend on the working
        // directory.
        const std::string why = *xdg_data_home == '/' ? make_folder(dir) : "XDG_DATA_HOME is not an absolute path";
        if (why.empty()) return dir;
        log("cannot make the save folder " + dir + " (" + why + ")" + (have_home ? "; trying " + fallback : ""));
        failed = dir;
    }
    if (!have_home) {
        log("no save folder: HOME does not name a folder; playing without saving");
        return {};
    }
    const std::string why = make_folder(fallback);
    if (why.empty()) return fallback;
    log("cannot make the save folder " + fallback + " (" + why + ")" + (failed.empty() ? "" : " either") +
        "; playing without saving");
    return {};
}

}  // namespace pf
