#include "platform/web/audio_output.h"

#include <emscripten.h>

namespace pf::web {

namespace {

// The browser's output node calls back on the page's main thread, which a busy page (layout,
// an input method, a slow GPU) holds up now and then: two buffers of 21 ms ride that out where
// two of 10 ms did not. The position model takes the longer buffers in.
constexpr int kBufferFrames = 1024;

// What lies between the device's two buffers and the listener, in seconds. Measured where the
// browser gives the output's time stamp: from a callback to the end of its buffer heard (its
// playbackTime and one buffer, against the output's stamp). All of it comes after the device's
// own two buffers: taking them out of it put the position 40-50 ms ahead of what the output
// played (the sound check). The median of the last 32 callbacks is taken. Elsewhere what the
// context says lies between its output and the speaker (outputLatency where the browser has it,
// else the processing latency); 0 when it says nothing.
EM_JS(double, web_output_latency, (), {
    var c = Module.SDL2 && Module.SDL2.audioContext;
    if (!c) return 0;
    var l = c.outputLatency;
    if (!(l > 0)) l = c.baseLatency;
    l = l > 0 && l < 1 ? l : 0;
    var f = Module.tessoriaAudio;
    if (f && f.ahead && f.ahead.length >= 8) {
        var sorted = f.ahead.slice().sort(function(a, b) { return a - b; });
        var measured = sorted[sorted.length >> 1];
        if (measured > 0 && measured < 1) l = measured;
    }
    Module.tessoriaOutputLatency = l;  // for a look from the console
    if (Module.tessoriaAudio) Module.tessoriaAudio.output_latency_ms = l * 1000;
    // SDL's output node runs its callback on the page's main thread, which a long frame holds up.
    // The figures of its callbacks show whether that ever starved the output. A callback the
    // browser could not run in time is not run at all (that buffer plays silence), so the
    // buffers the context has played run ahead of the callbacks made: at the least of each
    // second (callbacks may come in bursts), whatever whole buffers they are ahead were lost.
    var node = Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    if (node && !node.tessoriaTimed) {
        node.tessoriaTimed = true;
        var fill = node.onaudioprocess;
        var figures = Module.tessoriaAudio = {path: "script-processor", callbacks: 0, lost_buffers: 0, lost_at_ms: [], longest_gap_ms: 0, ahead: [],
                                              buffer_ms: node.bufferSize / c.sampleRate * 1000, rate: c.sampleRate};
        var last = 0, origin = -1, counted = 0, least = Infinity, second = 0;
        node.onaudioprocess = function(e) {
            var now = performance.now();
            // The first second is the context starting up.
            if (++figures.callbacks > c.sampleRate / node.bufferSize) {
                figures.longest_gap_ms = Math.max(figures.longest_gap_ms, now - last);
                if (origin < 0) {
                    origin = c.currentTime;
                    counted = figures.callbacks;
                    second = now;
                }
                var behind = (c.currentTime - origin) * c.sampleRate / node.bufferSize - (figures.callbacks - counted);
                least = Math.min(least, behind);
                if (now - second >= 1000) {
                    if (Math.floor(least) > figures.lost_buffers) figures.lost_at_ms.push(Math.round(now));
                    figures.lost_buffers = Math.max(figures.lost_buffers, Math.floor(least));
                    least = Infinity;
                    second = now;
                }
            }
            last = now;
            var ts = c.getOutputTimestamp ? c.getOutputTimestamp() : null;
            if (ts && ts.contextTime > 0 && ts.performanceTime > 0 && e.playbackTime > 0) {
                var heard = ts.contextTime + (now - ts.performanceTime) / 1000;
                figures.ahead.push(e.playbackTime + node.bufferSize / c.sampleRate - heard);
                if (figures.ahead.length > 32) figures.ahead.shift();
            }
            fill(e);
        };
    }
    return l;
});

}  // namespace

audio::OutputKind audio_output() {
    audio::OutputKind kind;
    kind.buffer_frames = kBufferFrames;
    kind.output_latency = [] { return web_output_latency(); };
    // No threads in the page.
    kind.decode_on_thread = false;
    return kind;
}

}  // namespace pf::web
