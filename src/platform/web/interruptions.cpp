#include "platform/web/interruptions.h"

#include <emscripten.h>

namespace pf::web {

namespace {

// State on Module.tessoriaAway: `interrupted` since the last frame; `hidden`, `frozen` and
// `blurred` while each holds; `held` while the sound is held by us. A loss of focus counts only
// once the window has had it: a page opened in the background, or a headless browser, may never
// be given the focus and then has nothing to lose. Events sent to an element (an input field's
// blur) are not the window's.
EM_JS(void, web_watch_interruptions, (), {
    var w = Module.tessoriaAway = Module.tessoriaAway || {interrupted: false};
    w.hidden = document.visibilityState === "hidden";
    w.frozen = false;
    w.blurred = false;
    w.held = false;
    w.had_focus = document.hasFocus();
    w.counts = {hidden: 0, frozen: 0, blurred: 0, pagehide: 0};  // for a look from the console or a test
    // The context the game plays through (audio_unlock.cpp): the worklet's, or SDL's.
    var context = function() { return Module.tessoriaContext ? Module.tessoriaContext() : null; };
    var hold_sound = function() {
        var c = context();
        if (!c || c.state !== "running" || w.held) return;
        w.held = true;
        c.suspend().catch(function() {});
    };
    var sent_away = function(why) {
        w.interrupted = true;
        w.counts[why]++;
        if (w.hidden || w.frozen) hold_sound();
        if (w.hidden && Module.tessoriaFlushSaves) Module.tessoriaFlushSaves();
    };
    document.addEventListener("visibilitychange", function() {
        w.hidden = document.visibilityState === "hidden";
        if (w.hidden) sent_away("hidden");
    });
    window.addEventListener("pagehide", function() {
        w.hidden = true;
        sent_away("pagehide");
    });
    window.addEventListener("pageshow", function() { w.hidden = document.visibilityState === "hidden"; });
    document.addEventListener("freeze", function() {
        w.frozen = true;
        sent_away("frozen");
    });
    document.addEventListener("resume", function() { w.frozen = false; });
    window.addEventListener("blur", function(e) {
        if (e.target !== window || !w.had_focus) return;
        w.blurred = true;
        sent_away("blurred");
    });
    window.addEventListener("focus", function(e) {
        if (e.target !== window) return;
        w.had_focus = true;
        w.blurred = false;
    });
});

EM_JS(void, web_note_interruption, (), {
    var w = Module.tessoriaAway = Module.tessoriaAway || {};
    w.interrupted = true;
});

// Bit 0 interrupted, bit 1 away.
EM_JS(int, web_take_interruption, (), {
    var w = Module.tessoriaAway;
    if (!w) return 0;
    var bits = (w.interrupted ? 1 : 0) | (w.hidden || w.frozen || w.blurred ? 2 : 0);
    w.interrupted = false;
    return bits;
});

EM_JS(void, web_interruption_frame_done, (), {
    var w = Module.tessoriaAway;
    if (!w || !w.held || w.hidden || w.frozen) return;
    w.held = false;
    var c = Module.tessoriaContext ? Module.tessoriaContext() : null;
    if (c && c.state === "suspended") c.resume().catch(function() {});
});

}  // namespace

void note_interruption() { web_note_interruption(); }

void watch_interruptions() { web_watch_interruptions(); }

void take_interruption(bool& interrupted, bool& away) {
    const int bits = web_take_interruption();
    interrupted = (bits & 1) != 0;
    away = (bits & 2) != 0;
}

void interruption_frame_done() { web_interruption_frame_done(); }

}  // namespace pf::web
