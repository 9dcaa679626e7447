#!/usr/bin/env python3
"""Opens the browser build in headless Chromium, answers the nickname prompt, and takes
screenshots at given times while printing the page's console.

Usage: tools/web/look.py URL OUTDIR [--at 3,8,15] [--name Tester] [--reload] [--size WxH] [--dpr R]
--reload loads the page a second time afterwards (the save file must come back from IndexedDB:
no nickname prompt the second time)."""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402


def visit(browser, url, times, outdir, tag):
    browser.call("Page.navigate", url=url)
    start = time.time()
    shots = []
    for t in times:
        browser.pump(max(0, start + t - time.time()))
        path = os.path.join(outdir, f"{tag}-{t:g}s.png")
        browser.screenshot(path)
        shots.append(path)
        print(f"screenshot {path}", flush=True)
    return shots


def main():
    p = argparse.ArgumentParser()
    p.add_argument("url")
    p.add_argument("outdir")
    p.add_argument("--at", default="3,8,15")
    p.add_argument("--name", default="Tester")
    p.add_argument("--reload", action="store_true")
    p.add_argument("--size", default="1688x780")
    p.add_argument("--dpr", type=float, default=0, help="emulate this device pixel ratio")
    a = p.parse_args()
    os.makedirs(a.outdir, exist_ok=True)
    w, h = (int(v) for v in a.size.split("x"))
    times = [float(v) for v in a.at.split(",")]
    browser = Browser(w, h, answers=[a.name])
    try:
        if a.dpr:
            browser.call("Emulation.setDeviceMetricsOverride", width=w, height=h, deviceScaleFactor=a.dpr, mobile=False)
        visit(browser, a.url, times, a.outdir, "first")
        if a.reload:
            visit(browser, a.url, times, a.outdir, "reload")
        print("audio:", browser.evaluate(
            "(() => { const c = Module.SDL2 && Module.SDL2.audioContext;"
            " return c ? c.state + ' at ' + c.sampleRate + ' Hz, ' + c.currentTime.toFixed(1) + ' s played' : 'none'; })()"))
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
