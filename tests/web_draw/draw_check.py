#!/usr/bin/python3
"""What a play frame asks of WebGL, counted in the page itself: the journey's engine at a phone's
844 x 390, device pixel ratio 3, in headless Chromium (?part=draw: the tutorial on autoplay,
straight from the start), with a counter put into the page before any of its scripts runs. The counter wraps every method
of the WebGL 2 context and tallies, per animation frame, the calls, the draws, and the buffer
uploads: bufferData (a store made anew, a re-allocation) apart from bufferSubData (written into a
store in place), each with its bytes.

The game itself tells the pixels a frame's draws shade (every triangle's window area, clipped,
overdraw counted; the frame is drawn straight into the canvas, so there is no copy to add).

Once the play has run a few seconds, its frames must make at most MAX_CALLS calls each, none may
allocate a buffer store (a steady frame writes its vertices into stores made before), and at the
buffer's cap of twice the CSS pixels a frame must shade at most MAX_SHADED pixels. The buffer may
stand lower when the software renderer here falls behind; the pixels scale with its area, so
what a frame shades is judged at the cap as its overdraw (pixels shaded over buffer pixels) times
the cap's pixels. The figures (a frame's calls, draws, bytes uploaded against the vertices the
renderer built, re-allocations, pixels shaded) are printed, and written to figures.json beside a
picture of the play.

Usage: draw_check.py <journey site folder> <picture folder>
"""
import json
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tools", "web"))
from cdp import Browser  # noqa: E402
from serve import serve_in_background, site_and_folder  # noqa: E402

PHONE = (844, 390)
RATIO = 3  # the phone's device pixel ratio; the buffer is capped at 2
CAP_PIXELS = (2 * PHONE[0]) * (2 * PHONE[1])
MAX_CALLS = 120
MAX_SHADED = 6e6
SETTLE_MS = 4000  # song time before the frames count: the play's first frames are not steady
FRAMES = 90  # play frames to count
VERTEX_BYTES = 52  # sizeof(pf::render::Vertex)

# Put into every document before its own scripts. A frame's tally closes when the next animation
# frame begins, tagged with what the game published in it (Module.tessoriaDraw).
COUNTER = r"""(() => {
  const proto = WebGL2RenderingContext.prototype;
  const DRAWS = new Set(["drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced", "drawRangeElements"]);
  const TEXTURES = new Set(["texImage2D", "texSubImage2D", "texImage3D", "texSubImage3D", "texStorage2D"]);
  const fresh = () => ({calls: 0, draws: 0, buffer_data: 0, buffer_data_bytes: 0, buffer_sub_data: 0,
                        buffer_sub_data_bytes: 0, texture_uploads: 0, by: {}});
  const c = window.tessoriaGlCount = {frames: [], current: fresh(), keep: 1200};
  // Bytes of a data argument: emscripten passes its heap with an offset and a length.
  const bytes = (data, offset, length) => {
    if (typeof data === "number") return data;
    if (!data) return 0;
    const unit = data.BYTES_PER_ELEMENT || 1;
    if (length) return length * unit;
    return data.byteLength - (offset || 0) * unit;
  };
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (!d || typeof d.value !== "function" || name === "constructor") continue;
    const f = d.value;
    proto[name] = function (...args) {
      const t = c.current;
      ++t.calls;
      t.by[name] = (t.by[name] || 0) + 1;
      if (DRAWS.has(name)) ++t.draws;
      else if (TEXTURES.has(name)) ++t.texture_uploads;
      else if (name === "bufferData") { ++t.buffer_data; t.buffer_data_bytes += bytes(args[1], args[3], args[4]); }
      else if (name === "bufferSubData") { ++t.buffer_sub_data; t.buffer_sub_data_bytes += bytes(args[2], args[3], args[4]); }
      return f.apply(this, args);
    };
  }
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((time) => {
    const t = c.current;
    if (t.calls > 0) {
      t.game = window.Module && Module.tessoriaDraw ? Object.assign({}, Module.tessoriaDraw) : null;
      const canvas = window.Module && Module.canvas;
      t.buffer = canvas ? [canvas.width, canvas.height] : null;
      c.frames.push(t);
      if (c.frames.length > c.keep) c.frames.splice(0, c.frames.length - c.keep);
      c.current = fresh();
    }
    return callback(time);
  });
})();"""


def median(values):
    return statistics.median(values) if values else float("nan")


def figures_of(frames):
    """The figures of the play frames counted. The game publishes a frame's number and the
    batches and vertices of the frame before it, so those come from the next frame's tag."""
    by_frame = {f["game"]["frame"]: f["game"] for f in frames if f.get("game")}
    vertex_bytes = []
    batches = []
    shaded = []
    overdraw = []
    for f in frames:
        after = by_frame.get(f["game"]["frame"] + 1)
        if after:
            vertex_bytes.append(after["vertices"] * VERTEX_BYTES)
            batches.append(after["batches"])
            if f.get("buffer") and after.get("shaded"):
                shaded.append(after["shaded"])
                overdraw.append(after["shaded"] / (f["buffer"][0] * f["buffer"][1]))
    uploaded = [f["buffer_data_bytes"] + f["buffer_sub_data_bytes"] for f in frames]
    names = {}
    for f in frames:
        for name, n in f["by"].items():
            names[name] = names.get(name, 0) + n
    return {
        "frames": len(frames),
        "calls_median": median([f["calls"] for f in frames]),
        "calls_max": max(f["calls"] for f in frames),
        "draws_median": median([f["draws"] for f in frames]),
        "batches_median": median(batches),
        "buffer_data_frames": sum(1 for f in frames if f["buffer_data"] > 0),
        "buffer_data_bytes_median": median([f["buffer_data_bytes"] for f in frames]),
        "buffer_sub_data_bytes_median": median([f["buffer_sub_data_bytes"] for f in frames]),
        "uploaded_bytes_median": median(uploaded),
        "vertex_bytes_median": median(vertex_bytes),
        "texture_upload_frames": sum(1 for f in frames if f["texture_uploads"] > 0),
        "buffer_median": [median([f["buffer"][0] for f in frames if f.get("buffer")]),
                          median([f["buffer"][1] for f in frames if f.get("buffer")])],
        "shaded_median": median(shaded),
        "overdraw_median": median(overdraw),
        "overdraw_max": max(overdraw) if overdraw else float("nan"),
        "shaded_at_cap_median": median(overdraw) * CAP_PIXELS,
        "shaded_at_cap_max": (max(overdraw) if overdraw else float("nan")) * CAP_PIXELS,
        "calls_by_name": {k: round(v / len(frames), 2) for k, v in sorted(names.items(), key=lambda kv: -kv[1])},
    }


def report(fig):
    print(f"play frames counted: {fig['frames']} at {PHONE[0]} x {PHONE[1]}, from {SETTLE_MS / 1000:.0f} s of song on")
    print(f"  WebGL calls a frame: {fig['calls_median']:.0f} (median), {fig['calls_max']} at most; "
          f"{fig['calls_median'] / max(fig['draws_median'], 1):.1f} a draw")
    print(f"  draws a frame: {fig['draws_median']:.0f}, for {fig['batches_median']:.0f} batches the renderer built "
          f"({fig['draws_median'] / max(fig['batches_median'], 1):.2f}x)")
    print(f"  bytes uploaded a frame: {fig['uploaded_bytes_median'] / 1024:.1f} KB for "
          f"{fig['vertex_bytes_median'] / 1024:.1f} KB of vertices ({fig['uploaded_bytes_median'] / max(fig['vertex_bytes_median'], 1):.2f}x): "
          f"bufferData {fig['buffer_data_bytes_median'] / 1024:.1f} KB, bufferSubData {fig['buffer_sub_data_bytes_median'] / 1024:.1f} KB")
    print(f"  frames that re-allocated a buffer (bufferData): {fig['buffer_data_frames']} of {fig['frames']}")
    w, h = fig["buffer_median"]
    print(f"  pixels shaded a frame: {fig['shaded_median'] / 1e6:.2f} Mpx in a {w:.0f} x {h:.0f} buffer, "
          f"{fig['overdraw_median']:.2f}x its pixels ({fig['overdraw_max']:.2f}x at most); at the cap of "
          f"{2 * PHONE[0]} x {2 * PHONE[1]}: {fig['shaded_at_cap_median'] / 1e6:.2f} Mpx "
          f"({fig['shaded_at_cap_max'] / 1e6:.2f} at most)")
    print("  calls a frame by name: " + ", ".join(f"{k} {v:g}" for k, v in fig["calls_by_name"].items()))


def measure(site, pictures):
    server = serve_in_background(site)
    browser = Browser(*PHONE)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=PHONE[0], height=PHONE[1], deviceScaleFactor=RATIO,
                     mobile=True)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=COUNTER)
        browser.call("Page.navigate", url=f"http://localhost:{server.server_address[1]}/?part=draw")

        def wait(expression, seconds, what):
            if not browser.wait_for(expression, seconds):
                raise RuntimeError(f"{what} within {seconds} s")

        wait("!!(window.tessoriaStart && tessoriaStart.engineAt)", 60, "the engine runs")
        if not browser.evaluate("!!window.tessoriaGlCount"):
            raise RuntimeError("the counter is not in the page")
        browser.click(PHONE[0] // 2, PHONE[1] // 2)  # the gesture that lets the game start
        wait(f"!!(Module.tessoriaDraw && Module.tessoriaDraw.playing && Module.tessoriaDraw.song_ms > {SETTLE_MS})",
             120, f"the play reaches {SETTLE_MS / 1000:.0f} s of its song")
        browser.evaluate("tessoriaGlCount.frames.length = 0")
        wait(f"tessoriaGlCount.frames.filter(f => f.game && f.game.playing).length >= {FRAMES + 1}", 120,
             f"{FRAMES} play frames")
        frames = json.loads(browser.evaluate("JSON.stringify(tessoriaGlCount.frames)"))
        browser.screenshot(os.path.join(pictures, "play.png"))
        errors = [line for line in browser.console if line.startswith(("[error]", "[exception]"))]
        with open(os.path.join(pictures, "console.txt"), "w") as f:
            f.write("\n".join(browser.console) + "\n")
    finally:
        browser.close()
        server.shutdown()
    # The last play frame's next tag is not yet there; the frames after the play do not count.
    play = [f for f in frames if f.get("game") and f["game"]["playing"]][:FRAMES]
    return play, errors


def main():
    site, pictures = site_and_folder(__doc__, "draw check", "make web-journey")
    try:
        frames, errors = measure(site, pictures)
    except RuntimeError as e:
        print("BAD", e)
        sys.exit(1)
    fig = figures_of(frames)
    report(fig)
    with open(os.path.join(pictures, "figures.json"), "w") as f:
        json.dump({"figures": fig, "frames": frames}, f, indent=1)
    problems = [f"the page said: {e}" for e in errors]
    if fig["frames"] < FRAMES:
        problems.append(f"only {fig['frames']} play frames counted")
    over = [f["calls"] for f in frames if f["calls"] > MAX_CALLS]
    if over:
        problems.append(f"{len(over)} play frames made more than {MAX_CALLS} WebGL calls (up to {max(over)})")
    if fig["buffer_data_frames"]:
        problems.append(f"{fig['buffer_data_frames']} steady play frames allocated a buffer store (bufferData)")
    if not fig["shaded_at_cap_max"] <= MAX_SHADED:
        problems.append(f"a play frame would shade {fig['shaded_at_cap_max'] / 1e6:.2f} Mpx at the buffer's cap, "
                        f"more than {MAX_SHADED / 1e6:.0f}")
    if not fig["draws_median"] > 0:
        problems.append("the play frames drew nothing")
    for p in problems:
        print("BAD", p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
