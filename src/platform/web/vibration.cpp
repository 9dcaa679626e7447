#include "platform/web/vibration.h"

#include <emscripten.h>

namespace pf::web {

namespace {

EM_JS(int, web_can_vibrate, (), {
    if (typeof navigator.vibrate !== "function") return 0;
    return typeof matchMedia === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// A browser refuses a vibration before the page's first touch; the game's first touch came long
// before any hit, and a refusal is no fault.
EM_JS(void, web_vibrate, (int ms), {
    try { navigator.vibrate(ms); } catch (e) {}
});

}  // namespace

bool page_can_vibrate() {
    static const bool can = web_can_vibrate() != 0;
    return can;
}

void page_vibrate(int ms) { web_vibrate(ms); }

}  // namespace pf::web
