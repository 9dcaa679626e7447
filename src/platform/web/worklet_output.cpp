#include "platform/web/worklet_output.h"

#include <emscripten.h>

#include "platform/audio/mixer.h"
#include "platform/system.h"

namespace pf::web {

namespace {

using audio::OutputRing;

// Makes the context and the worklet node over the ring (the ring's slots and frames in the
// engine's shared memory). The processor copies the ring's frames into each request of the
// browser's audio thread, resampling where the context does not run at the ring's rate; it never
// allocates nor waits. A request it cannot fill is counted where it happens (kMissing), once it
// has begun, so the page's figures count what the output really lacked. Its clock: the output
// frame of its last read and the ring frame played there.
// A page whose context is remade (make) keeps the ring: the new node goes on where the old one
// stopped.
EM_JS(int, web_worklet_start, (int slots, int frames, int capacity, int rate), {
    if (typeof AudioWorkletNode === "undefined" || typeof SharedArrayBuffer === "undefined" ||
        !(HEAP32.buffer instanceof SharedArrayBuffer)) return 0;
    var S = {write: 0, read: 1, missing: 2, quanta: 3, atFrame: 4, atRead: 5, started: 6, lead: 8, short: 9, shortAt: 10};
    var processor = "(" + function(S) {
        class TessoriaOutput extends AudioWorkletProcessor {
            constructor(options) {
                super();
                var o = options.processorOptions;
                this.s = new Int32Array(o.memory, o.slots, 16);
                this.f = new Float32Array(o.memory, o.frames, o.capacity * 2);
                this.mask = o.capacity - 1;
                this.step = o.rate / sampleRate;  // ring frames an output frame
                this.pos = 0;                     // the resampler's fraction of a ring frame
            }
            process(inputs, outputs) {
                var s = this.s, f = this.f, mask = this.mask, out = outputs[0], L = out[0];
                var R = out.length > 1 ? out[1] : null, n = L.length, i = 0, taken = 0;
                Atomics.add(s, S.quanta, 1);
                var read = Atomics.load(s, S.read), avail = (Atomics.load(s, S.write) - read) | 0;
                if (this.step === 1) {
                    taken = Math.min(n, avail);
                    for (; i < taken; ++i) {
                        var j = ((read + i) & mask) * 2;
                        L[i] = f[j];
                        if (R) R[i] = f[j + 1];
                    }
                } else {
                    var p = this.pos;
                    for (; i < n; ++i) {
                        var k = Math.floor(p);
                        if (k + 1 >= avail) break;
                        var a = ((read + k) & mask) * 2, b = ((read + k + 1) & mask) * 2, t = p - k;
                        L[i] = f[a] + (f[b] - f[a]) * t;
                        if (R) R[i] = f[a + 1] + (f[b + 1] - f[a + 1]) * t;
                        p += this.step;
                    }
                    taken = Math.floor(p);
                    this.pos = p - taken;
                }
                for (var z = i; z < n; ++z) {
                    L[z] = 0;
                    if (R) R[z] = 0;
                }
                if (i > 0) {
                    Atomics.store(s, S.atFrame, currentFrame | 0);
                    Atomics.store(s, S.atRead, read);
                    Atomics.store(s, S.read, (read + taken) | 0);
                    Atomics.store(s, S.started, 1);
                }
                if (i < n && Atomics.load(s, S.started)) {
                    Atomics.add(s, S.missing, n - i);
                    var k = Atomics.add(s, S.short, 1);
                    Atomics.store(s, S.shortAt + k % 6, Atomics.load(s, S.quanta));
                }
                return true;
            }
        }
        registerProcessor("tessoria-output", TessoriaOutput);
    } + ")(" + JSON.stringify(S) + ");";
    var url = URL.createObjectURL(new Blob([processor], {type: "text/javascript"}));
    var o = Module.tessoriaOutput = {
        ctx: null, node: null, S: S, rate: rate, remakes: 0, made: 0, suspensions: 0,
        slots: new Int32Array(HEAP32.buffer, slots, 16),
        latency: function() {
            var c = o.ctx, l = c ? c.outputLatency : 0;
            if (!(l > 0)) l = c ? c.baseLatency : 0;
            return l > 0 && l < 1 ? l : 0;
        },
    };
    o.make = function() {
        if (o.ctx) o.ctx.close().catch(function() {});
        var ctx;
        try {
            ctx = new AudioContext({latencyHint: "interactive", sampleRate: rate});
        } catch (e) {
            ctx = new AudioContext({latencyHint: "interactive"});  // a browser that keeps its own rate
        }
        o.ctx = ctx;
        o.node = null;
        o.still = {time: -1, since: performance.now()};
        o.made = performance.now();
        ctx.onstatechange = function() {
            if (ctx !== o.ctx || ctx.state === "running") return;
            o.interrupted = true;
            ++o.suspensions;
        };
        ctx.audioWorklet.addModule(url).then(function() {
            if (ctx !== o.ctx) return;
            o.node = new AudioWorkletNode(ctx, "tessoria-output", {
                numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
                processorOptions: {memory: HEAP32.buffer, slots: slots, frames: frames, capacity: capacity, rate: rate},
            });
            o.node.connect(ctx.destination);
        }).catch(function(e) { console.warn("tessoria: the sound's worklet did not start: " + e); });
    };
    o.make();
    var f = Module.tessoriaAudio = {path: "worklet", rate: rate};
    ["buffer_ms", "missing_frames", "lost_buffers", "short_at_s", "quanta", "remakes", "context_rate", "output_latency_ms"].forEach(function(name) {
        Object.defineProperty(f, name, {enumerable: true, get: function() {
            var s = o.slots;
            switch (name) {
                case "buffer_ms": return Atomics.load(s, S.lead) / rate * 1000;
                case "missing_frames": return Atomics.load(s, S.missing);
                case "lost_buffers": return Math.ceil(Atomics.load(s, S.missing) / 128);  // requests of 128 frames
                case "quanta": return Atomics.load(s, S.quanta);
                case "short_at_s": {  // the output's time of the last six short requests
                    var all = [], n = Atomics.load(s, S.short);
                    for (var k = Math.max(0, n - 6); k < n; ++k) all.push(Math.round(Atomics.load(s, S.shortAt + k % 6) * 128 / (o.ctx ? o.ctx.sampleRate : rate) * 100) / 100);
                    return all;
                }
                case "remakes": return o.remakes;
                case "context_rate": return o.ctx ? o.ctx.sampleRate : 0;
                case "output_latency_ms": return o.latency() * 1000;
            }
        }});
    });
    return 1;
});

EM_JS(void, web_worklet_stop, (), {
    var o = Module.tessoriaOutput;
    if (!o) return;
    // The figures as they stood, for a look after the game has quit (the ring goes with it).
    if (Module.tessoriaAudio && Module.tessoriaAudio.path === "worklet") Module.tessoriaAudio = JSON.parse(JSON.stringify(Module.tessoriaAudio));
    if (o.ctx) o.ctx.close().catch(function() {});
    o.ctx = o.node = null;
});

// Frames the heard frame lies behind the writer's count `written`: from the worklet's last read
// (the ring frame it played at its output frame) and the context's output time stamp (the output
// frame heard at a moment of the page's clock), so between reads too.
EM_JS(double, web_heard_behind, (int written), {
    var o = Module.tessoriaOutput, c = o && o.ctx;
    if (!c) return 0;
    var s = o.slots, S = o.S, rate = c.sampleRate;
    if (!Atomics.load(s, S.started)) return ((written - Atomics.load(s, S.read)) | 0) + o.latency() * o.rate;
    var ts = c.getOutputTimestamp ? c.getOutputTimestamp() : null, heard;
    if (ts && ts.contextTime > 0 && ts.performanceTime > 0) {
        heard = (ts.contextTime + (performance.now() - ts.performanceTime) / 1000) * rate;
    } else {
        heard = (c.currentTime - o.latency()) * rate;
    }
    // Output frames from the last read to the heard one, the 32-bit count unwrapped near it.
    var d = heard - Atomics.load(s, S.atFrame);
    d -= 4294967296 * Math.round(d / 4294967296);
    return ((written - Atomics.load(s, S.atRead)) | 0) - d * (o.rate / rate);
});

EM_JS(double, web_worklet_latency, (), {
    var o = Module.tessoriaOutput;
    return o ? o.latency() : 0;
});

EM_JS(int, web_worklet_watch, (), {
    var o = Module.tessoriaOutput, c = o && o.ctx;
    if (!c) return 0;
    var now = performance.now(), was = o.interrupted;
    o.interrupted = false;
    if (c.state === "running" && document.visibilityState === "visible") {
        if (c.currentTime !== o.still.time) {
            o.still.time = c.currentTime;
            o.still.since = now;
        } else if (now - o.still.since > 250 && now - o.made > 1000) {
            console.log("tessoria: the sound's clock stood still while its context said it ran; made anew");
            ++o.remakes;
            o.make();
            was = true;
        }
    } else {
        o.still.since = now;
    }
    return was ? 1 : 0;
});

class WorkletHost final : public audio::RingHost {
public:
    bool start(OutputRing& ring) override {
        if (!web_worklet_start(int(reinterpret_cast<uintptr_t>(ring.slots.get())),
                               int(reinterpret_cast<uintptr_t>(ring.frames.get())), ring.capacity, audio::kMixRate))
            return false;
        log("audio: an audio worklet reads the mixer's own thread; " + std::to_string(audio::kMixRate) + " Hz");
        return true;
    }
    void stop() override { web_worklet_stop(); }
    double heard_behind(uint32_t written) override { return web_heard_behind(int(written)); }
    double output_latency() override { return web_worklet_latency(); }
};

}  // namespace

audio::RingHost& worklet_output() {
    static WorkletHost host;
    return host;
}

bool worklet_output_interrupted() { return web_worklet_watch() != 0; }

}  // namespace pf::web
