#!/usr/bin/env python3
"""Opens the browser build in headless Chromium, gives the first gesture (a click, or a touch
with --touch) on the page's "Touch to start", answers the nickname field, and takes screenshots
at given times after that while printing the page's console.

Usage: tools/web/look.py URL OUTDIR [--at 3,8,15] [--name Tester] [--touch] [--reload] [--size WxH] [--dpr R]
                        [--lang ja-JP]
--name takes answers separated by "|", given in turn each time the field stands (the game's
messages on a refused answer are accepted), e.g. --name '|seventeen letters|Tester'.
--reload loads the page a second time afterwards (the save file must come back from IndexedDB:
no nickname field the second time)."""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402


FIELD_OPEN = "(() => { const f = document.getElementById('text-field'); return !!f && !f.hidden; })()"


def visit(browser, url, times, outdir, tag, answers, touch):
    browser.call("Page.navigate", url=url)
    shots = []

    def shot(name):
        path = os.path.join(outdir, f"{tag}-{name}.png")
        browser.screenshot(path)
        shots.append(path)
        print(f"screenshot {path}", flush=True)

    if not browser.wait_for("!!document.getElementById('touch-to-start')", 30):
        print("no 'Touch to start' on the page", flush=True)
    shot("start")
    w, h = browser.evaluate("[innerWidth, innerHeight]")
    (browser.tap if touch else browser.click)(w / 2, h / 2)
    for i, answer in enumerate(answers):
        if not browser.wait_for(FIELD_OPEN, 5):
            break
        browser.pump(0.3)
        shot(f"field{i}")
        if answer:
            browser.type_text(answer)
        browser.pump(0.2)
        shot(f"field{i}-typed")
        browser.key("Enter", "Enter", 13)
        browser.pump(0.5)
    start = time.time()
    for t in times:
        browser.pump(max(0, start + t - time.time()))
        shot(f"{t:g}s")
    return shots


def main():
    p = argparse.ArgumentParser()
    p.add_argument("url")
    p.add_argument("outdir")
    p.add_argument("--at", default="3,8,15")
    p.add_argument("--name", default="Tester")
    p.add_argument("--touch", action="store_true", help="the first gesture is a touch, not a click")
    p.add_argument("--reload", action="store_true")
    p.add_argument("--size", default="1688x780")
    p.add_argument("--dpr", type=float, default=0, help="this device pixel ratio")
    p.add_argument("--lang", default="", help="the browser's language, e.g. ja-JP or zh-TW")
    a = p.parse_args()
    os.makedirs(a.outdir, exist_ok=True)
    w, h = (int(v) for v in a.size.split("x"))
    times = [float(v) for v in a.at.split(",")]
    answers = a.name.split("|")
    # The ratio is the browser's own: one set by emulation is undone while a screenshot is taken.
    browser = Browser(w, h, scale=a.dpr)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=0, mobile=False)
        if a.lang:
            browser.call("Emulation.setLocaleOverride", locale=a.lang)
            browser.call("Network.setUserAgentOverride", userAgent=browser.evaluate("navigator.userAgent"),
                         acceptLanguage=a.lang)
        visit(browser, a.url, times, a.outdir, "first", answers, a.touch)
        if a.reload:
            visit(browser, a.url, times, a.outdir, "reload", answers, a.touch)
        print("audio:", browser.evaluate(
            "(() => { const c = Module.SDL2 && Module.SDL2.audioContext;"
            " return c ? c.state + ' at ' + c.sampleRate + ' Hz, ' + c.currentTime.toFixed(1) + ' s played, output latency '"
            " + Module.tessoriaOutputLatency + ' s taken into the position' : 'none'; })()"))
        print("frames per second:", browser.evaluate(
            "new Promise(done => { let n = 0; const t0 = performance.now();"
            " const tick = () => { n++; if (performance.now() - t0 < 1000) requestAnimationFrame(tick);"
            " else done(n); }; requestAnimationFrame(tick); })"))
        print("canvas:", browser.evaluate(
            "(() => { const c = document.getElementById('canvas');"
            " return c.width + 'x' + c.height + ' css ' + c.clientWidth + 'x' + c.clientHeight +"
            " ' dpr ' + devicePixelRatio; })()"))
    finally:
        print("--- console ---")
        for line in browser.console:
            print(line)
        browser.close()


if __name__ == "__main__":
    main()
