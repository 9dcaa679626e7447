#!/usr/bin/python3
"""Makes the browser game's site: a static folder that any web host can serve.

  index.html            the start page (no WebAssembly): the build's description inline, the
                        download's progress, the portrait hint
  start.<hash>.js       the start page's script: the service worker, the engine, the packs
  sw.js                 the service worker of this build (its version inside)
  app.webmanifest, icons/   what a phone needs to add the game to its home screen
  engine/tessoria.<hash>.js, .wasm   the engine for a page that shares no memory
  engine/tessoria-threads.<hash>.js, .wasm, .worker.js   the engine with threads, which a
                        cross-origin isolated page runs (its mixer off the page's thread)
  packs/<name>.<hash>.pack  the game's data folder in packs, each fetched as a whole:
      boot        what the boot screen needs: the font's subset, the shaders, the catalogue,
                  the sprite manifest and the few images the boot draws, the system sounds
      screens     the first screens after the boot: the title's and the play's images and the
                  tutorial's music and charts, fetched while the boot screen shows
      later       the later screens' images (song select, options, result) and the
                  calibration's clicks, fetched once the first screens' pack has come
      pictures    the song pictures, fetched after the later screens' pack
      song-<keyword>  a song's music and charts, fetched the first time the song is wanted
      font        the whole font, fetched the first time a glyph outside the subset is needed
  .br and .gz beside every file of more than 1 KiB that they make smaller

The images are packed as Debian's optipng stores them smaller, losslessly (the same pixels), each
kept in the cache by its content; without optipng they are packed as they are, and the log says so.

Every file but index.html, sw.js, the manifest and the icons is named by its content, so a
host's caches never mix two builds; the service worker keeps one build's files at a time. The
build's description gives each file's length and whole SHA-256 besides: the page uses, and the
worker keeps, only a body that has both (a captive portal's page or a cut transfer is not the file).

The font's subset covers every character in the game's source texts and the catalogue, and
the whole of Latin-1, the kana and the full-width forms (nicknames), made with fontTools.

Usage: pack_site.py --engine DIR --engine-threads DIR --data DIR --page DIR --icons DIR --source DIR --out DIR
                    [--cache DIR] [--stamp TEXT]
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import io
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import threading

try:
    import brotli
    from fontTools import subset as ft_subset
    from fontTools.ttLib import TTFont
except ImportError as e:  # the Debian packages python3-brotli and python3-fonttools
    sys.exit(f"pack_site: {e} (install python3-brotli and python3-fonttools)")

# Which pack a sprite travels in, by its name's start: the first screens' (the title, and for a
# new player the tutorial's play), the later screens' (song select, options, result), the song
# pictures'. Everything else of the data folder that is not a song's is the boot's.
SPRITE_PACKS = (("title_", "screens"), ("game_", "screens"), ("result_", "later"),
                ("select_", "later"), ("option_", "later"), ("songimage", "pictures"))
# Sounds no first screen plays: the calibration's click track.
LATER_SOUNDS = {"system_sound/click.ogg"}
# The packs a first start fetches after the boot, in this order, each once the one before has come.
AFTER_BOOT = ("screens", "later", "pictures")
OPTIPNG = ("optipng", "-quiet", "-o2")
# The tutorial's files travel with the first screens; its keyword is the game's own.
TUTORIAL_HEADER = os.path.join("src", "state", "tutorial_song.h")
# Characters a nickname may hold beyond the game's own texts.
NICKNAME_RANGES = [(0x20, 0x7F), (0xA0, 0x100), (0x2000, 0x2070), (0x3000, 0x3100), (0xFF00, 0xFFF0)]
SHELL = ("index.html", "app.webmanifest", "icons/icon-192.png", "icons/icon-512.png")
COMPRESS_MIN = 1024


def tutorial_keyword(source):
    """The tutorial's keyword as the game's header gives it."""
    path = os.path.join(source, TUTORIAL_HEADER)
    with open(path, encoding="utf-8") as f:
        m = re.search(r'kKeyword\s*=\s*"([^"]+)"', f.read())
    if not m:
        sys.exit(f"pack_site: no tutorial keyword in {path}")
    return m.group(1)


def sha(data):
    return hashlib.sha256(data).hexdigest()[:12]


def full_sha(data):
    return hashlib.sha256(data).hexdigest()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def source_texts(source):
    """Every character of the string literals of the game's sources."""
    chars = set()
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for root, _, files in os.walk(os.path.join(source, "src")):
        for name in files:
            if name.endswith((".cpp", ".h")):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    for m in literal.finditer(f.read()):
                        chars.update(m.group(1))
    return chars


def font_subset(font_path, chars):
    font = TTFont(font_path, recalcTimestamp=False)
    options = ft_subset.Options()
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    sub = ft_subset.Subsetter(options)
    sub.populate(unicodes=sorted(ord(c) for c in chars))
    sub.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue(), len(font.getBestCmap())


def data_files(data):
    out = []
    for root, _, files in os.walk(data):
        for name in files:
            path = os.path.relpath(os.path.join(root, name), data).replace(os.sep, "/")
            out.append(path)
    return sorted(out)


def song_of(path):
    """The keyword whose music or chart the data file is, if any."""
    if path.startswith("ogg/") and path.endswith(".ogg"):
        return path[4:-4]
    if path.startswith("bitmap/") and path.endswith(".tsb"):
        return path[7:].split(".")[0]
    return None


def sprite_pack(name):
    """The pack of the sprite file `name` where it is not the boot's."""
    return next((pack for start, pack in SPRITE_PACKS if name.startswith(start)), None)


def make_pack(name, members):
    """members: [(path in the data folder, bytes)] -> (pack bytes, index)."""
    blob, index, at = bytearray(), [], 0
    for path, data in members:
        index.append([path, at, len(data)])
        blob += data
        at += len(data)
    return bytes(blob), index


class Compressor:
    """.br and .gz beside a file, kept in a cache by content so that a rebuild is quick."""

    def __init__(self, cache):
        self.cache = cache
        os.makedirs(cache, exist_ok=True)

    def copies(self, data, quality):
        key = f"{sha(data)}-{quality}"
        br_path, gz_path = os.path.join(self.cache, key + ".br"), os.path.join(self.cache, key + ".gz")
        if not (os.path.exists(br_path) and os.path.exists(gz_path)):
            # Two files of the same bytes may compress at once: each writes a part of its own.
            part = f".part{os.getpid()}-{threading.get_ident()}"
            write(br_path + part, brotli.compress(data, quality=quality))
            write(gz_path + part, gzip.compress(data, 9, mtime=0))
            os.replace(br_path + part, br_path)
            os.replace(gz_path + part, gz_path)
        return read(br_path), read(gz_path)


def png_size(data):
    """A PNG's width and height from its header, or None for bytes that are no PNG."""
    if len(data) < 24 or data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


class Optimiser:
    """The images as optipng stores them smaller (lossless: it only finds a smaller encoding of
    the same pixels), kept in a cache by content so that a rebuild is quick. Without optipng,
    or where it fails on an image, the image stays as it is."""

    def __init__(self, cache):
        self.cache = cache
        self.tool = shutil.which(OPTIPNG[0])
        os.makedirs(cache, exist_ok=True)

    def smaller(self, data):
        if not self.tool or png_size(data) is None:
            return data
        key = sha(data + " ".join(OPTIPNG).encode())
        path = os.path.join(self.cache, key + ".png")
        if not os.path.exists(path):
            part = f"{path}.part{os.getpid()}-{threading.get_ident()}"
            write(part + ".in", data)
            done = subprocess.run([self.tool, *OPTIPNG[1:], "-out", part, part + ".in"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            os.remove(part + ".in")
            if done.returncode != 0 or not os.path.exists(part):
                print(f"pack_site: optipng failed on an image ({done.stderr.decode(errors='replace').strip()}): "
                      "it is packed as it is", file=sys.stderr)
                return data
            os.replace(part, path)
        body = read(path)
        # Never an image of another size, nor a larger file.
        return body if png_size(body) == png_size(data) and len(body) <= len(data) else data


def main():
    ap = argparse.ArgumentParser(description="Pack the browser game's site.")
    for arg in ("engine", "engine-threads", "data", "page", "icons", "source", "out"):
        ap.add_argument("--" + arg, required=True)
    ap.add_argument("--cache", help="where compressed copies are kept between builds")
    ap.add_argument("--stamp", help="a text the boot pack holds as build-stamp.txt (a test's second build)")
    args = ap.parse_args()
    data = os.path.abspath(args.data)
    out = os.path.abspath(args.out)
    staging = out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    site = {}  # site path -> bytes

    # The two engines.
    def engine_files(folder, name, kinds):
        files = {}
        for kind in kinds:
            body = read(os.path.join(folder, "tessoria." + kind))
            path = f"engine/{name}.{sha(body)}.{kind}"
            site[path] = body
            files[kind.replace(".", "_")] = {"url": path, "size": len(body), "sha256": full_sha(body)}
        return files
    engine = engine_files(args.engine, "tessoria", ("js", "wasm"))
    engine_threads = engine_files(args.engine_threads, "tessoria-threads", ("js", "wasm", "worker.js"))

    # The data folder in packs, its images as optipng stores them.
    tutorial = tutorial_keyword(args.source)
    members = {"boot": [], "screens": [], "later": [], "pictures": []}
    full_font = None
    optimiser = Optimiser(os.path.join(args.cache or out + ".cache", "png"))
    if not optimiser.tool:
        print("pack_site: optipng is missing: the images are packed as they are, larger "
              "(install Debian's optipng for a smaller first start)", file=sys.stderr)
    jobs = int(os.environ.get("JOBS") or 0) or len(os.sched_getaffinity(0))
    paths = data_files(data)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        # The largest first: they take the longest.
        by_size = sorted(paths, key=lambda p: -os.path.getsize(os.path.join(data, p)))
        bodies = dict(zip(by_size, pool.map(lambda p: optimiser.smaller(read(os.path.join(data, p)))
                                            if p.endswith(".png") else read(os.path.join(data, p)), by_size)))
    for path in paths:
        body = bodies[path]
        if path == "font.ttf":
            full_font = body
            continue
        if path.endswith("LICENSE"):
            site[path + ".txt"] = body  # beside the game, not in it
            continue
        song = song_of(path)
        if song == tutorial:
            members["screens"].append((path, body))
        elif song:
            members.setdefault("song-" + song, []).append((path, body))
        elif path.startswith("sprites/") and sprite_pack(os.path.basename(path)):
            members[sprite_pack(os.path.basename(path))].append((path, body))
        elif path in LATER_SOUNDS:
            members["later"].append((path, body))
        else:
            members["boot"].append((path, body))
    if full_font is None:
        sys.exit(f"pack_site: no font.ttf in {data}")
    chars = source_texts(args.source)
    with open(os.path.join(data, "songlist.tsf"), encoding="utf-8", errors="replace") as f:
        chars.update(f.read())
    for lo, hi in NICKNAME_RANGES:
        chars.update(map(chr, range(lo, hi)))
    chars = {c for c in chars if ord(c) >= 0x20}
    subset, glyphs = font_subset(os.path.join(data, "font.ttf"), chars)
    members["boot"].append(("font.ttf", subset))
    if args.stamp:
        members["boot"].append(("build-stamp.txt", args.stamp.encode()))
    members["font"] = [("font-full.ttf", full_font)]

    packs = {}
    for name, files in members.items():
        if not files:
            continue
        blob, index = make_pack(name, files)
        path = f"packs/{name}.{sha(blob)}.pack"
        site[path] = blob
        key = "song:" + name[5:] if name.startswith("song-") else name
        packs[key] = {"url": path, "size": len(blob), "sha256": full_sha(blob), "files": index}

    # The page.
    page = args.page
    start_js = read(os.path.join(page, "start.js"))
    start_path = f"start.{sha(start_js)}.js"
    site[start_path] = start_js
    for size in (192, 512):
        site[f"icons/icon-{size}.png"] = read(os.path.join(args.icons, f"{size}x{size}", "apps", "tessoria.png"))
    site["app.webmanifest"] = read(os.path.join(page, "app.webmanifest"))
    # The build's version: every file's content, and the two pages that will hold it.
    version = sha("".join(f"{p}:{sha(site[p])}\n" for p in sorted(site)).encode() +
                  read(os.path.join(page, "index.html")) + read(os.path.join(page, "sw.js")))
    # The packs the page fetches after the boot, one after the other.
    described = {"version": version, "engine": engine, "engine_threads": engine_threads, "packs": packs,
                 "after_boot": [name for name in AFTER_BOOT if name in packs]}
    html = read(os.path.join(page, "index.html")).decode()
    build_json = json.dumps(described, separators=(",", ":"), ensure_ascii=False)
    html = html.replace("{{BUILD}}", build_json.replace("</", "<\\/")).replace("{{START}}", start_path)
    site["index.html"] = html.encode()
    # What the worker fetches whole before it takes over from an older build: the start, the
    # packs after the boot (so that every screen and picture stays there offline); a song or the
    # font only when the older build had the very same file.
    # Both engines: the worker cannot know which one the page will run.
    after_boot = [packs[name]["url"] for name in AFTER_BOOT if name in packs]
    first_start = list(SHELL) + [start_path] + [f["url"] for f in engine.values()] + \
        [f["url"] for f in engine_threads.values()] + [packs["boot"]["url"]] + after_boot
    # Every file of the build but the worker itself, with the length and hash the worker keeps it by.
    worker = {"version": version, "shell": list(SHELL) + [start_path], "first_start": first_start,
              "content": {p: [len(site[p]), full_sha(site[p])] for p in sorted(site)}}
    sw = read(os.path.join(page, "sw.js")).decode().replace("{{WORKER}}", json.dumps(worker, separators=(",", ":")))
    site["sw.js"] = sw.encode()

    # Compressed copies: quality 11 for what the first start waits for, 9 for the rest.
    compressor = Compressor(args.cache or os.path.join(out + ".cache"))
    quick = set(first_start) - set(after_boot)
    # The compressors run outside the interpreter's lock, so the files compress side by side on
    # the cores this process may use (JOBS, as the build's, where it is set).
    jobs = int(os.environ.get("JOBS") or 0) or len(os.sched_getaffinity(0))
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        copies = {path: pool.submit(compressor.copies, site[path], 11 if path in quick or path == "sw.js" else 9)
                  for path in sorted(site, key=lambda p: -len(site[p])) if len(site[path]) > COMPRESS_MIN}
    sizes = {}
    for path in sorted(site):
        body = site[path]
        write(os.path.join(staging, path), body)
        br = gz = None
        if path in copies:
            br, gz = copies[path].result()
            if len(br) < len(body) * 0.99:
                write(os.path.join(staging, path + ".br"), br)
                write(os.path.join(staging, path + ".gz"), gz if len(gz) < len(body) else body)
            else:
                br = gz = None
        sizes[path] = (len(body), len(br) if br else len(body), len(gz) if gz else len(body))
    shutil.rmtree(out, ignore_errors=True)
    os.replace(staging, out)

    def mb(n):
        return f"{n / 1e6:7.2f} MB"

    # What a page fetches before its boot screen: one engine, the threads' where the host isolates
    # the page as the README asks; then before its first screen (title or tutorial) the first
    # screens' pack; the later screens' and the pictures after that.
    plain = {f["url"] for f in engine.values()}
    boot_set = [p for p in first_start if p not in after_boot and p not in plain]
    first_screen = boot_set + [packs["screens"]["url"]]
    raw = sum(s[0] for s in sizes.values())
    print(f"site {out} (build {version}): {len(sizes)} files, {mb(raw)} raw, "
          f"{mb(sum(s[1] for s in sizes.values()))} with brotli, {mb(sum(s[2] for s in sizes.values()))} with gzip")
    print(f"  to the boot screen: {mb(sum(sizes[p][0] for p in boot_set))} raw, "
          f"{mb(sum(sizes[p][1] for p in boot_set))} with brotli")
    print(f"  to the first screen: {mb(sum(sizes[p][1] for p in first_screen))} with brotli; then the later screens "
          f"and the pictures: {mb(sum(sizes[p][1] for p in after_boot[1:]))}")
    print(f"  font subset: {len(subset)} bytes, {glyphs} characters (the whole font {len(full_font)} bytes)")
    for path in sorted(sizes, key=lambda p: -sizes[p][0])[:12]:
        print(f"  {mb(sizes[path][0])} {mb(sizes[path][1])} br  {path}")
    with open(os.path.join(out, "..", os.path.basename(out) + "-sizes.json"), "w") as f:
        json.dump({"version": version, "files": sizes, "boot": boot_set, "first_screen": first_screen,
                   "first_start": first_start}, f, indent=1)


if __name__ == "__main__":
    main()
