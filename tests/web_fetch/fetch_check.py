#!/usr/bin/python3
"""The browser game's downloads when the network hands over a wrong body with HTTP 200: half of
the file, a captive portal's HTML page, or the right length with its first 4,096 bytes
scrambled. The plain site (build-web/site) in headless Chromium, served by a host of this test's
own that answers a chosen file wrongly once, then rightly:

  engine   a scrambled engine (wasm), a scrambled boot pack and a portal page for the engine's
           script and for its threads' worker script: each start says it cannot load; nothing wrong is kept; the next start fetches
           that file again and the game starts (on the title: a save written into IndexedDB first)
  songs    the song list: a row tapped whose pack comes cut in half says so on its row, two more
           songs (portal, scrambled) and a song whose wrong copy lies in the cache already (as
           a worker before the check kept it) fail likewise; each next try goes to the network,
           the song arrives and is kept with its right bytes
  reload   after a reload every song comes from the worker's cache, nothing from the host
  update   a new build whose boot pack comes scrambled to its worker's install: the install
           fails, the old build starts, nothing wrong is kept; the next start takes the new build
           over, without the wrong copy an older worker had kept of a song
  plain    the game over plain HTTP on a name that is not this machine's (no secure context: no
           crypto.subtle, no service worker): the page's own SHA-256 checks the engine and a
           scrambled song

Pictures of the failure texts go to the picture folder.

Usage: fetch_check.py <browser build folder> <game data folder> <icons folder> <picture folder>
"""
import base64
import hashlib
import http.server
import io
import json
import os
import random
import shutil
import subprocess
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "web"))
from cdp import Browser  # noqa: E402
from serve import SiteHandler  # noqa: E402

CANNOT_LOAD = "Cannot load — check your connection and reload"
SIZE = (1280, 720)  # CSS pixels; the logical screen is 1920 x 1080, drawn at 2/3
SCALE = SIZE[0] / 1920
WAIT = 60  # seconds a step may take before it counts as hung
STAGES = ("engine", "songs", "reload", "update", "plain")
# A player who has played the tutorial, as the game's IndexedDB folder holds it (emscripten's IDBFS).
SAVE = "[player]\nplayername=Fetcher\nlanguage=2\n[achieve]\nplaytimes=1\n"
SAVE_DB, SAVE_PATH = "/libsdl/tessoria", "/libsdl/tessoria/savedata"


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def scrambled(body):
    rng = random.Random(4096)
    head = bytes(b ^ rng.randrange(1, 256) for b in body[:4096])
    return head + body[4096:]


PORTAL = (b"<!doctype html><html><head><title>Sign in to the network</title></head><body>"
          b"<h1>Welcome to Airport Free Wi-Fi</h1><form method=post><button>Connect</button></form></body></html>")


def wrong(kind, body):
    """A wrong answer for a file: (bytes, content type)."""
    if kind == "half":
        return body[:len(body) // 2], None
    if kind == "portal":
        return PORTAL, "text/html"
    if kind == "scrambled":
        return scrambled(body), None
    raise ValueError(kind)


class Host:
    """What the host serves, what reached it, and the files it answers wrongly once: a path of
    the site, or "song" for the next song pack asked for."""
    root = ""
    lock = threading.Lock()
    requests = []
    faults = {}
    answered = []  # (path, kind) of every wrong answer given

    @classmethod
    def asked(cls, path):
        with cls.lock:
            return cls.requests.count(path)


class FaultyHandler(SiteHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=Host.root, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        path = urllib.parse.urlsplit(self.path).path.lstrip("/")
        with Host.lock:
            Host.requests.append(path)
            kind = Host.faults.pop(path, None)
            if kind is None and path.startswith("packs/song-") and "song" in Host.faults:
                kind = Host.faults.pop("song")
            if kind:
                Host.answered.append((path, kind))
        if not kind:
            return super().send_head()
        with open(os.path.join(Host.root, path), "rb") as f:
            body, kind_type = wrong(kind, f.read())
        # Served as the real file would be, as never changing: the browser's own cache keeps it.
        self.send_response(200)
        self.send_header("Content-Type", kind_type or self.guess_type(path))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        self.end_headers()
        return io.BytesIO(body)


def build_of(folder):
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        html = f.read()
    tag = '<script id="build" type="application/json">'
    start = html.index(tag) + len(tag)
    return json.loads(html[start:html.index("</script>", start)].replace("<\\/", "</"))


def read(folder, path):
    with open(os.path.join(folder, path), "rb") as f:
        return f.read()


START = """window.tessoriaGoing ? '{}' : JSON.stringify({touch: !!document.getElementById('touch-to-start'),
  status: document.getElementById('status').textContent,
  version: window.tessoriaStart ? tessoriaStart.version : '', engineAt: window.tessoriaStart ? tessoriaStart.engineAt : 0,
  updatedFrom: window.tessoriaStart ? tessoriaStart.updatedFrom : '', worker: window.tessoriaStart ? tessoriaStart.worker : ''})"""

# {cache name: [length, SHA-256]} of every copy of a file the page's caches hold.
CACHED = """(async (url) => {
  const href = new URL(url, location.href).href, out = {};
  for (const name of await caches.keys()) {
    const hit = await (await caches.open(name)).match(href);
    if (hit) {
      const body = await hit.arrayBuffer();
      const d = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      out[name] = [body.byteLength, Array.from(d, b => b.toString(16).padStart(2, '0')).join('')];
    }
  }
  return JSON.stringify(out);
})(%s)"""

# A wrong body put into a cache as a worker that kept it would have.
PUT_CACHED = """(async (cache, url, b64, type) => {
  const body = Uint8Array.from(atob(b64), c => c.charCodeAt(0));
  await (await caches.open(cache)).put(new URL(url, location.href).href,
                                       new Response(body, {status: 200, headers: {'Content-Type': type}}));
  return true;
})(%s, %s, %s, %s)"""

# A file taken out of every cache, as if it had never been fetched.
FORGET = """(async (url) => {
  const href = new URL(url, location.href).href;
  for (const name of await caches.keys()) await (await caches.open(name)).delete(href);
  return true;
})(%s)"""


SEED_SAVE = """(async (db, path, text) => {
  const open = indexedDB.open(db, 21);
  open.onupgradeneeded = () => {
    open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', {unique: false});
  };
  const base = await new Promise((ok, no) => { open.onsuccess = () => ok(open.result); open.onerror = () => no(open.error); });
  const tx = base.transaction('FILE_DATA', 'readwrite');
  tx.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text)}, path);
  await new Promise((ok, no) => { tx.oncomplete = ok; tx.onerror = () => no(tx.error); });
  base.close();
  return true;
})(%s, %s, %s)"""

# The game's asks for content, in order: the song list asks for each row it draws, every frame.
WATCH_ASKS = """(() => {
  if (Module.tessoriaAsked) return true;
  const ask = Module.tessoriaContent;
  Module.tessoriaAsked = [];
  Module.tessoriaContent = function (name, want) { Module.tessoriaAsked.push(name); return ask(name, want); };
  return true;
})()"""


class Check:
    def __init__(self, pictures):
        self.pictures = pictures
        self.problems = []
        self.stage = ""

    def expect(self, ok, what):
        print(f"  {'ok ' if ok else 'BAD'} {self.stage}: {what}", flush=True)
        if not ok:
            self.problems.append(f"{self.stage}: {what}")
        return ok


# The page's animation frames so far. The game runs a frame per animation frame at most, so on a
# loaded machine its screens take longer in seconds but not in frames.
PAGE_FRAMES = """(() => {
  if (window.tessoriaTestFrames === undefined) {
    window.tessoriaTestFrames = 0;
    const count = () => { window.tessoriaTestFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  }
  return window.tessoriaTestFrames;
})()"""


# True while a new worker of the page's registration is still being installed.
INSTALLING = """navigator.serviceWorker.getRegistration().then(r => !!(r && r.installing))"""


class PagePace:
    """A step counts as hung after WAIT seconds in which the page drew at least half of a 60 Hz
    display's frames, or after five times WAIT in any case."""

    def __init__(self, page):
        self.page = page
        self.start = time.time()
        self.frames = page.js(PAGE_FRAMES)

    def hung(self):
        waited = time.time() - self.start
        if waited < WAIT:
            return False
        return waited >= 5 * WAIT or self.page.js(PAGE_FRAMES) - self.frames >= WAIT * 30


def pump_frames(page, seconds):
    """As long as `seconds` of a 60 Hz display's frames take the page, and at least `seconds`."""
    start, frames = time.time(), page.js(PAGE_FRAMES)
    page.browser.pump(seconds)
    while page.js(PAGE_FRAMES) - frames < seconds * 60 and time.time() - start < 10 * seconds + 10:
        page.browser.pump(0.1)


class Page:
    def __init__(self, browser, base, check):
        self.browser, self.base, self.check = browser, base, check
        self.running = False  # the game started by the first touch
        browser.call("Emulation.setDeviceMetricsOverride", width=SIZE[0], height=SIZE[1], deviceScaleFactor=1,
                     mobile=False)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def js(self, expression):
        return self.browser.evaluate(expression)

    def shot(self, name):
        self.browser.screenshot(os.path.join(self.check.pictures, name))

    def load(self):
        """Loads the start page; its state once the game asks for the first touch, or once the
        page says it cannot load (or stopped)."""
        self.browser.console.clear()
        self.running = False
        # Marks the page that goes, so that its state is not taken for the new one's.
        self.js("window.tessoriaGoing = true")
        self.browser.call("Page.navigate", url=self.base)
        end = time.time() + WAIT
        state = {}
        while time.time() < end:
            try:
                state = json.loads(self.js(START) or "{}")
            except RuntimeError:  # the page is being replaced (a new build taken over)
                state = {}
            if state.get("touch") or state.get("status") == CANNOT_LOAD or state.get("status", "").startswith("Tessoria stopped"):
                return state
            self.browser.pump(0.1)
        return state

    def begin(self):
        """The first touch, which starts the game (and its sound)."""
        self.tap(SIZE[0] / 2, SIZE[1] / 2)
        self.running = bool(self.browser.wait_for("!!(Module.tessoriaUnlock && Module.tessoriaUnlock.gesture > 0)", WAIT))
        return self.running

    def tap(self, x, y):
        b = self.browser
        b.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        b.pump(0.12)  # held over a frame or two, as a finger is
        b.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def cached(self, url):
        return json.loads(self.js(CACHED % json.dumps(url)) or "{}")

    def content(self, name, want=0):
        return self.js(f"Module.tessoriaContent({json.dumps(name)}, {1 if want else 0})")

    def settle(self, name):
        """Until the pack is here or has failed: -1 here, -3 failed (-2 when it is not asked
        for within a few seconds)."""
        end = time.time() + WAIT
        unasked = time.time() + 5
        while time.time() < end:
            c = self.content(name)
            if c in (-1, -3) or (c == -2 and time.time() > unasked):
                return c
            self.browser.pump(0.1)
        return self.content(name)

    def save_console(self, name):
        with open(os.path.join(self.check.pictures, name), "w") as f:
            f.write("\n".join(self.browser.console) + "\n")


def song_pack(build, name):
    return build["packs"][name]["url"]


def good_copy(page, url, body):
    """Whether the page's caches hold `url` with `body` and nothing else under its name. The
    page writes its copy after the download has reached the game, so on a busy machine the
    right copy may come a moment later: it is looked for until it is there or WAIT runs out."""
    end = time.time() + WAIT
    while True:
        copies = page.cached(url)
        ok = bool(copies) and all(c == [len(body), sha256(body)] for c in copies.values())
        if ok or time.time() > end:
            return ok, copies
        page.browser.pump(0.2)


def seed_save(page):
    """The player of this test has played the tutorial: the game opens on the title."""
    return page.js(SEED_SAVE % (json.dumps(SAVE_DB), json.dumps(SAVE_PATH), json.dumps(SAVE))) is True


def engine_stage(page, check, build, site):
    """Each of the engine's parts answered wrongly at a start of its own."""
    check.stage = "engine"
    # The host isolates the page, so it runs the engine with threads.
    engine = build["engine_threads"]
    cases = [(engine["wasm"]["url"], "scrambled", "start-wasm-scrambled.png"),
             (build["packs"]["boot"]["url"], "scrambled", "start-boot-scrambled.png"),
             (engine["js"]["url"], "portal", "start-engine-js-portal.png"),
             (engine["worker_js"]["url"], "portal", "start-engine-worker-portal.png")]
    after = {}  # url -> the host's requests for it once its wrong answer was given
    for i, (url, kind, picture) in enumerate(cases):
        if i > 0:
            page.js(FORGET % json.dumps(url))  # kept right at an earlier start: fetched at this one
        Host.faults[url] = kind
        state = page.load()
        page.browser.pump(0.3)
        page.shot(picture)
        check.expect(url not in Host.faults, f"{url} was asked for and answered {kind}")
        check.expect(state.get("status") == CANNOT_LOAD and not state.get("touch"),
                     f"a {kind} {url} gives the start page's failure text (it says '{state.get('status')}')")
        copies = page.cached(url)
        check.expect(not copies, f"nothing is kept of the {kind} {url} (kept: {copies})")
        if i > 0:
            prev = cases[i - 1][0]
            check.expect(Host.asked(prev) == after[prev] + 1, f"the next start fetches {prev} from the host again")
        after[url] = Host.asked(url)
        page.save_console(picture.replace(".png", "-console.txt"))
        if i == 0:
            check.expect(seed_save(page), "a save is written into IndexedDB")
    state = page.load()
    check.expect(bool(state.get("touch")), f"the next start runs the game (the page says '{state.get('status')}')")
    last = cases[-1][0]
    check.expect(Host.asked(last) == after[last] + 1, f"the next start fetches {last} from the host again")
    for url, _, _ in cases:
        ok, copies = good_copy(page, url, read(site, url))
        check.expect(ok, f"{url} is kept with its right bytes ({copies})")
    check.expect(page.begin(), "the engine runs after the first touch")
    check.expect(page.js("tessoriaStart.engine") == "threads", "an isolated page runs the engine with threads")


def open_song_list(page, check):
    """From the title to the song list by START; the songs of the list's rows, top first."""
    page.js(WATCH_ASKS)
    page.browser.pump(5)  # the boot screen's logo
    start_x, start_y = (1920 / 2 + 330) * SCALE, 700 * SCALE
    pace = PagePace(page)
    pictured = False
    while not pace.hung():
        asked = page.js("JSON.stringify(Module.tessoriaAsked.splice(0))")
        if any(n.startswith("song:") for n in json.loads(asked)):
            break
        if not pictured:
            page.shot("title.png")
            pictured = True
        page.tap(start_x, start_y)
        page.browser.pump(2.5)
    else:
        check.expect(False, "the song list opens from the title's START")
        return []
    pump_frames(page, 3)  # the rows come in
    page.js("Module.tessoriaAsked.length = 0")
    pump_frames(page, 0.5)
    rows = []
    for name in json.loads(page.js("JSON.stringify(Module.tessoriaAsked.splice(0))")):
        if not name.startswith("song:"):
            continue
        if name in rows:
            break  # the next frame's first row
        rows.append(name)
    check.expect(len(rows) >= 5, f"the song list shows rows {rows}")
    return rows


def songs_stage(page, check, build, site):
    check.stage = "songs"
    if not page.running:
        state = page.load()
        check.expect(bool(state.get("touch")) and page.begin(), f"the game starts ({state})")
    rows = open_song_list(page, check)
    if len(rows) < 5:
        return []
    page.shot("song-list.png")
    # Row 0 tapped, as a player chooses a song; its pack comes cut in half.
    Host.faults["song"] = "half"
    page.tap(1560 * SCALE, (120 + 60) * SCALE)
    first = rows[0]
    state = page.settle(first)
    answered = [a for a in Host.answered if a[1] == "half"]
    check.expect(bool(answered) and answered[-1][0] == song_pack(build, first),
                 f"the tapped row's pack {song_pack(build, first)} was answered with half its bytes ({answered})")
    check.expect(state == -3, f"{first}, cut in half, is a failed download ({state})")
    # Two more songs answered wrongly, and one whose wrong copy a worker before the check kept.
    portal, scramble, kept = rows[1], rows[2], rows[3]
    Host.faults[song_pack(build, portal)] = "portal"
    Host.faults[song_pack(build, scramble)] = "scrambled"
    url = song_pack(build, kept)
    cache = "tessoria-" + build["version"]
    page.js(PUT_CACHED % (json.dumps(cache), json.dumps(url),
                          json.dumps(base64.b64encode(scrambled(read(site, url))).decode()),
                          json.dumps("application/octet-stream")))
    kept_before = Host.asked(url)
    for name in (portal, scramble, kept):
        page.content(name, want=True)
    for name, kind in ((portal, "a portal's page"), (scramble, "scrambled bytes"), (kept, "a scrambled copy in the cache")):
        state = page.settle(name)
        check.expect(state == -3, f"{name} with {kind} is a failed download ({state})")
    check.expect(Host.asked(url) == kept_before, f"{kept}'s wrong copy came from the cache, not the host")
    page.browser.pump(0.6)
    page.shot("songs-cannot-download.png")
    for name in (first, portal, scramble, kept):
        copies = page.cached(song_pack(build, name))
        check.expect(not copies, f"nothing is kept of {name} after its failure ({copies})")
    # Each next try goes to the host, and the song arrives with its right bytes.
    for name in (first, portal, scramble, kept):
        before = Host.asked(song_pack(build, name))
        page.content(name, want=True)
        state = page.settle(name)
        check.expect(state == -1 and Host.asked(song_pack(build, name)) == before + 1,
                     f"{name} tried again: from the host ({Host.asked(song_pack(build, name)) - before} request), "
                     f"here ({state})")
        ok, copies = good_copy(page, song_pack(build, name), read(site, song_pack(build, name)))
        check.expect(ok, f"{name} is kept with its right bytes ({copies})")
    page.browser.pump(1.0)
    page.shot("songs-arrived.png")
    page.save_console("songs-console.txt")
    return rows


def reload_stage(page, check, build, songs):
    check.stage = "reload"
    before = list(Host.requests)
    state = page.load()
    check.expect(bool(state.get("touch")) and page.begin(), "the game starts again")
    for name in songs:
        page.content(name, want=True)
        check.expect(page.settle(name) == -1, f"{name} is here after the reload")
    asked = [p for p in Host.requests[len(before):] if p.startswith(("packs/", "engine/"))]
    check.expect(not asked, f"nothing of the engine or the songs came from the host ({asked})")


def update_stage(page, check, first, next_site, songs):
    check.stage = "update"
    nxt = build_of(next_site)
    old_cache, new_cache = "tessoria-" + first["version"], "tessoria-" + nxt["version"]
    carried, dropped = songs[0], songs[4]
    # A worker before the check kept a portal's page as a song the player had fetched.
    dropped_url = song_pack(first, dropped)
    page.js(PUT_CACHED % (json.dumps(old_cache), json.dumps(dropped_url), json.dumps(base64.b64encode(PORTAL).decode()),
                          json.dumps("text/html")))
    Host.root = next_site
    boot = nxt["packs"]["boot"]["url"]
    check.expect(boot != first["packs"]["boot"]["url"], "the new build has a boot pack of its own")
    # The browser may answer the page's check for a new worker from the check it made itself
    # just before (after the last start): then the next start finds it. And the page waits only
    # a few seconds for the check: on a loaded machine it may start the old build without having
    # seen the install, which goes on behind it. That install is let end (failing on the
    # scrambled pack) before the next try, with the pack scrambled again for it, so that no
    # install ever gets the right bytes here.
    for _ in range(4):
        Host.faults[boot] = "scrambled"
        state = page.load()
        if state.get("worker") == "updating":
            break
        pace = PagePace(page)
        while page.js(INSTALLING) and not pace.hung():
            page.browser.pump(0.2)
    Host.faults.pop(boot, None)
    check.expect((boot, "scrambled") in Host.answered, f"the new build's boot pack {boot} was answered scrambled to its worker")
    check.expect(bool(state.get("touch")) and state.get("version") == first["version"],
                 f"the old build starts when the new one could not be fetched ({state})")
    check.expect(any("the new version could not be fetched" in line for line in page.browser.console),
                 "the page says the new version could not be fetched")
    copies = page.cached(boot)
    check.expect(not copies, f"nothing is kept of the scrambled new boot pack ({copies})")
    # The next start: the new build is fetched whole and taken over.
    state = page.load()
    check.expect(bool(state.get("touch")) and state.get("version") == nxt["version"] and
                 state.get("updatedFrom") == first["version"],
                 f"the next start runs the new build over the old ({state})")
    caches = json.loads(page.js("caches.keys().then(k => JSON.stringify(k))") or "[]")
    check.expect(caches == [new_cache], f"the new build's cache is the only one ({caches})")
    ok, copies = good_copy(page, boot, read(next_site, boot))
    check.expect(ok, f"the new boot pack is kept with its right bytes ({copies})")
    ok, copies = good_copy(page, song_pack(nxt, carried), read(next_site, song_pack(nxt, carried)))
    check.expect(ok, f"{carried}, kept right by the old build, is taken along ({copies})")
    copies = page.cached(dropped_url)
    check.expect(not copies, f"the wrong copy of {dropped} is not taken along ({copies})")
    check.expect(page.begin(), "the new build's engine runs")
    before = Host.asked(dropped_url)
    page.content(dropped, want=True)
    check.expect(page.settle(dropped) == -1 and Host.asked(dropped_url) == before + 1,
                 f"{dropped} comes from the host and is here")
    ok, copies = good_copy(page, dropped_url, read(next_site, dropped_url))
    check.expect(ok, f"{dropped} is kept with its right bytes ({copies})")
    page.save_console("update-console.txt")
    return nxt


def plain_stage(port, check, build, site, songs):
    """The site over plain HTTP on a name that is not this machine's: no secure context."""
    check.stage = "plain"
    browser = Browser(SIZE[0], SIZE[1], scale=1, flags=["--host-resolver-rules=MAP tessoria.test 127.0.0.1"])
    try:
        page = Page(browser, f"http://tessoria.test:{port}/", check)
        state = page.load()
        context = page.js("JSON.stringify([window.isSecureContext, !!(window.crypto && crypto.subtle), "
                          "!!navigator.serviceWorker])")
        check.expect(json.loads(context or "[]") == [False, False, False],
                     f"the page is in no secure context: [secure, subtle, worker] = {context}")
        check.expect(bool(state.get("touch")), f"the engine and the boot pack pass the page's own SHA-256 ({state})")
        check.expect(page.js("tessoriaStart.engine") == "plain", "a page that shares no memory runs the plain engine")
        # The page's own SHA-256 against Python's at the lengths where its padding changes.
        lengths = [0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096 + 7]
        got = json.loads(page.js("JSON.stringify(%s.map(n => tessoriaStart.sha256(Uint8Array.from({length: n}, "
                                 "(_, i) => (i * 131 + n) & 255))))" % json.dumps(lengths)) or "[]")
        want = [sha256(bytes((i * 131 + n) & 255 for i in range(n))) for n in lengths]
        check.expect(got == want, f"the page's SHA-256 is right at lengths {lengths}")
        check.expect(page.begin(), "the engine runs after the first touch")
        name = next(n for n in sorted(build["packs"]) if n.startswith("song:") and n not in songs)
        url = song_pack(build, name)
        Host.faults[url] = "scrambled"
        before = Host.asked(url)
        page.content(name, want=True)
        check.expect(page.settle(name) == -3, f"{name} with scrambled bytes is a failed download")
        page.content(name, want=True)
        check.expect(page.settle(name) == -1 and Host.asked(url) == before + 2,
                     f"{name} tried again comes from the host, past the browser's cache, and is here")
        page.save_console("plain-console.txt")
    finally:
        browser.close()


def pack_next(web, data, icons, out):
    """A second build of the site: the same files but for a stamp in the boot pack."""
    # Debian's python3 has fontTools and brotli (python3-fonttools, python3-brotli).
    return subprocess.Popen(["/usr/bin/python3", os.path.join(SOURCE, "tools", "web", "pack_site.py"),
                             "--engine", os.path.join(web, "cmake", "engine"),
                             "--engine-threads", os.path.join(web, "cmake-threads", "engine"), "--data", data,
                             "--page", os.path.join(SOURCE, "src", "platform", "web", "site"), "--icons", icons,
                             "--source", SOURCE, "--cache", os.path.join(web, "pack-cache"), "--out", out,
                             "--stamp", "fetch-next"], stdout=subprocess.DEVNULL)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    web, data, icons, pictures = (os.path.abspath(a) for a in sys.argv[1:])
    site = os.path.join(web, "site")
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"web fetch: {site} holds no site (make web-journey)")
    shutil.rmtree(pictures, ignore_errors=True)
    os.makedirs(pictures)
    next_site = os.path.join(pictures, "next-site")
    packing = pack_next(web, data, icons, next_site)
    first = build_of(site)
    Host.root = site
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), FaultyHandler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    check = Check(pictures)
    # For a look at some stages alone: WEB_FETCH_STAGES=songs,update (the song list is the
    # ground of every later stage).
    chosen = os.environ.get("WEB_FETCH_STAGES", ",".join(STAGES)).split(",")
    began = time.time()
    browser = None
    try:
        # localhost: a secure context, as a served site's would be (the worker, the caches).
        browser = Browser(SIZE[0], SIZE[1], scale=1, profile=os.path.join(pictures, "profile"))
        page = Page(browser, f"http://localhost:{port}/", check)
        if "engine" in chosen:
            engine_stage(page, check, first, site)
        else:
            page.load()
            check.expect(seed_save(page), "a save is written into IndexedDB")
        songs = songs_stage(page, check, first, site) if set(chosen) - {"engine"} else []
        if len(songs) >= 5:
            if "reload" in chosen:
                reload_stage(page, check, first, songs[:4])
            check.expect(packing.wait(300) == 0, "the second build is packed")
            if "update" in chosen:
                update_stage(page, check, first, next_site, songs)
            browser.close()
            browser = None
            if "plain" in chosen:
                plain_stage(port, check, build_of(next_site), next_site, songs)
    finally:
        if browser is not None:
            browser.close()
        server.shutdown()
        if packing.poll() is None:
            packing.kill()
        shutil.rmtree(os.path.join(pictures, "profile"), ignore_errors=True)
        shutil.rmtree(next_site, ignore_errors=True)
    print(f"web fetch: {round(time.time() - began)} s; wrong answers given: {Host.answered}")
    for p in check.problems:
        print(f"web fetch: {p}", file=sys.stderr)
    if check.problems:
        sys.exit(1)
    print(f"web fetch: every check passed; pictures in {pictures}")


if __name__ == "__main__":
    main()
