#include "platform/web/device_tilt.h"

#include <emscripten.h>

namespace pf::web {

namespace {

// beta turns about the device's x axis, gamma about its y axis (the W3C's Z-X'-Y''
// angles); gravity's pull, turned into the device's frame, reads g (−cos β sin γ, sin β, cos β cos γ).
EM_JS(void, web_watch_tilt, (), {
    if (Module.tessoriaWatchTilt) return Module.tessoriaWatchTilt();
    var t = Module.tessoriaTilt = {known: false, x: 0, y: 0, z: 0, listening: false};
    Module.tessoriaWatchTilt = function() {
        if (t.listening || typeof DeviceOrientationEvent === "undefined") return;
        t.listening = true;
        window.addEventListener("deviceorientation", function(e) {
            if (e.beta === null || e.gamma === null) return;
            var b = e.beta * Math.PI / 180, c = e.gamma * Math.PI / 180, g = 9.80665;
            t.x = -g * Math.cos(b) * Math.sin(c);
            t.y = g * Math.sin(b);
            t.z = g * Math.cos(b) * Math.cos(c);
            t.known = true;
        });
    };
    var asks = typeof DeviceOrientationEvent !== "undefined" && typeof DeviceOrientationEvent.requestPermission === "function";
    if (!asks) Module.tessoriaWatchTilt();
});

EM_JS(int, web_device_gravity, (float* out), {
    var t = Module.tessoriaTilt;
    if (!t || !t.known) return 0;
    HEAPF32[out >> 2] = t.x;
    HEAPF32[(out >> 2) + 1] = t.y;
    HEAPF32[(out >> 2) + 2] = t.z;
    return 1;
});

}  // namespace

void watch_device_tilt() { web_watch_tilt(); }

bool device_gravity(float out[3]) { return web_device_gravity(out) != 0; }

}  // namespace pf::web
