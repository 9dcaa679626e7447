#!/usr/bin/env python3
"""A first start of the site in headless Chromium on a good mobile network (12 Mbit/s down,
40 ms each way), as a new player's phone makes it: the bytes that came over the network and the
page's time from its navigation to

  the boot screen   the engine and the boot pack (the nickname entry shows)
  the first screen  the first screens' pack too: the title's and the tutorial's files
  the whole start   the later screens' (song select, options, result) and the song pictures' packs

The player's touch that lets the sound start is given as soon as the page asks for it, so the
times are the network's and the page's, not a player's. Each figure is the median of `runs`
starts, each on a fresh profile (nothing kept from the one before). The network is the
server's own: every answer waits the latency, and every byte of all answers together goes
through one link of the given rate. (Chromium's network emulation now and then lets the service
worker's fetches through unthrottled; a start on this link is the same every time.)

Usage: first_start.py <site folder> [runs]   (prints a table; exits non-zero when a start fails)
"""
import http.server
import json
import os
import statistics
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from cdp import Browser  # noqa: E402
from serve import SiteHandler  # noqa: E402

MOBILE = {"download": 1.5e6, "latency_ms": 40}
PHONE = (844, 390, 2)
PORT = 8744  # localhost, a secure context (the service worker, as a served site's)
STEPS = (("the boot screen", "boot"), ("the first screen", "screens"), ("the whole start", "pictures"))

STATE = """JSON.stringify(window.tessoriaStart ? {engineAt: tessoriaStart.engineAt, packsAt: tessoriaStart.packsAt,
  urls: Object.fromEntries(Object.entries(JSON.parse(document.getElementById('build').textContent).packs)
                           .map(([n, p]) => [n, p.url]))} : null)"""


class Link:
    """One link that every answer shares: `send(n)` returns once n more bytes have gone over it."""
    lock = threading.Lock()
    free_at = 0.0

    @classmethod
    def send(cls, n):
        with cls.lock:
            cls.free_at = max(time.monotonic(), cls.free_at) + n / MOBILE["download"]
            wait = cls.free_at - time.monotonic()
        if wait > 0:
            time.sleep(wait)


class Throttled:
    """A connection's output through the link."""

    def __init__(self, out):
        self.out = out

    def write(self, data):
        view = memoryview(data)
        for at in range(0, len(view), 16384):
            Link.send(len(view[at:at + 16384]))
            self.out.write(view[at:at + 16384])
        return len(view)

    def __getattr__(self, name):
        return getattr(self.out, name)


def serve(site):
    class Quiet(SiteHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=site, **kwargs)

        def setup(self):
            super().setup()
            self.wfile = Throttled(self.wfile)

        def handle_one_request(self):
            time.sleep(MOBILE["latency_ms"] / 1000)
            super().handle_one_request()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def bytes_until(transfers, url):
    """Every byte that had come when the file at `url` had come whole."""
    for i, t in enumerate(transfers):
        if t[1].endswith(url):
            return sum(u[2] for u in transfers[:i + 1])
    return None


def one_start(port):
    """{step: (bytes, seconds)} of one first start, or a text saying what went wrong."""
    w, h, ratio = PHONE
    browser = Browser(w, h, scale=ratio, flags=[f"--host-resolver-rules=MAP localhost:{PORT} 127.0.0.1:{port}"])
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=0, mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=10)
        browser.watch_network()
        browser.call("Page.navigate", url=f"http://localhost:{PORT}/")
        if not browser.wait_for("!!document.getElementById('touch-to-start')", 120):
            return "the page never asked for the first touch"
        browser.tap(w / 2, h / 2)
        if not browser.wait_for("!!(window.tessoriaStart && tessoriaStart.packsAt.pictures)", 120):
            return f"the packs after the boot did not come: {browser.evaluate(STATE)}"
        browser.pump(1.0)  # the last transfer's end, as the network tells it
        state = json.loads(browser.evaluate(STATE))
        at = {"boot": state["engineAt"], **state["packsAt"]}
        out = {}
        for label, pack in STEPS:
            got = bytes_until(browser.transfers, state["urls"][pack])
            if got is None or not at.get(pack):
                return f"no figure for {label}: {state}"
            out[label] = (got, at[pack] / 1000)
        return out
    finally:
        browser.close()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 3
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"first_start: no site in {site}")
    server = serve(site)
    starts = []
    try:
        for _ in range(runs):
            got = one_start(server.server_address[1])
            if isinstance(got, str):
                sys.exit(f"first_start: {got}")
            starts.append(got)
            time.sleep(0.5)
    finally:
        server.shutdown()
    print(f"first start at 12 Mbit/s with 40 ms latency ({runs} starts, medians; the page's time from its navigation)")
    for label, _ in STEPS:
        mb = statistics.median(s[label][0] for s in starts) / 1e6
        seconds = statistics.median(s[label][1] for s in starts)
        print(f"  to {label:17} {mb:6.2f} MB  {seconds:5.2f} s")


if __name__ == "__main__":
    main()
