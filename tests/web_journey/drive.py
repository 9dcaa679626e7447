#!/usr/bin/env python3
"""The browser journey: the journey build of the game (tessoria_journey) in headless Chromium on
its software WebGL 2, driven over the DevTools protocol as a player's phone and tablet would be.

Page loads, each a part of the journey (web_journey_main.cpp); "first" and "again" on one
browser, each later one on a browser started afresh on a copy of the profile those two left:
  first   phone, 844 x 390 at ratio 2, on a 12 Mbit/s network: the start page's progress, the
          boot screen and the first screen's files (the tutorial's) reached within the transfer
          budget, the later screens' and the song pictures' packs after them, the touch that
          lets the sound start, the nickname typed into the page's field (an empty one and one too long refused
          first, each with the game's message), the tutorial played by touch to its result
  again   phone, after a reload: no prompt, the title, a song fetched as it is chosen (its
          progress on its row) and played to its result
  record  tablet, 1180 x 820 at ratio 1, after the browser was closed and started again on the
          same profile (as every later part is): nothing fetched again, the record on the song list, the song again
  offline the network off: the start from the service worker, a song never fetched says so,
          the song played before plays again to its result; nothing reaches the server
  update  a new build served over the old one: the start runs it whole (its version, its
          files, its cache alone), the save file as it was
  calibrate the options' offset panel to the calibration: its listening step with a touch at each
          click, given the moment the click is heard as the browser's time stamp, and the
          offset applied from the taps' median and stored
  interrupt the page sent away in the middle of a play (another tab brought to the front, the
          page frozen there, then back): its pause menu with the song held, resumed to its result
  screens_phone, screens_square, screens_wide  every screen pictured at 844 x 390 (19.5:9, at
          ratio 2), 1024 x 768 (4:3) and 2560 x 1080 (21:9): the title, the options, the song
          list and its panel, a play and its pause menu, a result of 100.0 %
then the portrait hint at 390 x 844, and on a fresh profile (tablet) the nickname field with a
name outside the font's subset, the whole font fetched and the name drawn with it (font). A browser keeps its pixel ratio
for its life (--force-device-scale-factor): a ratio set by emulation is undone while Chromium
takes a screenshot, and a touch sent meanwhile lands at a fraction of its place.
The game's player asks for touches and pictures (Module.journey.ops); they are given here
through the browser's own input (Input.dispatchTouchEvent) and screenshots. The journey fails
on a step the game's player found wrong, on any console error or exception, and on an audio
underrun. The figures of every part are written to figures.json beside the pictures.

Usage: drive.py <journey site folder> <picture folder> [<part> <state folder>]
With a part (PARTS below) it plays that part alone, from the state its predecessor left in the
state folder; without, every part in turn.
"""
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

# The font part's nickname (web_parts.h). Its last character must lie outside the font's subset:
# in no text of the game and no song's name (a song once named with 星 took it into the subset).
FONT_NICKNAME = "ノヴァ龘"
PHONE = (844, 390, 2)
# The phone draws at ratio 2, its drawing and its touches two device pixels to the CSS pixel;
# the tablet at ratio 1, the other end. The software renderer's cost goes with the pixels: at
# these ratios the plays run at 20 to 35 frames a second instead of 7 to 14, so the parts judge
# their notes at near a phone's pace rather than excuse them, and the suite is shorter.
TABLET = (1180, 820, 1)
# The screens' pictures also at 4:3 (a tablet) and 21:9 (a wide monitor).
SQUARE = (1024, 768, 1)
WIDE = (2560, 1080, 1)
DEVICE_NAMES = {PHONE: "phone", TABLET: "tablet", SQUARE: "square", WIDE: "wide"}
PORTRAIT = (390, 844)
# A good mobile network: 12 Mbit/s down, 40 ms each way.
MOBILE = {"download": 1.5e6, "latency_ms": 40}
BUDGET = 8e6  # bytes the first start may transfer to reach its first screen (title or tutorial)
PART_SECONDS = 900  # a part that runs this long has hung
VERBOSE = bool(os.environ.get("WEB_JOURNEY_VERBOSE"))  # the console as it comes

POLL = """(() => {
  const j = Module.journey;
  const field = document.getElementById('text-field');
  const out = {ops: j ? j.ops.splice(0) : [], report: j ? j.report : null,
               field: !!field && !field.hidden, status: document.getElementById('status').textContent,
               now: Math.round(performance.now()), t: performance.now()};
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
        self.timed = []  # (page ms, kind, id, x, y): touches that carry a time of their own
        self.origin = browser.evaluate("performance.timeOrigin")

    def _send(self, kind, points):
        self.browser.send("Input.dispatchTouchEvent", type=kind, touchPoints=[
            {"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, (x, y) in points.items()])

    def send_due(self, page_ms):
        """The timed touches due by the page's time `page_ms`, each with its time as the
        browser's own time stamp (Chromium takes it as the event's timeStamp)."""
        self.timed.sort(key=lambda t: t[0])
        while self.timed and self.timed[0][0] <= page_ms + 2:
            at, kind, i, x, y = self.timed.pop(0)
            self.browser.send("Input.dispatchTouchEvent", type=kind, timestamp=(self.origin + at) / 1000,
                              touchPoints=[] if kind == "touchEnd" else
                              [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1}])

    def apply(self, ops, width, height):
        """Finger ops in their order; a run of ops of one kind goes as one event. An op with a
        time of its own waits for it and goes alone."""
        kinds = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
        run_kind, run = None, {}
        for op in ops:
            if "at" in op:
                self.timed.append((op["at"], kinds[op["finger"]], int(op["id"]) % 1000000,
                                   op["x"] * width, op["y"] * height))
                continue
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


# The site's origin in every part: a page's storage, its worker and its caches belong to the
# origin, so a part that starts from the profile another left must find the site where that one
# did, while each part serves it from a port of its own (parts run side by side). The browser
# reaches the port through its host mapping. localhost, not 127.0.0.1: a secure context, as a
# served site's would be (Web Locks, storage, the service worker).
ORIGIN_PORT = 8743
BASE = f"http://localhost:{ORIGIN_PORT}/"


def open_browser(size, profile, port):
    """Chromium at a viewport of `size` (CSS width, height, pixel ratio), touch screen on, with
    the site's origin served on `port`."""
    w, h, ratio = size
    browser = Browser(w, h, scale=ratio, profile=profile,
                      flags=[f"--host-resolver-rules=MAP localhost:{ORIGIN_PORT} 127.0.0.1:{port}"])
    browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=0, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=10)
    return browser


def send_away(browser, seconds):
    """The page sent away as a player's phone sends it when another app comes to the front:
    another tab brought to the front hides it (its frames stop), the browser freezes it there,
    then the tab closes and the page comes back to the front with the focus. What the page saw
    of it (its events counted, the sound held and given back), or the step that failed."""
    other = browser.call("Target.createTarget", url="about:blank")["targetId"]
    browser.call("Target.activateTarget", targetId=other)
    hidden = browser.wait_for("document.visibilityState === 'hidden'", 10)
    held = browser.evaluate("!!(Module.tessoriaAway && Module.tessoriaAway.held)")
    browser.call("Page.setWebLifecycleState", state="frozen")
    browser.pump(seconds)
    browser.call("Page.setWebLifecycleState", state="active")
    browser.call("Target.closeTarget", targetId=other)
    browser.call("Page.bringToFront")
    visible = browser.wait_for("document.visibilityState === 'visible'", 10)
    counts = json.loads(browser.evaluate("JSON.stringify(Module.tessoriaAway.counts)") or "null")
    # The sound comes back after the page's first frame back.
    given_back = browser.wait_for("Module.tessoriaContext().state === 'running' && !Module.tessoriaAway.held", 20)
    out = {"seconds": seconds, "hidden": hidden, "sound_held": held, "visible_again": visible, "events": counts,
           "sound_back": given_back}
    if not hidden or not visible:
        out["error"] = "the page could not be " + ("hidden" if not hidden else "brought back")
    elif not counts or counts.get("hidden", 0) < 1 or counts.get("frozen", 0) < 1:
        out["error"] = f"the page did not see itself hidden and frozen: {counts}"
    elif not held or not given_back:
        out["error"] = "the page's sound was not held while it was away" if not held else \
            "the page's sound did not come back after it"
    return out


def errors_in(console, offline=False):
    errors = [line for line in console if line.startswith(("[error]", "[exception]", "[log error]", "[assert]"))]
    # With the network off the browser says so of every fetch that went out; the game's own
    # lines tell what it made of them.
    return [e for e in errors if not (offline and ("ERR_INTERNET_DISCONNECTED" in e or "net::ERR_FAILED" in e))]


class Site:
    """The folder the server serves (a test may serve a new build over the old one), the
    requests that have reached it, and whether it is out of reach: then it answers nothing, as a
    host behind a network that is off. (The browser's own check for a new service worker goes
    out past DevTools' network conditions.)"""
    root = ""
    requests = []
    away = False


def build_of(folder):
    """The build's description as its start page holds it."""
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        html = f.read()
    start = html.index('<script id="build" type="application/json">') + len('<script id="build" type="application/json">')
    return json.loads(html[start:html.index("</script>", start)].replace("<\\/", "</"))


START = "JSON.stringify(window.tessoriaStart ? {progress: tessoriaStart.progress, engineAt: tessoriaStart.engineAt, " \
        "packsAt: tessoriaStart.packsAt, worker: tessoriaStart.worker, version: tessoriaStart.version, " \
        "updatedFrom: tessoriaStart.updatedFrom, " \
        "fullscreen: tessoriaStart.fullscreen, orientation: tessoriaStart.orientation} : null)"


def wait_for_start(browser, part, tag, pictures, problems):
    """Until the page asks for the first touch; the start page pictured while its progress
    moves. The start's figures, or None."""
    end = time.time() + 120
    pictured = False
    while time.time() < end:
        if browser.evaluate("!!document.getElementById('touch-to-start')"):
            return json.loads(browser.evaluate(START) or "null")
        start = json.loads(browser.evaluate(START) or "null")
        if start and start["progress"] and not pictured:
            last = start["progress"][-1]
            if last["total"] and 0.15 < last["got"] / last["total"] < 0.85:
                browser.screenshot(os.path.join(pictures, f"{tag}-start-progress.png"))
                pictured = True
        browser.pump(0.05)
    problems.append(f"{part}: the page never asked for the first touch")
    return None


class LoadWatch:
    """The machine's load while a page load runs: the most of its one-minute load average, per
    core this process may use (taskset and the like leave fewer than the machine has)."""

    def __init__(self):
        self.cores = len(os.sched_getaffinity(0))
        self.most = 0.0
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        while True:
            self.most = max(self.most, os.getloadavg()[0] / self.cores)
            if self._stop.wait(1.0):
                return

    def stop(self):
        self._stop.set()
        self._thread.join()
        return self.most


def run_part(browser, base, part, carry, size, pictures, problems):
    """One page load; the game's report, or None when the part could not end."""
    load = LoadWatch()
    tag = f"{DEVICE_NAMES[size]}-{part}"
    query = {"part": part}
    if carry:
        query["carry"] = carry
    browser.console.clear()
    browser.transfers.clear()
    requests_before = len(Site.requests)
    browser.call("Page.navigate", url=base + "?" + urllib.parse.urlencode(query))

    def shot(name):
        browser.screenshot(os.path.join(pictures, f"{tag}-{name}"))

    start = wait_for_start(browser, part, tag, pictures, problems)
    if start is None:
        return None
    to_boot = {"bytes": browser.transferred(), "ms": start["engineAt"], "worker": start["worker"],
               "progress_steps": len(start["progress"])}
    shot("touch-to-start.png")
    w, h = browser.evaluate("[innerWidth, innerHeight]")
    browser.tap(w / 2, h / 2)

    fingers = Fingers(browser)
    pictured_at = []  # the page's clock at each picture asked for, in ms
    # The nicknames a first start gives (the game's nickname script), each but the last with the
    # message that must refuse it.
    script = json.loads(browser.evaluate("JSON.stringify((Module.journey || {}).nickname || null)"))
    answers = list(zip(script["answers"], script["refusals"] + [None])) if script else []
    report = None
    shown = 0
    end = time.time() + PART_SECONDS
    told_load = 0.0
    failed_polls = 0
    while time.time() < end:
        if load.most > told_load + 0.05:
            # The machine's load for the page's own judgement of what the machine held up.
            told_load = load.most
            browser.evaluate(f"Module.journeyLoad = {told_load:.2f}")
        polled_json = browser.evaluate(POLL)
        if polled_json is None:
            # The page could not answer: it threw, or is between documents. Said with what the page
            # showed, and asked again for a while before the part gives up.
            failed_polls += 1
            where = browser.evaluate("location.href + ' ' + document.readyState")
            print(f"{part}: the page did not answer its poll ({failed_polls}): "
                  f"{getattr(browser, 'last_error', '?')} at {where}", flush=True)
            if failed_polls >= 20:
                problems.append(f"{part}: the page stopped answering: {getattr(browser, 'last_error', '?')}; "
                                f"its console's last lines: {browser.console[-12:]}")
                return None
            browser.pump(0.25)
            continue
        state = json.loads(polled_json)
        polled = (time.monotonic(), state["t"])
        fingers.apply([op for op in state["ops"] if "finger" in op], w, h)
        fingers.send_due(state["t"])
        for op in state["ops"]:
            if "away" in op:
                # Nothing of the page's may be under way as it goes: no finger held, no picture.
                fingers.lift_all()
                browser.wait_for_screenshots(30)
                away = send_away(browser, op["away"] / 1000)
                print(f"{part}: sent away {json.dumps(away)}", flush=True)
                if "error" in away:
                    problems.append(f"{part}: {away['error']}")
            if "picture" in op:
                # Taken while the loop goes on: the fingers must not wait for a picture.
                pictured_at.append(state["now"])
                browser.screenshot_later(os.path.join(pictures, f"{tag}-{op['picture']}"))
        if state["field"]:
            if part not in ("first", "font") or not answers:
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
        # The page's clock runs on while the driver waits: timed touches go when they are due.
        while fingers.timed and fingers.timed[0][0] - (polled[1] + (time.monotonic() - polled[0]) * 1000) < 30:
            fingers.send_due(polled[1] + (time.monotonic() - polled[0]) * 1000)
            time.sleep(0.001)
        if VERBOSE:
            while len(browser.console) > shown:
                print(f"  {browser.console[shown]}", flush=True)
                shown += 1
    fingers.lift_all()
    browser.wait_for_screenshots(30)
    if report is None and not any(p.startswith(part) for p in problems):
        problems.append(f"{part}: no report within {PART_SECONDS} s")
    audio = json.loads(browser.evaluate(AUDIO) or "null")
    for line in errors_in(browser.console, offline=part == "offline"):
        problems.append(f"{part}: console: {line}")
    if report is not None:
        after = json.loads(browser.evaluate(START) or "null") or {}
        report["start"] = {**to_boot, "progress": start["progress"][-40:], "version": start["version"],
                           "updated_from": start["updatedFrom"], "fullscreen": after.get("fullscreen"),
                           "orientation": after.get("orientation"), "packs_at": after.get("packsAt")}
        report["transfers"] = [t for t in browser.transfers if t[2] > 0]
        report["transferred"] = browser.transferred()
        report["server_requests"] = Site.requests[requests_before:]
        report["audio"] = audio
        report["pictured_at_ms"] = pictured_at
        report["console_lines"] = len(browser.console)
        if report["error"]:
            problems.append(f"{part}: {report['error']}")
        if not audio:
            problems.append(f"{part}: the game gave no audio figures")
        elif audio.get("lost_buffers", 0) > 0:
            # The plain engine feeds its audio from the thread that draws its frames, the engine
            # with threads from a thread of its own: on a machine with more work than cores either
            # can be held past the queued sound, as no phone the game is played on would. There a
            # loss is the machine's, and it is told; on a machine within its cores it fails the part.
            if audio.get("path") == "worklet":
                lost = (f"the audio worklet lacked {audio['missing_frames']} frames "
                        f"({audio['lost_buffers']} requests of 128)")
            else:
                lost = (f"the audio output lost {audio['lost_buffers']} buffers of {audio['buffer_ms']:.1f} ms "
                        f"(longest callback gap {audio['longest_gap_ms']:.0f} ms)")
            most = load.stop()
            if most > 1:
                report["summaries"].append(f"{lost} while the machine ran at a load of {most:.1f} a core: excused")
            else:
                problems.append(f"{part}: {lost}")
    load.stop()
    with open(os.path.join(pictures, f"{tag}-console.txt"), "w") as f:
        f.write("\n".join(browser.console) + "\n")
    return report


def fetched(report, what):
    """The bytes that came over the network for the site's files whose path holds `what`."""
    return sum(t[2] for t in report["transfers"] if what in t[1])


def to_first_screen(report):
    """What came over the network before the first screens' pack had come whole (the title's or
    the tutorial's files; the later screens' and the pictures come after it), and when it had, in the
    page's ms from its navigation; None where it never came."""
    for i, t in enumerate(report["transfers"]):
        if "packs/screens." in t[1]:
            return {"bytes": sum(u[2] for u in report["transfers"][:i + 1]),
                    "ms": (report["start"].get("packs_at") or {}).get("screens")}
    return None


def check_part(part, report, first_build, next_build, problems):
    """What the browser saw of the site in a part, beyond the game's own checks."""
    start = report["start"]
    if part == "first":
        moving = [p for p in start["progress"] if 0 < p["got"] < p["total"]]
        # Chromium's network emulation now and then lets a first start through faster than the
        # throttle allows (under a second for megabytes); then only a step or two can be seen.
        steps = 3 if start["ms"] >= 1500 else 1
        if len({p["got"] for p in moving}) < steps:
            problems.append(f"first: the start page's progress was seen at {len(moving)} steps, not moving")
        first_screen = to_first_screen(report)
        report["first_screen"] = first_screen
        if first_screen is None:
            problems.append("first: the first screens' pack was not fetched")
        elif first_screen["bytes"] > BUDGET:
            problems.append(f"first: {first_screen['bytes']} bytes to reach the first screen, over the budget of {BUDGET:.0f}")
        if start["worker"] != "installed":
            problems.append(f"first: the service worker is '{start['worker']}' after the first start's load")
        for pack in ("later", "pictures"):
            if fetched(report, f"packs/{pack}.") == 0:
                problems.append(f"first: the {pack} pack was not fetched after the first screen")
    if part == "again" and fetched(report, "packs/song-pixel_garden.") == 0:
        problems.append("again: the song's pack was not fetched as it was chosen")
    if part == "record":
        again = [t for t in report["transfers"] if "/packs/" in t[1] or "/engine/" in t[1]]
        if again:
            problems.append(f"record: fetched again over the network: {again}")
    # Only the browser's own check for a new worker may go out; the page and its worker ask for nothing.
    asked = [r for r in report["server_requests"] if r != "/sw.js"]
    if part == "offline" and (asked or report["transferred"]):
        problems.append(f"offline: with the network off the page asked the server for {asked} "
                        f"and {report['transferred']} bytes came")
    if part == "update":
        if start["version"] != next_build["version"] or start["updated_from"] != first_build["version"]:
            problems.append(f"update: the start ran build {start['version']} (from '{start['updated_from']}'), "
                            f"not {next_build['version']} over {first_build['version']}")
    if part == "font" and fetched(report, "packs/font.") == 0:
        problems.append("font: the whole font was not fetched for the nickname "
                        f"(is {FONT_NICKNAME[-1]} now in the catalogue or in the game's texts?)")


def check_update_whole(browser, next_build, problems):
    """The page runs the new build alone: its boot pack's files, and its cache the only one."""
    caches = browser.evaluate("caches.keys().then(k => JSON.stringify(k))")
    stamp = browser.evaluate("(() => { try { return Module.FS.readFile('/data/build-stamp.txt', {encoding: 'utf8'}); }"
                             " catch (e) { return ''; } })()")
    if json.loads(caches or "[]") != ["tessoria-" + next_build["version"]]:
        problems.append(f"update: the caches are {caches}, not the new build's alone")
    if stamp != "next":
        problems.append(f"update: the boot pack in the data folder is not the new build's (stamp '{stamp}')")
    return {"caches": json.loads(caches or "[]"), "stamp": stamp}


def look_at_portrait(browser, pictures, problems):
    """The phone held upright: the hint to turn it, over the game."""
    w, h = PORTRAIT
    browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=0, mobile=True)
    browser.pump(1.0)
    browser.screenshot(os.path.join(pictures, "portrait.png"))
    hint = browser.evaluate("(() => { const e = document.getElementById('portrait-hint');"
                            " return getComputedStyle(e).display + '|' + e.textContent; })()")
    if hint != "flex|Turn your device sideways to play":
        problems.append(f"portrait: the hint stands as '{hint}'")
    # Held sideways again for the parts that follow on this browser.
    bw, bh, _ = browser.size
    browser.call("Emulation.setDeviceMetricsOverride", width=bw, height=bh, deviceScaleFactor=0, mobile=True)
    browser.pump(1.0)
    return hint


# The journey's CTest parts: the page loads each plays (with the viewport of each) and the part
# whose profile and carried state it starts from. "first" is the first start and a reload on the
# same browser; every later part starts a browser afresh on a copy of the profile "first" left
# (so each can run alone once "first" has, and they run side by side); "font" starts on a fresh
# profile.
PARTS = {
    "first": ((("first", PHONE), ("again", PHONE)), None),
    "record": ((("record", TABLET),), "first"),
    "offline": ((("offline", TABLET),), "first"),
    "update": ((("update", TABLET),), "first"),
    "calibrate": ((("calibrate", TABLET),), "first"),
    "interrupt": ((("interrupt", TABLET),), "first"),
    "screens_phone": ((("screens", PHONE),), "first"),
    "screens_square": ((("screens", SQUARE),), "first"),
    "screens_wide": ((("screens", WIDE),), "first"),
    "font": ((("font", TABLET),), None),
}


def start_server(site):
    class QuietHandler(SiteHandler):
        def log_message(self, *args):
            pass

    Site.root = site

    class CountingHandler(QuietHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=Site.root, **kwargs)

        def send_head(self):
            Site.requests.append(self.path)
            if Site.away:
                self.close_connection = True
                return None
            return super().send_head()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), CountingHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_journey_part(name, site, pictures, state, problems):
    """The CTest part `name`: its page loads from the profile and carry its predecessor left in
    `state`/<predecessor>, leaving its own in `state`/<name>. The reports of its page loads."""
    loads, before = PARTS[name]
    next_site = os.path.join(os.path.dirname(site), os.path.basename(site) + "-next")
    first_build, next_build = build_of(site), build_of(next_site)
    own = os.path.join(state, name)
    profile = os.path.join(own, "profile")
    shutil.rmtree(own, ignore_errors=True)
    carry = ""
    if before:
        source = os.path.join(state, before)
        if not os.path.isfile(os.path.join(source, "carry.txt")):
            problems.append(f"{name}: no state of the part '{before}' in {source} (run web_journey_{before} first)")
            return {}
        shutil.copytree(os.path.join(source, "profile"), profile, symlinks=True)
        with open(os.path.join(source, "carry.txt"), encoding="utf-8") as f:
            carry = f.read().strip()
    os.makedirs(own, exist_ok=True)

    server = start_server(site)
    reports, browser = {}, None
    try:
        for part, size in loads:
            if browser is None or browser.size != size:
                if browser is not None:
                    browser.close()
                browser = open_browser(size, profile, server.server_address[1])
                browser.size = size
                browser.watch_network()
            if part in ("first", "again"):
                browser.set_network(**MOBILE)
            else:
                browser.set_network(offline=part == "offline")
            Site.away = part == "offline"
            Site.root = next_site if part == "update" else site
            started = time.time()
            report = run_part(browser, BASE, part, carry, size, pictures, problems)
            if report is None:
                break
            report["seconds"] = round(time.time() - started, 1)
            check_part(part, report, first_build, next_build, problems)
            if part == "update":
                report["update"] = check_update_whole(browser, next_build, problems)
                report["portrait"] = look_at_portrait(browser, pictures, problems)
            reports[part] = report
            for line in report["summaries"]:
                print(f"{part}: {line}", flush=True)
            if "first_screen" in report:
                print(f"{part}: to the first screen {json.dumps(report['first_screen'])}", flush=True)
            print(f"{part}: {report['seconds']} s, start {json.dumps({k: v for k, v in report['start'].items() if k != 'progress'})}, "
                  f"transferred {report['transferred']} bytes, figures {json.dumps(report['figures'])}, "
                  f"audio {json.dumps(report['audio'])}", flush=True)
            slowest = sorted(report.get("steps", []), key=lambda t: -t[2])[:6]
            print(f"{part}: slowest steps " + "; ".join(f"{w} {s} s ({n} frames)" for w, n, s in slowest), flush=True)
            if problems:
                break
            carry = report["carry"]
    finally:
        if browser is not None:
            browser.close()
        server.shutdown()
    if not problems:
        # Written last: a part that failed leaves nothing a later part could start from.
        with open(os.path.join(own, "carry.txt"), "w", encoding="utf-8") as f:
            f.write(carry + "\n")
    else:
        shutil.rmtree(own, ignore_errors=True)
    return reports


def main():
    args = sys.argv[1:]
    if len(args) not in (2, 4) or (len(args) == 4 and args[2] not in PARTS):
        sys.exit(__doc__)
    site, pictures = os.path.abspath(args[0]), os.path.abspath(args[1])
    names = [args[2]] if len(args) == 4 else list(PARTS)
    state = os.path.abspath(args[3]) if len(args) == 4 else os.path.join(pictures, "state")
    if not all(os.path.isfile(os.path.join(f, "index.html")) for f in (site, site + "-next")):
        sys.exit(f"web journey: {site} holds no journey build (make web-journey)")
    os.makedirs(pictures, exist_ok=True)
    for name in os.listdir(pictures):
        path = os.path.join(pictures, name)
        if path != state:
            shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)

    problems, reports = [], {}
    for name in names:
        started = time.time()
        reports.update(run_journey_part(name, site, pictures, state, problems))
        print(f"web journey part {name}: {time.time() - started:.1f} s", flush=True)
        if problems:
            break
    with open(os.path.join(pictures, "figures.json"), "w") as f:
        json.dump(reports, f, indent=2, ensure_ascii=False)
    for p in problems:
        print(f"web journey: {p}", file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"web journey: {', '.join(names)} passed; pictures in {pictures}")


if __name__ == "__main__":
    main()
