#include "platform/web/event_times.h"

#include <emscripten.h>

namespace pf::web {

namespace {

// Kinds as the page keeps them.
constexpr int kTouchDown = 0, kTouchUp = 1, kMouseDown = 2, kMouseUp = 3;

// SDL listens for touches and mouse presses on the canvas and for mouse releases on the document,
// where it takes a release only of a button it saw pressed; these listeners do the same, in the
// capture phase so that they run whatever SDL's do with the event.
EM_JS(void, web_watch_event_times, (), {
    if (Module.tessoriaEventTimes) return;
    var kept = Module.tessoriaEventTimes = {lists: new Map(), held: [false, false, false]};
    var keep = function(kind, id, ms) {
        var key = kind + ":" + id;
        var list = kept.lists.get(key);
        if (!list) kept.lists.set(key, list = []);
        if (list.length < 64) list.push(ms);
    };
    var canvas = document.querySelector("#canvas");
    if (!canvas) return;
    var touches = function(kind) {
        return function(e) {
            for (var i = 0; i < e.changedTouches.length; ++i) keep(kind, e.changedTouches[i].identifier, e.timeStamp);
        };
    };
    canvas.addEventListener("touchstart", touches(0), true);
    canvas.addEventListener("touchend", touches(1), true);
    canvas.addEventListener("touchcancel", touches(1), true);
    canvas.addEventListener("mousedown", function(e) {
        if (e.button > 2 || kept.held[e.button]) return;
        kept.held[e.button] = true;
        keep(2, e.button, e.timeStamp);
    }, true);
    document.addEventListener("mouseup", function(e) {
        if (e.button > 2 || !kept.held[e.button]) return;
        kept.held[e.button] = false;
        keep(3, e.button, e.timeStamp);
    }, true);
});

EM_JS(double, web_take_event_time, (int kind, double id), {
    var kept = Module.tessoriaEventTimes;
    var list = kept && kept.lists.get(kind + ":" + id);
    return list && list.length ? list.shift() : -1;
});

// Runs every frame: a map's clear() makes it a new table, so an empty one is left as it is.
EM_JS(void, web_forget_event_times, (), {
    var kept = Module.tessoriaEventTimes;
    if (kept && kept.lists.size) kept.lists.clear();
});

}  // namespace

void watch_event_times() { web_watch_event_times(); }

bool take_event_time(const SDL_Event& e, double& page_ms) {
    int kind = -1;
    double id = 0;
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            kind = e.type == SDL_FINGERDOWN ? kTouchDown : kTouchUp;
            id = static_cast<double>(e.tfinger.fingerId);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Presses SDL makes from touches have no page event of their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_RIGHT)
                return false;
            kind = e.type == SDL_MOUSEBUTTONDOWN ? kMouseDown : kMouseUp;
            // The page numbers buttons from 0 (left, middle, right) where SDL numbers them from 1.
            id = e.button.button - SDL_BUTTON_LEFT;
            break;
        default: return false;
    }
    const double ms = web_take_event_time(kind, id);
    if (ms < 0) return false;
    page_ms = ms;
    return true;
}

void forget_event_times() { web_forget_event_times(); }

}  // namespace pf::web
