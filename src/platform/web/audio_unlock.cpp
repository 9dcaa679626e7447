#include "platform/web/audio_unlock.h"

#include <emscripten.h>

namespace pf::web {

namespace {

// Browsers count touchend, pointerup, click and keydown as gestures, not touchstart (on which
// emscripten's own resume listens). A context
// that does not run a second after the gesture (no output device) no longer holds the game back.
// The listeners stay: a later gesture resumes a context that the browser has suspended since.
// The Chinese is simplified, as the game's own texts are.
EM_JS(void, web_audio_unlock_arm, (), {
    var u = Module.tessoriaUnlock = {gesture: 0, done: false};
    // The context the game plays through: the worklet's, or SDL's.
    Module.tessoriaContext = function() {
        return (Module.tessoriaOutput && Module.tessoriaOutput.ctx) || (Module.SDL2 && Module.SDL2.audioContext);
    };
    var lang = (navigator.language || "en").toLowerCase();
    var note = document.createElement("div");
    note.id = "touch-to-start";
    note.textContent = lang.startsWith("ja") ? "タッチしてスタート" : lang.startsWith("zh") ? "触碰以开始" : "Touch to start";
    document.body.appendChild(note);
    var events = ["touchend", "pointerup", "click", "keydown"];
    var on_gesture = function() {
        var ctx = Module.tessoriaContext();
        if (ctx && ctx.state !== "running") ctx.resume();
        if (u.gesture) return;
        u.gesture = performance.now();
        note.remove();
        if (typeof DeviceOrientationEvent !== "undefined" && typeof DeviceOrientationEvent.requestPermission === "function") {
            DeviceOrientationEvent.requestPermission().then(function(answer) {
                if (answer === "granted") Module.tessoriaWatchTilt && Module.tessoriaWatchTilt();
            }).catch(function(e) { console.log("tessoria: no tilt: " + e); });
        } else if (Module.tessoriaWatchTilt) {
            Module.tessoriaWatchTilt();
        }
    };
    for (var i = 0; i < events.length; ++i) document.addEventListener(events[i], on_gesture, true);
});

EM_JS(int, web_audio_unlocked, (), {
    var u = Module.tessoriaUnlock;
    if (!u || !u.gesture) return 0;
    if (u.done) return 1;
    var ctx = Module.tessoriaContext();
    if (!ctx || ctx.state === "running" || performance.now() - u.gesture > 1000) {
        if (ctx && ctx.state !== "running") console.log("tessoria: the sound did not start; the game runs without it");
        u.done = true;
    }
    return u.done ? 1 : 0;
});

}  // namespace

void audio_unlock_arm() { web_audio_unlock_arm(); }

bool audio_unlocked() { return web_audio_unlocked() != 0; }

}  // namespace pf::web
