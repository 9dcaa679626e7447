// The generator defines content::write_file_if_changed beside its main(), which the test leaves
// out; this is the same contract for the test program.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content.h"

namespace content {

bool write_file_if_changed(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream old;
        if (in && (old << in.rdbuf()) && old.str() == bytes) return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

}  // namespace content
