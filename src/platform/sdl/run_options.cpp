/*
 * Turns environment strings into RunOptions and tells the frame loop which file, if any, a frame's
 * screenshot goes to. The two readers write their output only on success, so a refused value
 * leaves the default in place. Parsing takes plain strings, so it can run without touching the
 * environment.
 */
#include "platform/sdl/run_options.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/system.h"

namespace pf::sdl {

namespace {

// A whole number of at least 1, all of the text.
bool read_count(std::string_view text, std::uint64_t& out) {
    std::uint64_t v = 0;
    // from_chars stops at the first character that is no digit, so the end check refuses "12x";
    // empty text and overflow come back in ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v == 0) return false;
    out = v;
    return true;
}

// Comma-separated frame numbers, each at least 1; all or nothing.
bool read_frames(std::string_view text, std::vector<std::uint64_t>& out) {
    std::vector<std::uint64_t> frames;
    for (;;) {
        const auto comma = text.find(',');
        std::uint64_t v = 0;
        // Without a comma, find gives npos and substr takes all the rest. "10,20" reads 10, then
        // 20; "10," leaves an empty last piece, which is refused.
        if (!read_count(text.substr(0, comma), v)) return false;
        frames.push_back(v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = std::move(frames);
    return true;
}

}  // namespace

RunOptions parse_run_options(const char* startup_log, const char* screenshot, const char* quit_after) {
    RunOptions o;
    o.startup_log = startup_log && std::string_view(startup_log) == "1";
    if (screenshot && *screenshot) {
        // The frames follow the last colon, so a path may hold colons of its own.
        const std::string_view s(screenshot);
        const auto colon = s.rfind(':');
        // "a:b.png:5,9" gives the path "a:b.png" and frames 5 and 9. A colon at position 0 would
        // mean an empty path.
        if (colon == std::string_view::npos || colon == 0 || !read_frames(s.substr(colon + 1), o.screenshot_frames))
            log("TESSORIA_SCREENSHOT wants <path>:<frame>[,<frame>...], not \"" + std::string(s) + "\"");
        else
            o.screenshot_path = s.substr(0, colon);
    }
    if (quit_after && *quit_after && !read_count(quit_after, o.quit_after))
        log("TESSORIA_QUIT_AFTER wants a number of frames, not \"" + std::string(quit_after) + "\"");
    return o;
}

RunOptions run_options_from_env() {
    return parse_run_options(std::getenv("TESSORIA_STARTUP_LOG"), std::getenv("TESSORIA_SCREENSHOT"),
                             std::getenv("TESSORIA_QUIT_AFTER"));
}

std::string screenshot_file(const RunOptions& o, std::uint64_t frame) {
    const auto& frames = o.screenshot_frames;
    if (std::find(frames.begin(), frames.end(), frame) == frames.end()) return {};
    std::string path = o.screenshot_path;
    // Only the first "%d" is replaced: "shot%d.png" at frame 120 becomes "shot120.png". A path
    // without one is returned unchanged.
    if (const auto at = path.find("%d"); at != std::string::npos) path.replace(at, 2, std::to_string(frame));
    return path;
}

}  // namespace pf::sdl
