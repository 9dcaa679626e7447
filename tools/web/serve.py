#!/usr/bin/env python3
"""Serves the browser build (build-web/site) on 127.0.0.1, as a static host should: each file
with its type, the compressed copy beside it (.br, else .gz) where the browser accepts it, with
Content-Encoding and Vary, and the two pages that name a build (index.html, sw.js) never from
a cache without asking; and every answer with the headers that isolate the page
(Cross-Origin-Opener-Policy, Cross-Origin-Embedder-Policy), under which the game runs its engine
with threads and mixes its sound off the page's thread.

Usage: tools/web/serve.py [site folder] [--port N] [--no-isolation]
"""
import argparse
import functools
import http.server
import os
import sys
import threading
import urllib.parse

# Files named by their content never change; the pages that name them must be asked for anew.
UNNAMED = {"/", "/index.html", "/sw.js", "/app.webmanifest"}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    isolate = True  # a host that sends no isolation headers: False
    # Browsers compile WebAssembly as it streams in only when it comes as application/wasm.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".pack": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            if encoding in accepted and os.path.isfile(path + suffix) and os.path.isfile(path):
                return self._send_file(path, path + suffix, encoding)
        if os.path.isfile(path):
            return self._send_file(path, path, None)
        return super().send_head()

    def _send_file(self, path, body_path, encoding):
        try:
            f = open(body_path, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        if self.isolate:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        route = urllib.parse.urlsplit(self.path).path
        if route in UNNAMED or route.endswith("/"):
            self.send_header("Cache-Control", "no-cache")
        elif not route.endswith(".txt"):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        self.end_headers()
        return f


class QuietSiteHandler(SiteHandler):
    def log_message(self, *args):
        pass


def site_and_folder(usage, name, make):
    """A check's two arguments, the site folder and a folder for what it writes (made here): it
    exits with `usage` when they are not two, and says so when the site is not built (`make`)."""
    if len(sys.argv) != 3:
        sys.exit(usage)
    site, folder = (os.path.abspath(a) for a in sys.argv[1:])
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"{name}: {site} holds no site ({make})")
    os.makedirs(folder, exist_ok=True)
    return site, folder


def serve_in_background(site):
    """`site` served quietly on a free port of 127.0.0.1 from a thread of its own, for a check
    or a benchmark: the server (its port is server.server_address[1]; shutdown() stops it)."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietSiteHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serve the browser build of Tessoria.")
    parser.add_argument("site", nargs="?", default=os.path.join(here, "..", "..", "build-web", "site"))
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--no-isolation", action="store_true", help="serve as a host that cannot send headers")
    args = parser.parse_args()
    SiteHandler.isolate = not args.no_isolation
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: {site} has no index.html (run make web)")
    handler = functools.partial(SiteHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"Tessoria at http://127.0.0.1:{args.port}/ (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
