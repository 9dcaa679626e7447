#include "platform/web/browser_prompt.h"

#include <emscripten.h>

#include <cstdlib>

namespace pf::web {

namespace {

// The answer in memory that the caller frees, or null when dismissed. The game writes "#" for a
// line break in shown texts.
EM_JS(char*, web_prompt, (const char* prompt, const char* initial), {
    var answer = window.prompt(UTF8ToString(prompt).split("#").join("\n"), UTF8ToString(initial));
    if (answer === null) return 0;
    var size = lengthBytesUTF8(answer) + 1;
    var text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

}  // namespace

std::string browser_prompt(std::string_view prompt, std::string_view initial) {
    char* answer = web_prompt(std::string(prompt).c_str(), std::string(initial).c_str());
    if (!answer) return {};
    std::string text(answer);
    std::free(answer);
    return text;
}

}  // namespace pf::web
