#!/usr/bin/python3
"""How long the page's frame callback takes, with the CPU as it is and throttled 4x (a mid-range
phone), in headless Chromium: the journey's engine at a phone's 844 x 390 (?part=draw, the
tutorial on autoplay from the start). Every animation frame callback is timed in the page, and
a frame's callbacks summed; from 4 s of song on, FRAMES frames at each rate. The figures are each
rate's median and p95 and their ratio (the spikes: a frame without them has a p95 within 1.5 x its
median), printed and written to figures.json in the given folder.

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


def quantile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(q * (len(s) - 1) + 0.5))] if s else float("nan")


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
        browser.call("Emulation.setCPUThrottlingRate", rate=1)
    finally:
        browser.close()
        server.shutdown()
    for rate, r in results.items():
        print(f"frame callback at {rate}: median {r['median_ms']:.2f} ms, p95 {r['p95_ms']:.2f} ms "
              f"(p95 {r['p95_over_median']:.2f}x the median, target 1.5x), at most {r['max_ms']:.1f} ms over {r['frames']} frames")
    with open(os.path.join(out, "figures.json"), "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    main()
