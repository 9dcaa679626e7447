#!/usr/bin/env python3
"""The browser journey: the journey build of the game (tessoria_journey) in headless Chromium on
its software WebGL 2, driven over the DevTools protocol as a player's phone and tablet would be.

Three page loads on one browser profile, each a part of the journey (web_journey_main.cpp):
  first   phone, 844 x 390 at ratio 3: the touch that lets the sound start, the boot, the
          nickname typed into the page's field (an empty one and one too long refused first,
          each with the game's message), the tutorial played by touch to its result
  again   phone, after a reload: no prompt, the title, a song chosen and played to its result
  record  tablet, 1180 x 820 at ratio 2, after the browser was closed and started again on the
          same profile: the record on the song list, the song played again to its result
and a look at a first start's nickname field on the tablet. A browser keeps its pixel ratio
for its life (--force-device-scale-factor): a ratio set by emulation is undone while Chromium
takes a screenshot, and a touch sent meanwhile lands at a third of its place.
The game's player asks for touches and pictures (Module.journey.ops); they are given here
through the browser's own input (Input.dispatchTouchEvent) and screenshots. The journey fails
on a step the game's player found wrong, on any console error or exception, and on an audio
underrun. The figures of every part are written to figures.json beside the pictures.

Usage: drive.py <journey site folder> <picture folder>
"""
import functools
import http.server
import json
import os
import shutil
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from cdp import Browser  # noqa: E402
from serve import SiteHandler  # noqa: E402

NICKNAME = "ノヴァ"
PHONE = (844, 390, 3)
TABLET = (1180, 820, 2)
PART_SECONDS = 900  # a part that runs this long has hung
VERBOSE = bool(os.environ.get("WEB_JOURNEY_VERBOSE"))  # the console as it comes

POLL = """(() => {
  const j = Module.journey;
  const field = document.getElementById('text-field');
  const out = {ops: j ? j.ops.splice(0) : [], report: j ? j.report : null,
               field: !!field && !field.hidden, status: document.getElementById('status').textContent,
               now: Math.round(performance.now())};
  return JSON.stringify(out);
})()"""

AUDIO = "JSON.stringify(Module.tessoriaAudio || null)"
FIELD_OPEN = "(() => { const f = document.getElementById('text-field'); return !!f && !f.hidden; })()"


class Fingers:
    """The touch screen's points. Chromium takes a touch event's points as the ones it is about:
    pressed for touchStart, moved for touchMove, lifted for touchEnd (an empty touchEnd lifts
    every point). The events are sent without waiting for the browser's answer: it answers a
    touch only once the page has handled it, a frame later, and touches waited on one by one
    would fall further behind the song with every frame."""

    def __init__(self, browser):
        self.browser = browser
        self.down = {}  # id -> (x, y) in CSS pixels

    def _send(self, kind, points):
        self.browser.send("Input.dispatchTouchEvent", type=kind, touchPoints=[
            {"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in points.items()])

    def apply(self, ops, width, height):
        """Finger ops in their order; a run of ops of one kind goes as one event."""
        kinds = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
        run_kind, run = None, {}
        for op in ops:
            i = int(op["id"]) % 1000000
            x, y = op["x"] * width, op["y"] * height
            kind = kinds[op["finger"]]
            # A move or lift of a finger the browser does not hold is nothing to send.
            if kind != "touchStart" and i not in self.down and not (run_kind == "touchStart" and i in run):
                continue
            if kind != run_kind or i in run:
                if run:
                    self._send(run_kind, run)
                run_kind, run = kind, {}
            run[i] = (x, y)
            if kind == "touchEnd":
                self.down.pop(i, None)
            else:
                self.down[i] = (x, y)
        if run:
            self._send(run_kind, run)

    def lift_all(self):
        if self.down:
            self.down.clear()
            self._send("touchEnd", {})


def open_browser(size, profile):
    """Chromium at a viewport of `size` (CSS width, height, pixel ratio), touch screen on."""
    w, h, ratio = size
    browser = Browser(w, h, scale=ratio, profile=profile)
    browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=0, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=10)
    return browser


def errors_in(console):
    return [line for line in console if line.startswith(("[error]", "[exception]", "[log error]", "[assert]"))]


def run_part(browser, base, part, carry, size, pictures, problems):
    """One page load; the game's report, or None when the part could not end."""
    tag = f"{'phone' if size == PHONE else 'tablet'}-{part}"
    query = {"part": part}
    if carry:
        query["carry"] = carry
    browser.console.clear()
    browser.call("Page.navigate", url=base + "?" + urllib.parse.urlencode(query))

    def shot(name):
        browser.screenshot(os.path.join(pictures, f"{tag}-{name}"))

    if not browser.wait_for("!!document.getElementById('touch-to-start')", 60):
        problems.append(f"{part}: the page never asked for the first touch")
        return None
    shot("touch-to-start.png")
    w, h = browser.evaluate("[innerWidth, innerHeight]")
    browser.tap(w / 2, h / 2)

    fingers = Fingers(browser)
    pictured_at = []  # the page's clock at each picture asked for, in ms
    # The nicknames the first start gives, each with the message that must refuse it.
    answers = [("", "Please do not leave blank !"),
               ("ABCDEFGHIJKLMNOPQ", "Is it a bit too long? Please reduce from 17 words to 16 words ."),
               (NICKNAME, None)]
    report = None
    shown = 0
    end = time.time() + PART_SECONDS
    while time.time() < end:
        state = json.loads(browser.evaluate(POLL))
        fingers.apply([op for op in state["ops"] if "finger" in op], w, h)
        for op in state["ops"]:
            if "picture" in op:
                # Taken while the loop goes on: the fingers must not wait for a picture.
                pictured_at.append(state["now"])
                browser.screenshot_later(os.path.join(pictures, f"{tag}-{op['picture']}"))
        if state["field"]:
            if part != "first" or not answers:
                problems.append(f"{part}: the page asked for a nickname")
                break
            answer, refusal = answers.pop(0)
            if refusal is None:
                shot("dialog.png")
            if answer:
                browser.type_text(answer)
            browser.pump(0.3)
            if refusal is None:
                shot("dialog-typed.png")
            browser.key("Enter", "Enter", 13)
            # The game takes the answer in its next frame; a refused one opens the field again
            # under the game's message.
            browser.wait_for("Module.tessoriaField.state !== 2", 10)
            if refusal is not None:
                if not browser.wait_for(f"(() => {{ const m = document.getElementById('message');"
                                        f" return !!m && !m.hidden && m.textContent.includes({json.dumps(refusal)}); }})()", 10):
                    problems.append(f"{part}: no message \"{refusal}\" for the nickname {answer!r}")
                    break
                if len(answer) > 0:
                    browser.pump(0.5)  # a frame or two, so that the picture has the message
                    shot("dialog-message.png")
        if state["report"] is not None:
            report = state["report"]
            break
        if state["status"].startswith("Tessoria stopped"):
            problems.append(f"{part}: {state['status']}")
            break
        browser.drain()
        if VERBOSE:
            while len(browser.console) > shown:
                print(f"  {browser.console[shown]}", flush=True)
                shown += 1
    fingers.lift_all()
    browser.wait_for_screenshots(30)
    if report is None and not any(p.startswith(part) for p in problems):
        problems.append(f"{part}: no report within {PART_SECONDS} s")
    audio = json.loads(browser.evaluate(AUDIO) or "null")
    for line in errors_in(browser.console):
        problems.append(f"{part}: console: {line}")
    if report is not None:
        report["audio"] = audio
        report["pictured_at_ms"] = pictured_at
        report["console_lines"] = len(browser.console)
        if report["error"]:
            problems.append(f"{part}: {report['error']}")
        if not audio:
            problems.append(f"{part}: the game gave no audio figures")
        elif audio.get("lost_buffers", 0) > 0:
            problems.append(f"{part}: the audio output lost {audio['lost_buffers']} buffers of "
                            f"{audio['buffer_ms']:.1f} ms (longest callback gap {audio['longest_gap_ms']:.0f} ms)")
    with open(os.path.join(pictures, f"{tag}-console.txt"), "w") as f:
        f.write("\n".join(browser.console) + "\n")
    return report


def look_at_first_dialog(browser, base, pictures, problems):
    """A first start on the tablet, as far as its nickname field with a name typed."""
    browser.call("Page.navigate", url=base + "?part=first")
    if not browser.wait_for("!!document.getElementById('touch-to-start')", 60):
        problems.append("tablet: the page never asked for the first touch")
        return
    w, h = browser.evaluate("[innerWidth, innerHeight]")
    browser.tap(w / 2, h / 2)
    if not browser.wait_for(FIELD_OPEN, 60):
        problems.append("tablet: no nickname field on a first start")
        return
    browser.type_text(NICKNAME)
    browser.pump(0.5)
    browser.screenshot(os.path.join(pictures, "tablet-first-dialog-typed.png"))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, pictures = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.isfile(os.path.join(site, "tessoria.wasm")) or not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"web journey: {site} holds no journey build (make web-journey)")
    os.makedirs(pictures, exist_ok=True)
    for name in os.listdir(pictures):
        path = os.path.join(pictures, name)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)

    class QuietHandler(SiteHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    # localhost, not 127.0.0.1: a secure context, as a served site's would be (Web Locks, storage).
    base = f"http://localhost:{server.server_address[1]}/"

    problems, reports = [], {}
    profile = os.path.join(pictures, "profile")
    browser = None
    try:
        carry = ""
        parts = (("first", PHONE), ("again", PHONE), ("record", TABLET))
        # For a look at the first parts alone: WEB_JOURNEY_PARTS=2 runs two.
        parts = parts[:int(os.environ.get("WEB_JOURNEY_PARTS", len(parts)))]
        for part, size in parts:
            if browser is None or browser.size != size:
                if browser is not None:
                    browser.close()
                browser = open_browser(size, profile)
                browser.size = size
            started = time.time()
            report = run_part(browser, base, part, carry, size, pictures, problems)
            if report is None:
                break
            report["seconds"] = round(time.time() - started, 1)
            reports[part] = report
            for line in report["summaries"]:
                print(f"{part}: {line}", flush=True)
            print(f"{part}: {report['seconds']} s, figures {json.dumps(report['figures'])}, "
                  f"audio {json.dumps(report['audio'])}", flush=True)
            if problems:
                break
            carry = report["carry"]
        if not problems and len(parts) == 3:
            browser.close()
            browser = open_browser(TABLET, os.path.join(pictures, "profile-new"))
            look_at_first_dialog(browser, base, pictures, problems)
    finally:
        if browser is not None:
            browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(os.path.join(pictures, "profile-new"), ignore_errors=True)
    with open(os.path.join(pictures, "figures.json"), "w") as f:
        json.dump(reports, f, indent=2, ensure_ascii=False)
    for p in problems:
        print(f"web journey: {p}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"web journey: every part passed; pictures in {pictures}")


if __name__ == "__main__":
    main()
