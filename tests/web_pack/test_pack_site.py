#!/usr/bin/python3
"""tools/web/pack_site.py on a small data folder of its own: every data file lands in exactly
one pack with its bytes (the first screens' apart from the later screens' and the song
pictures', which come after them), the images stored smaller with the very same pixels, the font's subset covers
the game's texts and nothing of a nickname's rarer characters, the compressed copies hold the
same bytes, every name the pages give exists and is named by its content, the page's and the
worker's descriptions give every file's length and whole SHA-256, and the same input packs to
the same build.

Usage: test_pack_site.py <source root> <game font>"""
import brotli
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

from fontTools.ttLib import TTFont

SOURCE = FONT = ""


def sha(data):
    return hashlib.sha256(data).hexdigest()[:12]


def png(width, height, pixel):
    """An RGBA PNG stored plainly (no filter, no compression), pixel(x, y) -> (r, g, b, a)."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 0)) + chunk(b"IEND", b""))


def pixels(data):
    """A PNG's pixels as RGBA bytes, whatever its colour type and bit depth (as the game's reader
    expands them: palette and transparency to RGBA, grey to RGB, opaque where it has no alpha)."""
    at, chunks = 8, {}
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[at + 8:at + 8 + n]
        at += 12 + n
    w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert depth <= 8 and interlace == 0, (depth, interlace)
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    bpp = max(1, channels * depth // 8)
    stride = (w * channels * depth + 7) // 8
    raw, rows, prev = zlib.decompress(chunks[b"IDAT"]), [], bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    palette, trns = chunks.get(b"PLTE", b""), chunks.get(b"tRNS", b"")
    out = bytearray()
    for line in rows:
        values = [(line[(k * depth) // 8] >> (8 - depth - (k * depth) % 8)) & ((1 << depth) - 1)
                  for k in range(w * channels)] if depth < 8 else list(line)
        for x in range(w):
            v = values[x * channels:(x + 1) * channels]
            if ctype == 3:
                out += palette[3 * v[0]:3 * v[0] + 3] + bytes([trns[v[0]] if v[0] < len(trns) else 255])
            elif ctype == 0:
                g = v[0] * 255 // ((1 << depth) - 1)
                opaque = not trns or struct.unpack(">H", trns[:2])[0] != v[0]
                out += bytes([g, g, g, 255 if opaque else 0])
            elif ctype == 4:
                out += bytes([v[0], v[0], v[0], v[1]])
            elif ctype == 2:
                opaque = not trns or struct.unpack(">HHH", trns[:6]) != tuple(v)
                out += bytes(v + [255 if opaque else 0])
            else:
                out += bytes(v)
    return w, h, bytes(out)


# Two images of the game's kinds: a glow on empty ground (alpha), and an opaque picture of few
# colours (one that an optimiser stores as a palette).
GLOW = png(40, 24, lambda x, y: (160, 64, 255, max(0, 255 - 12 * abs(x - 20) - 20 * abs(y - 12))))
PICTURE = png(30, 30, lambda x, y: ((10, 6, 18, 255), (64, 224, 255, 255), (255, 64, 192, 255))[(x // 10 + y // 10) % 3])


OPTIMISED = ("sprites/game_glow.png", "sprites/select_picture.png")


def build_of(site):
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        html = f.read()
    tag = '<script id="build" type="application/json">'
    start = html.index(tag) + len(tag)
    return json.loads(html[start:html.index("</script>", start)].replace("<\\/", "</"))


def worker_of(site):
    with open(os.path.join(site, "sw.js"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("var WORKER = ") + len("var WORKER = ")
    return json.loads(text[start:text.index(";\n", start)])


class PackSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="tessoria-pack-")
        data = cls.data = os.path.join(cls.tmp, "data")
        files = {
            "songlist.tsf": "<10001><Alpha><A><alpha><120><60><10><E:1><N:2><H:3><U:0>\n"
                            "<10002><Ωmega — 星><B><beta><120><60><10><E:1><N:0><H:0><U:0>\n",
            "ogg/alpha.ogg": b"OggS alpha" * 300,
            "bitmap/alpha.0.tsb": "#BPM 120\n",
            "bitmap/alpha.2.tsb": "#BPM 121\n",
            "ogg/beta.ogg": b"OggS beta" * 10,
            "ogg/tutorial.ogg": b"OggS tutorial",
            "bitmap/tutorial.0.tsb": "#BPM 90\n",
            "system_sound/title.ogg": b"OggS title",
            "shaders/screen.frag": "void main() {}\n",
            "sprites/manifest.tsv": "fade_black\t1\t1\t1\t1\t0\t0\n",
            "sprites/fade_black.png": b"\x89PNG fade",
            "sprites/title_logo.png": b"\x89PNG title" * 200,
            "sprites/select_back.png": b"\x89PNG select",
            "sprites/songimage.png": b"\x89PNG songs",
            "sprites/result_back.png": b"\x89PNG result",
            "sprites/option_back.png": b"\x89PNG options",
            "sprites/game_glow.png": GLOW,
            "sprites/select_picture.png": PICTURE,
            "system_sound/click.ogg": b"OggS click",
            "font-LICENSE": "SIL Open Font License\n",
        }
        for path, body in files.items():
            os.makedirs(os.path.dirname(os.path.join(data, path)), exist_ok=True)
            with open(os.path.join(data, path), "wb") as f:
                f.write(body.encode() if isinstance(body, str) else body)
        shutil.copy(FONT, os.path.join(data, "font.ttf"))
        cls.files = {p: open(os.path.join(data, p), "rb").read() for p in list(files) + ["font.ttf"]}
        icons = os.path.join(cls.tmp, "icons")
        for size in (192, 512):
            os.makedirs(os.path.join(icons, f"{size}x{size}", "apps"))
            with open(os.path.join(icons, f"{size}x{size}", "apps", "tessoria.png"), "wb") as f:
                f.write(b"\x89PNG icon %d" % size)
        engine = os.path.join(cls.tmp, "engine")
        os.makedirs(engine)
        with open(os.path.join(engine, "tessoria.js"), "w") as f:
            f.write("var Module = Module || {};\n" * 200)
        with open(os.path.join(engine, "tessoria.wasm"), "wb") as f:
            f.write(b"\0asm" + bytes(range(256)) * 64)
        threads = os.path.join(cls.tmp, "engine-threads")
        os.makedirs(threads)
        for kind, body in (("js", b"var Module = Module || {}; // threads\n" * 200),
                           ("wasm", b"\0asm threads" + bytes(range(256)) * 64),
                           ("worker.js", b"// the worker\n" * 100)):
            with open(os.path.join(threads, "tessoria." + kind), "wb") as f:
                f.write(body)
        cls.sites = []
        for n in range(2):
            site = os.path.join(cls.tmp, f"site{n}")
            subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "web", "pack_site.py"), "--engine", engine,
                            "--engine-threads", threads, "--data", data, "--page", os.path.join(SOURCE, "src", "platform", "web", "site"),
                            "--icons", icons, "--source", SOURCE, "--cache", os.path.join(cls.tmp, "cache"),
                            "--out", site], check=True, stdout=subprocess.DEVNULL)
            cls.sites.append(site)
        cls.site = cls.sites[0]
        cls.build = build_of(cls.site)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def pack_files(self, name):
        pack = self.build["packs"][name]
        blob = open(os.path.join(self.site, pack["url"]), "rb").read()
        self.assertEqual(len(blob), pack["size"])
        return {path: blob[at:at + n] for path, at, n in pack["files"]}

    def test_every_data_file_is_in_one_pack_with_its_bytes(self):
        found = {}
        for name in self.build["packs"]:
            for path, body in self.pack_files(name).items():
                self.assertNotIn(path, found, f"{path} in {name} and {found.get(path)}")
                found[path] = name
                if path not in ("font.ttf", "font-full.ttf") and path not in OPTIMISED:
                    self.assertEqual(body, self.files[path], path)
        self.assertEqual(self.pack_files("font")["font-full.ttf"], self.files["font.ttf"])
        expected = {
            "songlist.tsf": "boot", "system_sound/title.ogg": "boot", "shaders/screen.frag": "boot",
            "sprites/manifest.tsv": "boot", "sprites/fade_black.png": "boot", "font.ttf": "boot",
            "sprites/title_logo.png": "screens", "sprites/game_glow.png": "screens",
            "ogg/tutorial.ogg": "screens", "bitmap/tutorial.0.tsb": "screens",
            "sprites/select_back.png": "later", "sprites/option_back.png": "later", "sprites/result_back.png": "later",
            "sprites/select_picture.png": "later", "system_sound/click.ogg": "later",
            "sprites/songimage.png": "pictures",
            "ogg/alpha.ogg": "song:alpha", "bitmap/alpha.0.tsb": "song:alpha", "bitmap/alpha.2.tsb": "song:alpha",
            "ogg/beta.ogg": "song:beta", "font-full.ttf": "font",
        }
        self.assertEqual(found, expected)
        # The licence stands beside the game, not in it.
        self.assertEqual(open(os.path.join(self.site, "font-LICENSE.txt"), "rb").read(), self.files["font-LICENSE"])

    def test_the_images_are_stored_smaller_with_the_same_pixels(self):
        packed = {**self.pack_files("screens"), **self.pack_files("later")}
        for path in OPTIMISED:
            body, before = packed[path], self.files[path]
            self.assertEqual(pixels(body), pixels(before), path)
            if shutil.which("optipng"):
                self.assertLess(len(body), len(before) / 2, path)
            else:  # packed as they are
                self.assertEqual(body, before, path)
        # Bytes that are no PNG image pass as they are.
        self.assertEqual(self.pack_files("pictures")["sprites/songimage.png"], self.files["sprites/songimage.png"])

    def test_the_packs_after_the_boot_come_in_order_and_an_update_fetches_them_whole(self):
        self.assertEqual(self.build["after_boot"], ["screens", "later", "pictures"])
        first_start = worker_of(self.site)["first_start"]
        for name in ("boot", "screens", "later", "pictures"):
            self.assertIn(self.build["packs"][name]["url"], first_start, name)

    def test_the_font_subset_covers_the_game_and_the_catalogue_and_not_every_script(self):
        subset = self.pack_files("boot")["font.ttf"]
        path = os.path.join(self.tmp, "subset.ttf")
        with open(path, "wb") as f:
            f.write(subset)
        cmap = TTFont(path).getBestCmap()
        full = TTFont(FONT).getBestCmap()
        self.assertLess(len(subset), len(self.files["font.ttf"]) / 10)
        texts = "ダウンロード中 下载中 Cannot download — tap to try again ニックネームを入力してください 请输入你的昵称" \
                "Ωmega ノヴァ ＡＢＣ é"
        for c in texts:
            self.assertIn(ord(c), cmap, c)
        self.assertIn(ord("星"), cmap)  # in the catalogue here
        for c in "龍翼":  # in the whole font, in no text of the game
            self.assertIn(ord(c), full, c)
            self.assertNotIn(ord(c), cmap, c)

    def test_compressed_copies_hold_the_same_bytes(self):
        seen = 0
        for root, _, names in os.walk(self.site):
            for name in names:
                if not name.endswith(".br"):
                    continue
                plain = open(os.path.join(root, name[:-3]), "rb").read()
                br = open(os.path.join(root, name), "rb").read()
                gz = open(os.path.join(root, name[:-3] + ".gz"), "rb").read()
                self.assertEqual(brotli.decompress(br), plain, name)
                self.assertEqual(gzip.decompress(gz), plain, name)
                self.assertLess(len(br), len(plain), name)
                seen += 1
        self.assertGreaterEqual(seen, 4)  # the engine, the boot pack, the start script, the whole font
        self.assertTrue(os.path.exists(os.path.join(self.site, self.build["engine"]["wasm"]["url"] + ".br")))

    def test_every_name_the_pages_give_exists_and_is_named_by_its_content(self):
        engines = list(self.build["engine"].values()) + list(self.build["engine_threads"].values())
        self.assertEqual(len(engines), 5)  # js and wasm; js, wasm and the threads' worker
        urls = [e["url"] for e in engines] + [p["url"] for p in self.build["packs"].values()]
        for url in urls:
            body = open(os.path.join(self.site, url), "rb").read()
            self.assertIn("." + sha(body) + ".", url)
        worker = worker_of(self.site)
        self.assertEqual(worker["version"], self.build["version"])
        for path in list(worker["content"]) + worker["first_start"] + worker["shell"]:
            self.assertTrue(os.path.isfile(os.path.join(self.site, path)), path)
        self.assertIn(self.build["packs"]["boot"]["url"], worker["first_start"])
        # Either engine may be the one a page runs.
        for e in engines:
            self.assertIn(e["url"], worker["first_start"])
        self.assertNotIn(self.build["packs"]["song:alpha"]["url"], worker["first_start"])
        manifest = json.load(open(os.path.join(self.site, "app.webmanifest")))
        self.assertEqual((manifest["display"], manifest["orientation"]), ("fullscreen", "landscape"))
        for icon in manifest["icons"]:
            self.assertTrue(os.path.isfile(os.path.join(self.site, icon["src"])), icon["src"])

    def test_the_description_gives_every_files_length_and_whole_hash(self):
        # The page's description: what the page uses.
        parts = list(self.build["engine"].values()) + list(self.build["engine_threads"].values())
        parts += list(self.build["packs"].values())
        for part in parts:
            body = open(os.path.join(self.site, part["url"]), "rb").read()
            self.assertEqual((part["size"], part["sha256"]), (len(body), hashlib.sha256(body).hexdigest()), part["url"])
        # The worker's: what it keeps, every file of the site but itself and the compressed copies.
        content = worker_of(self.site)["content"]
        served = set()
        for root, _, names in os.walk(self.site):
            for name in names:
                path = os.path.relpath(os.path.join(root, name), self.site).replace(os.sep, "/")
                if not path.endswith((".br", ".gz")) and path != "sw.js":
                    served.add(path)
        self.assertEqual(set(content), served)
        for path, (size, whole) in content.items():
            body = open(os.path.join(self.site, path), "rb").read()
            self.assertEqual((size, whole), (len(body), hashlib.sha256(body).hexdigest()), path)
        # The page that holds the description is itself described as it is served.
        self.assertIn("index.html", content)
        self.assertIn(self.build["packs"]["boot"]["sha256"], open(os.path.join(self.site, "index.html")).read())

    def test_the_same_input_packs_to_the_same_build(self):
        self.assertEqual(build_of(self.sites[1]), self.build)
        for name in ("index.html", "sw.js"):
            self.assertEqual(open(os.path.join(self.sites[1], name), "rb").read(),
                             open(os.path.join(self.site, name), "rb").read(), name)


if __name__ == "__main__":
    SOURCE, FONT = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
