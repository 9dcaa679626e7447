// tools/content: makes all of Tessoria's data, deterministically, into the data folder.
//   content --out DIR --meta DIR --font-source FILE --font-license FILE [--icons DIR]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content.h"

namespace content {

bool write_file_if_changed(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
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
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "content: cannot write %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace content

int main(int argc, char** argv) {
    content::Paths paths;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--out") paths.out = value;
        else if (key == "--meta") paths.meta = value;
        else if (key == "--font-source") paths.font_source = value;
        else if (key == "--font-license") paths.font_license = value;
        else if (key == "--icons") paths.icons = value;
        else {
            std::fprintf(stderr, "content: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (paths.out.empty() || paths.meta.empty()) {
        std::fprintf(stderr,
                     "usage: content --out DIR --meta DIR --font-source FILE --font-license FILE [--icons DIR]\n");
        return 2;
    }
    std::vector<content::SongInfo> listed;
    for (const auto& s : content::roster())
        if (s.listed) listed.push_back(s);

    const auto scores = content::music::compose(content::roster());
    bool ok = true;
    ok = content::art::font(paths) && ok;
    ok = content::art::shader(paths) && ok;
    if (!paths.icons.empty()) ok = content::art::icon(paths) && ok;
    ok = content::art::images(listed, paths) && ok;
    ok = content::charts::write(scores, paths) && ok;
    ok = content::music::system_sounds(paths) && ok;
    ok = content::music::click_track(paths) && ok;
    ok = content::music::render(scores, paths) && ok;
    return ok ? 0 : 1;
}
