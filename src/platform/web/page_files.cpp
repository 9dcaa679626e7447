#include "platform/web/page_files.h"

#include <emscripten.h>

#include <string>

namespace pf::web {

namespace {

// -1 here, -2 not asked for, -3 failed, else the fraction that has come.
EM_JS(double, web_page_files, (const char* name, int want), {
    var files = Module.tessoriaContent;
    return files ? files(UTF8ToString(name), want !== 0) : -1;
});

}  // namespace

Content page_files(std::string_view name, bool want) {
    const double code = web_page_files(std::string(name).c_str(), want ? 1 : 0);
    if (code == -1) return {};
    if (code == -2) return {Content::State::absent, 0};
    if (code == -3) return {Content::State::failed, 0};
    return {Content::State::fetching, code};
}

}  // namespace pf::web
