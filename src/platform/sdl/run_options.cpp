#include "platform/sdl/run_options.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "platform/system.h"

namespace pf::sdl {

namespace {

// A whole number of at least 1, all of the text.
bool read_count(std::string_view text, std::uint64_t& out) {
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v == 0) return false;
    out = v;
    return true;
}

}  // namespace

RunOptions parse_run_options(const char* startup_log, const char* screenshot, const char* quit_after) {
    RunOptions o;
    o.startup_log = startup_log && std::string_view(startup_log) == "1";
    if (screenshot && *screenshot) {
        // The frame follows the last colon, so a path may hold colons of its own.
        const std::string_view s(screenshot);
        const auto colon = s.rfind(':');
        if (colon == std::string_view::npos || colon == 0 || !read_count(s.substr(colon + 1), o.screenshot_frame))
            log("TESSORIA_SCREENSHOT wants <path>:<frame>, not \"" + std::string(s) + "\"");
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

}  // namespace pf::sdl
