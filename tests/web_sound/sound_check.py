#!/usr/bin/python3
"""The browser's sound, measured on the output itself, for both of the page's paths side by side:

  worklet   the page cross-origin isolated: the engine with threads, its mixer on a thread of its
            own and an AudioWorklet reading the mix
  fallback  the same site asked for its plain engine (?engine=plain), as a page that may not share
            memory runs it: SDL's script processor, mixed on the page's thread

Each path plays the tutorial's music twice in the journey's engine (?part=sound), read each
animation frame through the game's own audible position (the position the song clock follows):
  whole     the whole music: that position against what the output plays at that moment
  blocked   20 s with the page's thread blocked 150 ms every second
  slow      20 s with the page's thread held 150 ms in every frame, so that it draws about six
            frames a second, as a phone drawing in software does: the music must keep its speed
  recover   (the worklet) its context suspended as the system would (a call): the play is told,
            and a touch makes it run again; then its clock made to stand still while the context
            says it runs: the page makes a new context, and the music goes on in it
A node after the game's output records what it really plays: where the music begins (placing the
music on the output's own clock), and every run of exact digital silence of a request or more
while the music plays (a gap). The output's time stamp (getOutputTimestamp) places what is heard
on the page's clock.

The worklet path must play without a gap, blocked or not, count in its own figures exactly what
the output lacked, and keep its position within 2 ms of what is heard (p99). On a machine with
more work than cores a gap is the machine's (no phone runs the game at a load like that): it is
told and excused. The fallback's figures are told beside, not judged, but for where its position
stands on the whole music (its median within 20 ms of what is heard): the rest is what the
worklet mends.

Usage: sound_check.py <journey site folder> <picture folder>
"""
import json
import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(SOURCE, "tools", "web"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "web_journey"))
from cdp import Browser  # noqa: E402
from drive import LoadWatch  # noqa: E402
from serve import serve_in_background, site_and_folder  # noqa: E402

LEVEL = 0.001  # where the music begins: the first sample louder than this
BLOCKED_S = 20

# A node after the game's output: it passes nothing on and tells where the music began and every
# gap after, in frames of the context.
TAP = r"""
registerProcessor("tessoria-tap", class extends AudioWorkletProcessor {
  constructor() {
    super();
    this.armed = false; this.onset = -1; this.until = Infinity; this.zeros = 0; this.level = %LEVEL%;
    this.port.onmessage = (e) => {
      if (e.data.arm) { this.armed = true; this.onset = -1; this.zeros = 0; this.until = Infinity; }
      if (e.data.until) this.until = e.data.until;
      if (e.data.disarm) this.armed = false;
    };
  }
  process(inputs) {
    const input = inputs[0];
    if (!this.armed || !input || input.length === 0) return true;
    const L = input[0], R = input.length > 1 ? input[1] : input[0];
    for (let k = 0; k < L.length; ++k) {
      const f = currentFrame + k;
      if (this.onset < 0) {
        if (Math.abs(L[k]) > this.level || Math.abs(R[k]) > this.level) {
          this.onset = f;
          this.port.postMessage({onset: f});
        }
      } else if (f < this.until) {
        if (L[k] === 0 && R[k] === 0) {
          ++this.zeros;
        } else {
          if (this.zeros >= 128) this.port.postMessage({gap: this.zeros, at: f});
          this.zeros = 0;
        }
      }
    }
    return true;
  }
});
""".replace("%LEVEL%", repr(LEVEL))

INSTALL = """(() => {
  const ctx = Module.tessoriaContext();
  const out = (Module.tessoriaOutput && Module.tessoriaOutput.node) ||
              (Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode);
  if (!ctx || !out) return false;
  window.soundTap = {onset: -1, gaps: [], ready: false};
  ctx.audioWorklet.addModule(URL.createObjectURL(new Blob([%s], {type: "text/javascript"}))).then(() => {
    const tap = new AudioWorkletNode(ctx, "tessoria-tap", {numberOfInputs: 1, numberOfOutputs: 1, outputChannelCount: [2]});
    const mute = ctx.createGain();
    mute.gain.value = 0;
    out.connect(tap); tap.connect(mute); mute.connect(ctx.destination);
    tap.port.onmessage = (e) => {
      if ("onset" in e.data) soundTap.onset = e.data.onset;
      if ("gap" in e.data) soundTap.gaps.push(e.data);
    };
    soundTap.node = tap;
    soundTap.ready = true;
  });
  return true;
})()""" % json.dumps(TAP)

# Plays the music and samples [page clock ms, the game's position s, the output frame heard then]
# each animation frame; meanwhile the page's thread is held 150 ms every second ("second") or in
# every frame, so that the page draws about six frames a second ("frame").
PLAY = """((hold) => {
  const ctx = Module.tessoriaContext();
  const figures = Module.tessoriaAudio || {};
  const run = window.soundRun = {samples: [], stop: false, h: 0,
                                 lost_before: figures.lost_buffers || 0, missing_before: figures.missing_frames || 0};
  soundTap.gaps = [];
  soundTap.onset = -1;
  soundTap.node.port.postMessage({arm: true});
  run.h = Module._sound_check_play();
  const busy = () => { const t = performance.now(); while (performance.now() - t < 150) {} };
  if (hold === "second") run.block = setInterval(busy, 1000);
  const step = () => {
    const p = performance.now(), pos = Module._sound_check_position(run.h), ts = ctx.getOutputTimestamp();
    if (ts.contextTime > 0) run.samples.push([p, pos, (ts.contextTime + (p - ts.performanceTime) / 1000) * ctx.sampleRate]);
    if (hold === "frame") busy();
    if (!run.stop) requestAnimationFrame(step);
  };
  requestAnimationFrame(step);
  return run.h;
})(%r)"""

STOP = """(() => {
  const run = window.soundRun, figures = Module.tessoriaAudio || {};
  run.stop = true;
  if (run.block) clearInterval(run.block);
  // The music stops with the run: the next run's onset must be its own music's.
  Module._sound_check_stop(run.h);
  soundTap.node.port.postMessage({disarm: true});
  return JSON.stringify({samples: run.samples, onset: soundTap.onset, gaps: soundTap.gaps,
                         rate: Module.tessoriaContext().sampleRate,
                         lost: (figures.lost_buffers || 0) - run.lost_before,
                         missing: figures.missing_frames === undefined ? null : figures.missing_frames - run.missing_before,
                         figures: figures});
})()"""


def percentile(values, q):
    if not values:
        return float("nan")
    s = sorted(values)
    return s[min(len(s) - 1, int(q * (len(s) - 1) + 0.5))]


class Page:
    def __init__(self, port, path, pictures):
        self.path, self.pictures = path, pictures
        self.browser = Browser(844, 390, scale=1)
        query = "?part=sound" + ("&engine=plain" if path == "fallback" else "")
        self.browser.call("Page.navigate", url=f"http://localhost:{port}/{query}")

    def js(self, expression):
        return self.browser.evaluate(expression)

    def wait(self, expression, seconds, what):
        if not self.browser.wait_for(expression, seconds):
            raise RuntimeError(f"{self.path}: {what} within {seconds} s")

    def ready(self):
        self.wait("!!(window.tessoriaStart && tessoriaStart.engineAt)", 60, "the engine runs")
        self.browser.click(422, 195)  # the gesture that lets the sound start
        self.wait("!!(Module.tessoriaUnlock && Module.tessoriaUnlock.done)", 20, "the sound starts")
        self.wait("tessoriaStart.packs.screens && tessoriaStart.packs.screens.state === 'ready'", 60,
                  "the screens' pack (the tutorial's music) comes")
        if not self.js(INSTALL):
            raise RuntimeError(f"{self.path}: no output node to listen to")
        self.wait("soundTap.ready", 10, "the listening node starts")
        self.onset_s = self.js("Module._sound_check_onset(%r)" % LEVEL)
        self.length_s = None

    def run(self, name, hold):
        load = LoadWatch()
        # What the output still holds of the last run's music plays out before the tap listens.
        self.browser.pump(0.3)
        if not self.js(PLAY % hold):
            raise RuntimeError(f"{self.path}: the music does not play")
        length = self.js("Module._sound_check_length()")
        self.wait("soundTap.onset >= 0", 10, "the music is heard")
        onset = self.js("soundTap.onset")
        rate = self.js("Module.tessoriaContext().sampleRate")
        seconds = BLOCKED_S if hold != "none" else length - self.onset_s - 0.5
        # Gaps count while the music plays, up to half a second before it ends.
        self.js("soundTap.node.port.postMessage({until: %d})" % (onset + int(seconds * rate)))
        end = time.time() + seconds + 1
        while time.time() < end:
            self.browser.pump(min(1.0, max(0.05, end - time.time())))
        self.browser.screenshot(os.path.join(self.pictures, f"{self.path}-{name}.png"))
        got = json.loads(self.js(STOP))
        most = load.stop()
        errors = []
        # A gap delays every later frame of the music on the output's clock by its length.
        gaps = [(g["at"] - g["gap"], g["at"]) for g in got["gaps"]]
        for _, pos, heard in got["samples"]:
            if any(begin <= heard < end for begin, end in gaps):
                continue
            delay = sum(end - begin for begin, end in gaps if end <= heard)
            heard_s = self.onset_s + (heard - onset - delay) / rate
            if self.onset_s + 0.2 < pos < self.onset_s + seconds and heard_s > self.onset_s + 0.2:
                errors.append((pos - heard_s) * 1000)
        absolute = [abs(e) for e in errors]
        # The music's speed on the page's clock: how far the position moved in the time it took.
        inside = [(p, pos) for p, pos, _ in got["samples"] if self.onset_s + 0.2 < pos < self.onset_s + seconds]
        speed = ((inside[-1][1] - inside[0][1]) / ((inside[-1][0] - inside[0][0]) / 1000)
                 if len(inside) > 1 and inside[-1][0] > inside[0][0] else float("nan"))
        fps = (len(got["samples"]) - 1) / ((got["samples"][-1][0] - got["samples"][0][0]) / 1000) \
            if len(got["samples"]) > 1 else 0.0
        gap_frames = sum(g["gap"] for g in got["gaps"])
        return {"path": self.path, "run": name, "samples": len(errors), "median_ms": percentile(errors, 0.5),
                "p99_ms": percentile(absolute, 0.99), "gaps": len(got["gaps"]), "gap_ms": gap_frames / rate * 1000,
                "gap_frames": gap_frames, "page_lost_buffers": got["lost"], "page_missing_frames": got["missing"],
                "buffer_ms": got["figures"].get("buffer_ms"), "output_latency_ms": got["figures"].get("output_latency_ms"),
                "figure_path": got["figures"].get("path", "script-processor"), "load": most, "seconds": seconds,
                "speed": speed, "fps": fps}

    def recover(self):
        """The worklet's context suspended, then stalled: each time the music must go on."""
        out = {"path": self.path, "run": "recover", "problems": []}
        h = self.js("Module._sound_check_play()")

        def moves(what):
            before = self.js("Module._sound_check_position(%d)" % h)
            self.browser.pump(1.0)
            after = self.js("Module._sound_check_position(%d)" % h)
            if not after > before + 0.5:
                out["problems"].append(f"{what}: the music stands at {before:.3f} s, then {after:.3f} s")

        self.browser.pump(1.0)
        moves("before")
        self.js("Module.tessoriaContext().suspend(); true")
        # The output takes it as an interruption, which the next frame hands the game.
        if not self.browser.wait_for("Module.tessoriaOutput.suspensions === 1", 5):
            out["problems"].append("a suspended context was not taken as an interruption")
        self.browser.pump(0.5)
        self.browser.click(422, 195)  # the player's next touch
        if not self.browser.wait_for("Module.tessoriaContext().state === 'running'", 5):
            out["problems"].append("a touch did not make the suspended context run again")
        moves("after the touch")
        # The clock stands still while the context says it runs.
        self.js("(() => { const c = Module.tessoriaContext(), t = c.currentTime; "
                "Object.defineProperty(c, 'currentTime', {get: () => t}); return true; })()")
        if not self.browser.wait_for("Module.tessoriaAudio.remakes === 1", 5):
            out["problems"].append("a context whose clock stood still was not made again")
        if not self.browser.wait_for("Module.tessoriaContext().state === 'running'", 5):
            out["problems"].append("the new context does not run")
        moves("in the new context")
        self.js("Module._sound_check_stop(%d)" % h)
        return out

    def close(self):
        with open(os.path.join(self.pictures, f"{self.path}-console.txt"), "w") as f:
            f.write("\n".join(self.browser.console) + "\n")
        self.browser.close()


def measure(port, path, pictures, results, problems):
    page = None
    try:
        page = Page(port, path, pictures)
        page.ready()
        results.append(page.run("whole", "none"))
        results.append(page.run("blocked", "second"))
        results.append(page.run("slow", "frame"))
        if path == "worklet":
            got = page.recover()
            problems.extend(f"worklet, recover: {p}" for p in got["problems"])
            if not got["problems"]:
                print("worklet, recover: a suspended context told the play and ran again on a touch; "
                      "one whose clock stood still was made again; the music went on each time")
    except Exception as e:  # noqa: BLE001 - told as the path's failure
        problems.append(f"{path}: {e}")
    finally:
        if page:
            page.close()


def main():
    site, pictures = site_and_folder(__doc__, "sound check", "make web-journey")
    server = serve_in_background(site)
    port = server.server_address[1]
    results, problems = [], []
    # Side by side, so both paths meet the same machine.
    threads = [threading.Thread(target=measure, args=(port, path, pictures, results, problems))
               for path in ("worklet", "fallback")]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    server.shutdown()

    order = ("whole", "blocked", "slow")
    results.sort(key=lambda r: (r["path"] != "worklet", order.index(r["run"])))
    print(f"{'path':9} {'run':8} {'buffer':>7} {'out lat':>7} {'median':>7} {'p99':>6} {'gaps':>5} {'gap ms':>7} "
          f"{'page lost':>9} {'speed':>6} {'fps':>5} {'load':>5}")
    for r in results:
        print(f"{r['path']:9} {r['run']:8} {r['buffer_ms'] or 0:6.1f}ms {r['output_latency_ms'] or 0:5.1f}ms "
              f"{r['median_ms']:6.2f}ms {r['p99_ms']:5.2f}ms {r['gaps']:5d} {r['gap_ms']:6.0f}ms "
              f"{r['page_lost_buffers']:9d} {r['speed']:6.3f} {r['fps']:5.1f} {r['load']:5.1f}  "
              f"({r['samples']} samples over {r['seconds']:.0f} s)")
    # The worklet's figures as ratios to the fallback's of the same run: the baseline measured beside.
    base = {r["run"]: r for r in results if r["path"] == "fallback"}
    for r in (r for r in results if r["path"] == "worklet" and r["run"] in base):
        b = base[r["run"]]
        ratio = r["p99_ms"] / b["p99_ms"] if b["p99_ms"] > 0 else float("nan")
        print(f"worklet / fallback, {r['run']}: position p99 {ratio:.3f}×, buffer "
              f"{(r['buffer_ms'] or 0) / (b['buffer_ms'] or 1):.2f}×, gaps {r['gaps']} against {b['gaps']}")
    with open(os.path.join(pictures, "figures.json"), "w") as f:
        json.dump(results, f, indent=1)

    for r in (r for r in results if r["path"] == "worklet"):
        where = f"worklet, {r['run']}"
        if r["figure_path"] != "worklet":
            problems.append(f"{where}: the page plays through {r['figure_path']}, not the worklet")
            continue
        # What the page counts is what the output lacked: a gap of n frames is n missing frames,
        # give or take the request in which it began and ended.
        if abs(r["page_missing_frames"] - r["gap_frames"]) > 256 * max(1, r["gaps"]):
            problems.append(f"{where}: the page counts {r['page_missing_frames']} missing frames, the output "
                            f"{r['gap_frames']} in {r['gaps']} gaps")
        lost = r["gaps"] > 0 or r["page_missing_frames"] > 0
        if lost and r["load"] > 1:
            print(f"{where}: {r['gaps']} gaps ({r['gap_ms']:.0f} ms) at a load of {r['load']:.1f} a core: excused")
        elif lost:
            problems.append(f"{where}: {r['gaps']} gaps in the output ({r['gap_ms']:.0f} ms)")
        if r["run"] == "whole" and not r["p99_ms"] <= 2:
            if r["load"] > 1:
                print(f"{where}: the position's p99 error {r['p99_ms']:.2f} ms at a load of {r['load']:.1f}: excused")
            else:
                problems.append(f"{where}: the position is {r['p99_ms']:.2f} ms from what is heard (p99), over 2 ms")
        if r["run"] == "slow" and not abs(r["speed"] - 1) <= 0.01:
            if r["load"] > 1:
                print(f"{where}: the music at {r['speed']:.3f}× its speed at a load of {r['load']:.1f}: excused")
            else:
                problems.append(f"{where}: the music plays at {r['speed']:.3f}× its speed at {r['fps']:.1f} frames a second")
        if r["samples"] < 10 * r["seconds"] * {"whole": 1, "blocked": 0.3, "slow": 0.2}[r["run"]]:
            problems.append(f"{where}: only {r['samples']} samples of the position")
    # The fallback is judged only on where its position stands on the whole music: its model of
    # the page's buffering must centre it on what is heard.
    for r in (r for r in results if r["path"] == "fallback" and r["run"] == "whole"):
        if abs(r["median_ms"]) > 20 and r["load"] <= 1:
            problems.append(f"fallback, whole: the position stands {r['median_ms']:.1f} ms from what is heard (median)")
    if len(results) != 6:
        problems.append(f"{6 - len(results)} of the 6 runs gave no figures")
    for p in problems:
        print("BAD", p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
