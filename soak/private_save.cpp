/*
 * Demands XDG_DATA_HOME and a folder without a save file, then writes a minimal save there; each
 * refusal fills the error and returns an empty string.
 */
#include "private_save.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace soak {

std::string prepare_private_save(std::string& error) {
    const char* home = std::getenv("XDG_DATA_HOME");
    if (!home || !*home) {
        error = "XDG_DATA_HOME must name a private folder for the run's save file";
        return {};
    }
    const std::filesystem::path dir = std::filesystem::path(home) / "tessoria";
    const std::filesystem::path file = dir / "savedata";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        error = file.string() + " exists already; the run needs an empty save folder";
        return {};
    }
    // A failure here shows up below: without the folder the file cannot open, and the flush then
    // fails.
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(file);
    out << "[player]\nplayername=Soak\n[achieve]\nplaytimes=1\n";
    if (!out.flush()) {
        error = "cannot write " + file.string();
        return {};
    }
    return dir.string() + "/";
}

}  // namespace soak
