#!/usr/bin/python3
"""How long the page's frame callback takes, with the CPU as it is and throttled 4x (a mid-range
phone), in headless Chromium: the journey's engine at a phone's 844 x 390 (?part=draw, the
tutorial on autoplay from the start). Every animation frame callback is timed in the page, and
a frame's callbacks summed; from 4 s of song on, FRAMES frames at each rate. The figures are each
rate's median and p95 and their ratio (the spikes: a frame without them has a p95 within 1.5 x its
median), printed and written to figures.json in the given folder.

Then, at each rate, FRAMES more frames under a Chrome performance trace (kept apart from the
figures, which it would slow): how many of them a main-thread garbage collection landed in and
its time there, and the callbacks' time on the CPU against their time on the clock. A callback
whose clock time runs far past its CPU time waited for a core (another process, or the
throttle's pauses, which busy-wait and so count as CPU time); one whose CPU time itself spikes
did more work. The summary lines follow the figures, and stand in figures.json under "trace".

Last, the machine's own floor, measured the same way in the same run: a page of the same site
(so as finely timed: its licence text, cross-origin isolated as the game is) whose every
animation frame does a constant amount of plain arithmetic, as long as the game's median frame at
1x, without WebGL. Its p95 over its median is what the machine and the throttle give a frame that
never changes; the game's figure is judged against it.

Usage: frame_bench.py <journey site folder> <folder for the figures>
"""
import json
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from cdp import Browser  # noqa: E402
from serve import serve_in_background, site_and_folder  # noqa: E402

PHONE = (844, 390)
SETTLE_MS = 4000
FRAMES = 240
RATES = (1, 4)

# Put into the page before its scripts: each animation frame's callbacks, timed and summed.
TIMER = r"""(() => {
  const t = window.tessoriaFrameTimes = {frames: [], current: 0, at: -1};
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    if (time !== t.at) {
      if (t.at >= 0) t.frames.push(t.current);
      if (t.frames.length > 4000) t.frames.splice(0, 2000);
      t.current = 0;
      t.at = time;
    }
    const begun = performance.now();
    try { return callback(time); } finally { t.current += performance.now() - begun; }
  });
})();"""

# The trace's categories: the animation frame callbacks with their thread time, and V8's
# collections. Light enough to leave the frames as they are.
TRACE_CATEGORIES = ["devtools.timeline", "v8.gc", "disabled-by-default-v8.gc"]
# Callbacks of one animation frame run back to back: a gap below this is the same frame.
SAME_FRAME_GAP_US = 1000


def quantile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(q * (len(s) - 1) + 0.5))] if s else float("nan")


def traced_frames(browser, frames):
    """The trace events of the next `frames` animation frames."""
    def during():
        browser.evaluate("tessoriaFrameTimes.frames.length = 0; true")
        browser.wait_for(f"tessoriaFrameTimes.frames.length >= {frames} || !Module.tessoriaDraw.playing", 240)
    return browser.trace(TRACE_CATEGORIES, during)


def trace_summary(events):
    """The page's main thread in the trace: its frames' callbacks (clock and thread time, in ms),
    and the garbage collections on it that fell inside them."""
    names = {(e["pid"], e["tid"]): e["args"]["name"] for e in events
             if e.get("ph") == "M" and e.get("name") == "thread_name"}
    calls = {}
    for e in events:
        if e.get("ph") == "X" and e["name"] == "FireAnimationFrame" and names.get((e["pid"], e["tid"])) == "CrRendererMain":
            calls.setdefault((e["pid"], e["tid"]), []).append(e)
    if not calls:
        return None
    main = max(calls, key=lambda k: len(calls[k]))
    frames = []  # [start, end, clock us, thread us]
    for e in sorted(calls[main], key=lambda e: e["ts"]):
        if frames and e["ts"] - frames[-1][1] < SAME_FRAME_GAP_US:
            f = frames[-1]
            f[1] = e["ts"] + e["dur"]
            f[2] += e["dur"]
            f[3] += e.get("tdur", e["dur"])
        else:
            frames.append([e["ts"], e["ts"] + e["dur"], e["dur"], e.get("tdur", e["dur"])])
    gcs = sorted((e["ts"], e["ts"] + e["dur"], e["name"]) for e in events
                 if e.get("ph") == "X" and (e["pid"], e["tid"]) == main
                 and (e["name"] in ("MinorGC", "MajorGC") or e["name"].startswith("V8.GC")))
    in_frames, collections, gc_us, longest_us = 0, 0, 0.0, 0.0
    for start, end, _, _ in frames:
        spans = []  # the GC events' union inside the frame: they nest
        for a, b, name in gcs:
            a, b = max(a, start), min(b, end)
            if a >= b:
                continue
            collections += name in ("MinorGC", "MajorGC")
            if spans and a <= spans[-1][1]:
                spans[-1][1] = max(spans[-1][1], b)
            else:
                spans.append([a, b])
        here = sum(b - a for a, b in spans)
        if here > 0:
            in_frames += 1
            gc_us += here
            longest_us = max(longest_us, here)
    clock = [f[2] / 1000 for f in frames]
    cpu = [f[3] / 1000 for f in frames]
    waited = [max(0.0, c - t) for c, t in zip(clock, cpu)]
    n = len(frames)
    return {"frames": n, "gc_frames": in_frames, "gc_frames_per_100": round(100 * in_frames / n, 2),
            "collections": collections, "gc_ms": round(gc_us / 1000, 2), "longest_gc_ms": round(longest_us / 1000, 2),
            "clock_median_ms": round(statistics.median(clock), 2), "clock_p95_ms": round(quantile(clock, 0.95), 2),
            "cpu_median_ms": round(statistics.median(cpu), 2), "cpu_p95_ms": round(quantile(cpu, 0.95), 2),
            "waited_median_ms": round(statistics.median(waited), 2), "waited_p95_ms": round(quantile(waited, 0.95), 2)}


# The floor's page: the same timer, and each animation frame `n` rounds of a linear congruential
# step (no allocation, nothing the optimiser can drop).
FLOOR_PAGE = TIMER + r"""
(() => {
  window.floorWork = (n) => { let x = 1; for (let i = 0; i < n; ++i) x = (Math.imul(x, 1103515245) + 12345) | 0; return x; };
  window.floorRounds = 0;
  const step = () => { window.floorSink = floorWork(window.floorRounds); requestAnimationFrame(step); };
  requestAnimationFrame(step);
})();
true"""
# Rounds of the floor's step taking `ms` on this machine at 1x, measured on the page itself.
FLOOR_CALIBRATE = """(() => {
  floorWork(2e6);
  const t = performance.now(); floorWork(2e7); const per_ms = 2e7 / (performance.now() - t);
  return Math.round(per_ms * %f);
})()"""


def floor_figures(browser, port, work_ms):
    """The floor's page, FRAMES frames at each rate: median, p95 and their ratio."""
    browser.call("Emulation.setCPUThrottlingRate", rate=1)
    browser.call("Page.navigate", url=f"http://localhost:{port}/font-LICENSE.txt")
    browser.pump(1.0)
    if not browser.evaluate("self.crossOriginIsolated === true"):
        print("frame bench: the floor's page is not cross-origin isolated; its timer is coarser than the game's")
    browser.evaluate(FLOOR_PAGE)
    rounds = int(browser.evaluate(FLOOR_CALIBRATE % work_ms))
    browser.evaluate(f"floorRounds = {rounds}; true")
    floor = {"work_ms": round(work_ms, 2), "rounds": rounds}
    for rate in RATES:
        browser.call("Emulation.setCPUThrottlingRate", rate=rate)
        browser.pump(1.0)
        browser.evaluate("tessoriaFrameTimes.frames.length = 0; true")
        if not browser.wait_for(f"tessoriaFrameTimes.frames.length >= {FRAMES}", 120):
            return None
        times = json.loads(browser.evaluate(f"JSON.stringify(tessoriaFrameTimes.frames.slice(0, {FRAMES}))"))
        median, p95 = statistics.median(times), quantile(times, 0.95)
        floor[f"{rate}x"] = {"median_ms": round(median, 2), "p95_ms": round(p95, 2), "p95_over_median": round(p95 / median, 2)}
    browser.call("Emulation.setCPUThrottlingRate", rate=1)
    return floor


def main():
    site, out = site_and_folder(__doc__, "frame bench", "make web-journey")
    server = serve_in_background(site)
    browser = Browser(*PHONE, scale=1)
    results = {}
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=TIMER)
        browser.call("Page.navigate", url=f"http://localhost:{server.server_address[1]}/?part=draw")
        if not browser.wait_for("!!(window.tessoriaStart && tessoriaStart.engineAt)", 60):
            sys.exit("frame bench: the engine did not run")
        browser.click(PHONE[0] // 2, PHONE[1] // 2)
        if not browser.wait_for(f"!!(Module.tessoriaDraw && Module.tessoriaDraw.playing && "
                                f"Module.tessoriaDraw.song_ms > {SETTLE_MS})", 120):
            sys.exit("frame bench: the play did not start")
        for rate in RATES:
            browser.call("Emulation.setCPUThrottlingRate", rate=rate)
            browser.pump(1.0)
            browser.evaluate("tessoriaFrameTimes.frames.length = 0; true")
            if not browser.wait_for(f"tessoriaFrameTimes.frames.length >= {FRAMES} || !Module.tessoriaDraw.playing", 240):
                sys.exit(f"frame bench: {FRAMES} frames did not come at {rate}x")
            times = json.loads(browser.evaluate(f"JSON.stringify(tessoriaFrameTimes.frames.slice(0, {FRAMES}))"))
            playing = browser.evaluate("Module.tessoriaDraw.playing")
            median, p95 = statistics.median(times), quantile(times, 0.95)
            results[f"{rate}x"] = {"times_ms": [round(t, 2) for t in times], "frames": len(times), "median_ms": round(median, 2), "p95_ms": round(p95, 2),
                                   "max_ms": round(max(times), 2), "p95_over_median": round(p95 / median, 2),
                                   "still_playing": bool(playing)}
            summary = trace_summary(traced_frames(browser, FRAMES))
            if summary:
                results[f"{rate}x"]["trace"] = summary
        browser.call("Emulation.setCPUThrottlingRate", rate=1)
        floor = floor_figures(browser, server.server_address[1], results["1x"]["median_ms"])
        if floor:
            results["floor"] = floor
    finally:
        browser.close()
        server.shutdown()
    floor = results.pop("floor", None)
    for rate, r in results.items():
        print(f"frame callback at {rate}: median {r['median_ms']:.2f} ms, p95 {r['p95_ms']:.2f} ms "
              f"(p95 {r['p95_over_median']:.2f}x the median, target 1.5x), at most {r['max_ms']:.1f} ms over {r['frames']} frames")
    for rate, r in results.items():
        t = r.get("trace")
        if not t:
            continue
        print(f"trace at {rate}: a main-thread GC in {t['gc_frames']} of {t['frames']} frames ({t['gc_frames_per_100']:.1f} per 100, "
              f"{t['collections']} collections), {t['gc_ms']:.2f} ms in all, at most {t['longest_gc_ms']:.2f} ms in one; "
              f"the callbacks' CPU time median {t['cpu_median_ms']:.2f} ms, p95 {t['cpu_p95_ms']:.2f} ms, "
              f"clock time median {t['clock_median_ms']:.2f} ms, p95 {t['clock_p95_ms']:.2f} ms, "
              f"off the CPU p95 {t['waited_p95_ms']:.2f} ms")
    if floor:
        for rate in RATES:
            f, g = floor[f"{rate}x"], results[f"{rate}x"]
            print(f"the machine's floor at {rate}x (a page of {floor['work_ms']:.2f} ms of constant work a frame, no WebGL): "
                  f"median {f['median_ms']:.2f} ms, p95 {f['p95_ms']:.2f} ms (p95 {f['p95_over_median']:.2f}x the median); "
                  f"the game's ratio {g['p95_over_median'] / f['p95_over_median']:.2f}x the floor's")
        results["floor"] = floor
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
