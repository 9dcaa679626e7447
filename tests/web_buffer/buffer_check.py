#!/usr/bin/python3
"""The canvas's drawing buffer in headless Chromium, on the plain site at a phone's 844 x 390:

  ratio    at device pixel ratios 1, 2 and 3 the buffer is the page's CSS pixels times the ratio,
           never more than twice them in each direction
  lowered  at ratio 3, the game's frames slowed on purpose (the page's thread held 45 ms in
           each animation frame): the buffer steps down to 1.5 and then 1 times the CSS pixels,
           and the game goes on drawing at that size; let go, the figures say whether it stepped
           up again (told, not judged: a software-drawn page may not keep up at any size)

Usage: buffer_check.py <site folder> <picture folder>
"""
import json
import math
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tools", "web"))
from cdp import Browser  # noqa: E402
from serve import serve_in_background, site_and_folder  # noqa: E402

SIZE = (844, 390)
FIGURES = "JSON.stringify(Object.assign({}, Module.tessoriaDrawing || {}, {css: [innerWidth, innerHeight]}))"
# Holds the page's thread in every animation frame until told to stop.
SLOW = """(() => {
  window.slowFrames = true;
  const step = () => { const t = performance.now(); while (performance.now() - t < 45) {} if (window.slowFrames) requestAnimationFrame(step); };
  requestAnimationFrame(step);
  return true;
})()"""


def figures(b):
    return json.loads(b.evaluate(FIGURES) or "{}")


def expected(css, ratio):
    return [math.floor(css[0] * ratio), math.floor(css[1] * ratio)]


def ratio_case(b, port, dpr, problems):
    """The page opened as a phone of ratio `dpr`, until the engine runs (no frame of the game yet)."""
    b.call("Emulation.setDeviceMetricsOverride", width=SIZE[0], height=SIZE[1], deviceScaleFactor=dpr, mobile=True)
    b.call("Page.navigate", url=f"http://localhost:{port}/")
    if not b.wait_for("!!(window.tessoriaStart && tessoriaStart.engineAt) && !!Module.tessoriaDrawing", 90):
        raise RuntimeError(f"ratio {dpr}: the engine did not start")
    f = figures(b)
    want = min(dpr, 2)
    print(f"ratio {dpr}: {json.dumps(f)}", flush=True)
    if f.get("device_ratio") != dpr:
        problems.append(f"ratio {dpr}: the page gives a device ratio of {f.get('device_ratio')}")
    if f.get("ratio") != want or f.get("buffer") != expected(f["css"], want):
        problems.append(f"ratio {dpr}: the buffer is {f.get('buffer')} at ratio {f.get('ratio')}, "
                        f"not {expected(f['css'], want)} ({want} x the CSS pixels)")


def lowered_case(b, pictures, problems):
    b.click(SIZE[0] / 2, SIZE[1] / 2)  # the first touch starts the game
    if not b.wait_for("!!(Module.tessoriaUnlock && Module.tessoriaUnlock.done)", 20):
        return problems.append("lowered: the game did not start on the first touch")
    b.evaluate(SLOW)
    for step in (1.5, 1):
        if not b.wait_for(f"Module.tessoriaDrawing.ratio <= {step}", 20):
            return problems.append(f"lowered: with its frames slowed the ratio stands at {figures(b).get('ratio')}, "
                                   f"not down to {step}")
        b.pump(1.0)  # SDL sizes the canvas on the resize it is sent
        f = figures(b)
        print(f"lowered: {json.dumps(f)}", flush=True)
        if f["buffer"] != expected(f["css"], f["ratio"]):
            problems.append(f"lowered: at ratio {f['ratio']} the buffer is {f['buffer']}, not {expected(f['css'], f['ratio'])}")
    b.screenshot(os.path.join(pictures, "lowered.png"))
    b.evaluate("window.slowFrames = false; true")
    end = time.time() + 25
    while time.time() < end and figures(b).get("ratio", 0) < 1.5:
        b.pump(1.0)
    print(f"let go: after {25 - max(0, end - time.time()):.0f} s {json.dumps(figures(b))}", flush=True)


def main():
    site, pictures = site_and_folder(__doc__, "buffer check", "make web")
    server = serve_in_background(site)
    problems = []
    b = Browser(*SIZE)
    try:
        for dpr in (1, 2, 3):
            ratio_case(b, server.server_address[1], dpr, problems)
        lowered_case(b, pictures, problems)
        errors = [line for line in b.console if line.startswith(("[error]", "[exception]"))]
        problems.extend(f"console: {e}" for e in errors)
    except Exception as e:  # noqa: BLE001 - told as the check's failure
        problems.append(str(e))
    finally:
        b.close()
        server.shutdown()
    for p in problems:
        print("BAD", p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
