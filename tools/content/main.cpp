// tools/content: makes all of Tessoria's data, deterministically, into the data folder.
//   content --out DIR --meta DIR --font-source FILE --font-license FILE [--icons DIR]
//           [--source DIR --cache DIR]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content.h"
#include "music/song_cache.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs one part of the generator and prints how long it took.
template <class Part>
bool step(const char* name, Part part) {
    const auto start = Clock::now();
    const bool ok = part();
    content::progress("%-16s %s %5.1f s", name, ok ? "done  " : "FAILED", seconds_since(start));
    return ok;
}

// The cache is keyed by the render sources as they are on disk, which is right only when this
// tool was built from them: a render source edited after the build would key the old code's
// output under the new code's name. Returns the first such file, or "".
std::string source_newer_than_tool(const std::string& source) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto tool = fs::last_write_time(fs::read_symlink("/proc/self/exe", ec), ec);
    if (ec) return {};
    for (const std::string& f : content::music::render_sources(source)) {
        const auto when = fs::last_write_time(fs::path(source) / f, ec);
        if (!ec && when > tool) return f;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    content::Paths paths;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--out") paths.out = value;
        else if (key == "--meta") paths.meta = value;
        else if (key == "--font-source") paths.font_source = value;
        else if (key == "--font-license") paths.font_license = value;
        else if (key == "--icons") paths.icons = value;
        else if (key == "--source") paths.source = value;
        else if (key == "--cache") paths.cache = value;
        else {
            std::fprintf(stderr, "content: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (paths.out.empty() || paths.meta.empty() || (!paths.cache.empty() && paths.source.empty())) {
        std::fprintf(stderr,
                     "usage: content --out DIR --meta DIR --font-source FILE --font-license FILE [--icons DIR]\n"
                     "               [--source REPO --cache DIR]   (the song cache needs the sources)\n");
        return 2;
    }
    if (!paths.cache.empty()) {
        const std::string newer = source_newer_than_tool(paths.source);
        if (!newer.empty()) {
            content::progress("%s is newer than this tool: rebuild it; rendering every song without the cache",
                              newer.c_str());
            paths.cache.clear();
        }
    }
    std::vector<content::SongInfo> listed;
    for (const auto& s : content::roster())
        if (s.listed) listed.push_back(s);

    std::vector<content::SongScore> scores;
    bool ok = step("compose", [&] {
        scores = content::music::compose(content::roster());
        return true;
    });
    ok = step("font", [&] { return content::art::font(paths); }) && ok;
    ok = step("shader", [&] { return content::art::shader(paths); }) && ok;
    if (!paths.icons.empty()) ok = step("icon", [&] { return content::art::icon(paths); }) && ok;
    ok = step("images", [&] { return content::art::images(listed, paths); }) && ok;
    ok = step("system sounds", [&] { return content::music::system_sounds(paths); }) && ok;
    ok = step("click track", [&] { return content::music::click_track(paths); }) && ok;
    std::vector<content::music::Made> made;
    ok = step("songs", [&] { return content::music::render(scores, paths, &made); }) && ok;
    // The charts listen to the rendered songs.
    ok = step("charts", [&] { return content::charts::write(scores, paths); }) && ok;
    size_t reused = 0;
    for (auto m : made) reused += m == content::music::Made::Reused;
    content::progress("total %.1f s (%zu songs rendered, %zu reused)%s", seconds_since(start), made.size() - reused,
                      reused, ok ? "" : ", with errors");
    return ok ? 0 : 1;
}
