#!/usr/bin/env python3
"""The browser's save folder: the plain site of the browser build in headless Chromium, its
IndexedDB seeded and its storage squeezed over the DevTools protocol.

  quota    a new player's nickname given while the origin's quota is cut to 2,000 bytes
           (Storage.overrideQuotaForOrigin): the page says the progress cannot be saved, with the
           browser's reason, nothing reaches IndexedDB, persistent storage is asked for again
           and leaving the page is held back; the quota lifted, the next save (the tutorial's
           result) gets through, and after a reload the game knows the nickname
  hidden   the same refused save, the quota lifted, then the page hidden (another tab to the
           front) before anything else is written: the save goes out while the page is hidden
  string   the save record replaced by a plain string, with earlier kept records at every name
           the next minutes could give: the page says it was kept aside and names it (in the
           browser's language, Chinese), the record is kept under a name of its own, the earlier
           ones stay as they were, and a fresh save follows; its nickname is typed with a NUL
           and a bell in it and stored without them
  empty    the save record replaced by an entry without contents: the same in Japanese, beside
           the first kept record; the database held by another transaction while the nickname's
           save is copied out, the page says the browser did not finish it, and once the
           database is free that copy gets through

Pictures of each message go to the picture folder. The page's exceptions fail the test.

Usage: drive.py <site folder> <picture folder>
"""
import http.server
import json
import os
import shutil
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "web"))
from cdp import Browser  # noqa: E402
from serve import SiteHandler  # noqa: E402

SIZE = (1280, 720)
# SDL's save folder in the browser (SDL_GetPrefPath("", "tessoria")), which names the database.
SAVE_DIR = "/libsdl/tessoria"
SAVEDATA = SAVE_DIR + "/savedata"
QUOTA_NICKNAME = "Minato"
# Sixteen letters with a NUL and a bell among them: kept only if the two go before the count.
CONTROL_NICKNAME = "ABCDEFGH\u0000IJKLMNOP\u0007"
CONTROL_STORED = "ABCDEFGHIJKLMNOP"
UNSAVED = "Your progress cannot be saved in this browser: "
# How the page says a damaged save was kept, in the browser's language (the game's is unknown
# until the save is read).
KEPT = {"zh-CN": "无法读取此浏览器中保存的进度。已将其保留为 savedata.unreadable-",
        "ja": "このブラウザに保存された進行状況を読み込めませんでした。savedata.unreadable-"}
# A copy out the browser did not finish in time, in the browser's language.
SLOW = {"ja": "このブラウザには進行状況を保存できません：数秒たってもブラウザが保存を終えませんでした"}

# The page's helpers for the save database, laid out as emscripten's IDBFS keeps it.
IDB = """
window.saveDb = () => new Promise((ok, fail) => {
  const r = indexedDB.open(%(dir)s, 21);
  r.onupgradeneeded = () => {
    const store = r.result.objectStoreNames.contains('FILE_DATA') ? r.transaction.objectStore('FILE_DATA')
                                                                  : r.result.createObjectStore('FILE_DATA');
    if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
  };
  r.onsuccess = () => ok(r.result);
  r.onerror = () => fail(r.error);
});
window.saveRecords = () => saveDb().then(db => new Promise((ok, fail) => {
  const out = {};
  const tx = db.transaction('FILE_DATA', 'readonly');
  tx.objectStore('FILE_DATA').openCursor().onsuccess = e => {
    const c = e.target.result;
    if (!c) return;
    const v = c.value;
    out[c.primaryKey] = v && v.contents instanceof Uint8Array
        ? {file: new TextDecoder().decode(v.contents), mode: v.mode}
        : {other: typeof v === 'string' ? v : JSON.stringify(v)};
    c.continue();
  };
  tx.oncomplete = () => { db.close(); ok(JSON.stringify(out)); };
  tx.onerror = () => fail(tx.error);
}));
window.putRecords = (records) => saveDb().then(db => new Promise((ok, fail) => {
  const tx = db.transaction('FILE_DATA', 'readwrite');
  for (const [key, value] of records) tx.objectStore('FILE_DATA').put(value, key);
  tx.oncomplete = () => { db.close(); ok(true); };
  tx.onabort = () => fail(tx.error);
}));
// A read-write transaction of another connection kept running until release(): the game's
// copies wait behind it, as behind a browser that does not answer.
window.holdDb = () => saveDb().then(db => {
  window.holding = true;
  const tx = db.transaction('FILE_DATA', 'readwrite'), store = tx.objectStore('FILE_DATA');
  const spin = () => { if (window.holding) store.get('none').onsuccess = spin; };
  spin();
  tx.oncomplete = () => db.close();
  return true;
});
window.release = () => { window.holding = false; return true; };
window.fileRecord = (text) => ({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode(text)});
window.keptName = (at) => {
  const d = new Date(at), two = n => String(n).padStart(2, '0');
  return %(file)s + '.unreadable-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
         two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
};
""" % {"dir": json.dumps(SAVE_DIR), "file": json.dumps(SAVEDATA)}

SAVES = "JSON.stringify(Module.tessoriaSaves || null)"
# Whether leaving the page now would be held back (the browser asks the player first).
HOLDS_LEAVING = "!window.dispatchEvent(new Event('beforeunload', {cancelable: true}))"
FIELD_OPEN = "(() => { const f = document.getElementById('text-field'); return !!f && !f.hidden; })()"
MESSAGE = "(() => { const m = document.getElementById('message'); return m && !m.hidden ? m.textContent : ''; })()"
# Every write of this start is in IndexedDB.
ALL_STORED = "(() => { const s = Module.tessoriaSaves; return !!s && s.loaded && !s.busy && !s.again && s.stored === s.asked; })()"


class Run:
    def __init__(self, site, pictures):
        self.site, self.pictures = site, pictures
        self.problems = []
        self.browser = None

        class QuietHandler(SiteHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=site, **kwargs)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), QuietHandler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        # localhost is a secure context, as a served site is (storage, the service worker).
        self.origin = f"http://localhost:{self.server.server_address[1]}"

    def fail(self, case, text):
        print(f"web save: {case}: {text}", file=sys.stderr, flush=True)
        self.problems.append(f"{case}: {text}")

    def open(self, profile):
        if self.browser:
            self.browser.close()
        self.browser = Browser(*SIZE, scale=1, profile=os.path.join(self.pictures, profile))
        self.agent = self.browser.evaluate("navigator.userAgent")
        self.set_language("en-US")
        return self.browser

    def set_language(self, language):
        """The browser's language (navigator.language) as a phone set to it gives."""
        self.browser.call("Network.setUserAgentOverride", userAgent=self.agent, acceptLanguage=language)

    def seed(self, records_js):
        """Writes records into the save database from a page of the site's origin, before the
        game's engine has started there."""
        b = self.browser
        b.call("Page.navigate", url=self.origin + "/no-page-here")
        b.wait_for("document.readyState === 'complete'", 10)
        b.evaluate(IDB)
        return b.evaluate(f"putRecords({records_js})")

    def records(self):
        self.browser.evaluate(IDB)
        return json.loads(self.browser.evaluate("saveRecords()") or "{}")

    def start(self, case):
        """The game's page until the first touch has let it start; False when it never asks."""
        b = self.browser
        b.call("Page.navigate", url=self.origin + "/")
        if not b.wait_for("!!document.getElementById('touch-to-start')", 120):
            self.fail(case, "the page never asked for the first touch")
            return False
        b.evaluate(IDB)
        b.click(SIZE[0] / 2, SIZE[1] / 2)
        return True

    def shot(self, name):
        self.browser.pump(0.5)  # a frame or two, so that the picture has what the page shows
        self.browser.screenshot(os.path.join(self.pictures, name))

    def give_nickname(self, case, name):
        b = self.browser
        b.type_text(name)
        b.pump(0.3)
        typed = b.evaluate("Module.tessoriaField.input.value")
        if typed != name:
            self.fail(case, f"the field holds {typed!r}, not the typed {name!r}")
        b.key("Enter", "Enter", 13)
        b.wait_for("Module.tessoriaField.state !== 2", 10)

    def exceptions(self, case):
        for line in self.browser.console:
            if line.startswith("[exception]"):
                self.fail(case, f"console: {line}")
        self.browser.console.clear()

    def close(self):
        if self.browser:
            self.browser.close()
        self.server.shutdown()


def nickname_over_quota(run, case):
    """A new player's nickname given on a fresh profile with the origin's quota cut to 2,000
    bytes: the browser, and what the page then said of the save (empty when nothing); None when
    the nickname was never asked for."""
    b = run.open(f"profile-{case}")
    if not run.start(case):
        return None, ""
    if not b.wait_for(FIELD_OPEN, 60):
        run.fail(case, "the nickname was not asked for")
        return None, ""
    b.call("Storage.overrideQuotaForOrigin", origin=run.origin, quotaSize=2000)
    run.give_nickname(case, QUOTA_NICKNAME)
    return b, b.wait_for(f"(() => {{ const t = {MESSAGE}; return t.includes({json.dumps(UNSAVED)}) ? t : ''; }})()", 20)


def quota_case(run):
    case = "quota"
    b, said = nickname_over_quota(run, case)
    if b is None:
        return
    saves = json.loads(b.evaluate(SAVES) or "null")
    print(f"{case}: message {said!r}; saves {json.dumps(saves)}", flush=True)
    if not said:
        run.fail(case, f"no message that the progress cannot be saved (the page shows {b.evaluate(MESSAGE)!r})")
    else:
        run.shot("quota-message.png")
        if len(said) <= len(UNSAVED) + len("OK"):
            run.fail(case, f"the message gives no reason: {said!r}")
    if SAVEDATA in run.records():
        run.fail(case, "a save file reached IndexedDB beyond the quota")
    if not b.evaluate(HOLDS_LEAVING):
        run.fail(case, "leaving the page with the progress unsaved is not held back")
    b.pump(1.0)  # the browser's answer to the ask for persistent storage, logged by the page
    if not any("tessoria: persistent storage" in line for line in b.console):
        run.fail(case, "persistent storage was not asked for again")
    b.call("Storage.overrideQuotaForOrigin", origin=run.origin)
    asked = saves["asked"] if saves else 0
    # The tutorial plays to its result, which saves as it is made.
    if not b.wait_for(f"(() => {{ const s = Module.tessoriaSaves; return s.asked > {asked} && {ALL_STORED}; }})()", 180):
        return run.fail(case, f"the next save did not reach IndexedDB: {b.evaluate(SAVES)}")
    stored = run.records().get(SAVEDATA, {}).get("file", "")
    if f"playername={QUOTA_NICKNAME}" not in stored:
        run.fail(case, f"the save file in IndexedDB holds no nickname: {stored[:200]!r}")
    print(f"{case}: the next save got through: {b.evaluate(SAVES)}", flush=True)
    if b.evaluate(HOLDS_LEAVING):
        run.fail(case, "leaving the page is held back with everything saved")
    run.exceptions(case)
    if not run.start(case):
        return
    if b.wait_for(FIELD_OPEN, 12):
        run.fail(case, "after a reload the game asked for the nickname again")
    loaded = b.evaluate(f"(() => {{ try {{ return Module.FS.readFile({json.dumps(SAVEDATA)}, {{encoding: 'utf8'}}); }}"
                        " catch (e) { return ''; } })()")
    if f"playername={QUOTA_NICKNAME}" not in (loaded or ""):
        run.fail(case, f"after a reload the save file holds no nickname: {(loaded or '')[:200]!r}")
    run.shot("quota-reloaded.png")
    run.exceptions(case)


def hidden_case(run):
    case = "hidden"
    b, said = nickname_over_quota(run, case)
    if b is None:
        return
    if not said:
        return run.fail(case, "the save refused by the quota was not told")
    b.call("Storage.overrideQuotaForOrigin", origin=run.origin)
    b.pump(1.0)
    if SAVEDATA in run.records():
        return run.fail(case, "the save went out before the page was hidden, so the case shows nothing")
    # Another tab to the front, as a phone hides the page when another app comes up.
    other = b.call("Target.createTarget", url="about:blank")["targetId"]
    b.call("Target.activateTarget", targetId=other)
    try:
        if not b.wait_for("document.visibilityState === 'hidden'", 10):
            return run.fail(case, "the page could not be hidden")
        if not b.wait_for(ALL_STORED, 10):
            return run.fail(case, f"the save did not go out while the page was hidden: {b.evaluate(SAVES)}")
        stored = run.records().get(SAVEDATA, {}).get("file", "")
        if f"playername={QUOTA_NICKNAME}" not in stored:
            return run.fail(case, f"the save file in IndexedDB holds no nickname: {stored[:200]!r}")
        print(f"{case}: the save went out while the page was hidden: {b.evaluate(SAVES)}", flush=True)
    finally:
        b.call("Target.closeTarget", targetId=other)
        b.call("Page.bringToFront")
    if b.evaluate(HOLDS_LEAVING):
        run.fail(case, "leaving the page is held back with everything saved")
    run.exceptions(case)


def kept_records(records):
    return {k: v for k, v in records.items() if k.startswith(SAVEDATA + ".unreadable-")}


def damaged_case(run, case, language, damaged_js, nickname, stored_name, earlier, slow=False):
    """One start over a damaged record (`damaged_js`, a page expression) in a browser set to
    `language`; `earlier` are the kept records that stand before it. With `slow` the database
    is held while the nickname's save is copied out, and the page must say so. The new kept
    record, or None."""
    b = run.browser
    run.set_language(language)
    run.seed(f"[[{json.dumps(SAVEDATA)}, {damaged_js}]]")
    if not run.start(case):
        return None
    said = b.wait_for(f"(() => {{ const t = {MESSAGE}; return t.includes('savedata.unreadable-') ? t : ''; }})()", 30)
    if not said:
        run.fail(case, f"no message about the damaged save (the page shows {b.evaluate(MESSAGE)!r})")
        return None
    if not said.startswith(KEPT[language]):
        run.fail(case, f"the message is not in the browser's language ({language}): {said!r}")
    if not b.wait_for(FIELD_OPEN, 30):
        run.fail(case, "the fresh save did not ask for a nickname")
    run.shot(f"{case}-message.png")
    print(f"{case}: message {said!r}", flush=True)
    b.wait_for(ALL_STORED, 20)
    records = run.records()
    kept = kept_records(records)
    new = {k: v for k, v in kept.items() if k not in earlier}
    for k, v in earlier.items():
        if kept.get(k) != v:
            run.fail(case, f"the earlier kept record {k} is now {kept.get(k)}")
    if len(new) != 1:
        run.fail(case, f"not one new kept record: {sorted(new)}")
        return None
    name, record = next(iter(new.items()))
    if name.rsplit("/", 1)[1] not in said:
        run.fail(case, f"the message does not name the kept record {name}")
    if SAVEDATA in records:
        run.fail(case, f"the damaged record still stands as the save file: {records[SAVEDATA]}")
    asked = json.loads(b.evaluate(SAVES))["asked"]
    if slow:
        b.evaluate("holdDb()")
    run.give_nickname(case, nickname)
    if slow:
        late = b.wait_for(f"(() => {{ const t = {MESSAGE}; return t.includes({json.dumps(SLOW[language])}) ? t : ''; }})()", 30)
        if late:
            run.shot(f"{case}-slow-message.png")
            print(f"{case}: held, message {late!r}", flush=True)
        else:
            run.fail(case, f"no message for a save the browser did not finish (the page shows {b.evaluate(MESSAGE)!r})")
        b.evaluate("release()")
    if not b.wait_for(f"(() => {{ const s = Module.tessoriaSaves; return s.asked > {asked} && {ALL_STORED}; }})()", 30):
        run.fail(case, f"the fresh save did not reach IndexedDB: {b.evaluate(SAVES)}")
    fresh = run.records()
    stored = fresh.get(SAVEDATA, {}).get("file", "")
    if f"playername={stored_name}\n" not in stored:
        run.fail(case, f"the fresh save holds no nickname {stored_name!r}: {stored[:120]!r}")
    if kept_records(fresh) != kept:
        run.fail(case, "the fresh save changed the kept records")
    print(f"{case}: kept as {name}: {record}; fresh save {stored[:60]!r}", flush=True)
    run.exceptions(case)
    return name, record


def damaged_cases(run):
    run.open("profile-damaged")
    # Earlier kept records under every name the next three minutes would give a record kept now.
    text = "[player]\nplayername=Kaede\n"
    seeded = run.seed("Array.from({length: 180}, (_, i) => [keptName(Date.now() + 1000 * i), "
                      "fileRecord('kept earlier ' + i)])")
    if not seeded:
        return run.fail("string", "the earlier kept records could not be seeded")
    earlier = kept_records(run.records())
    first = damaged_case(run, "string", "zh-CN", json.dumps(text), CONTROL_NICKNAME, CONTROL_STORED, earlier)
    if first is not None:
        name, record = first
        if not name.endswith("-2"):
            run.fail("string", f"the kept record {name} does not stand beside the earlier one of its second")
        if record.get("file") != text:
            run.fail("string", f"the kept record does not hold the string: {record}")
    earlier = kept_records(run.records())
    second = damaged_case(run, "empty", "ja", "{timestamp: new Date(), mode: 33206}", "Kaede", "Kaede", earlier,
                          slow=True)
    if second is not None and '"mode":33206' not in second[1].get("file", ""):
        run.fail("empty", f"the kept record does not describe the entry: {second[1]}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, pictures = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"web save: {site} holds no browser build (make web-journey)")
    shutil.rmtree(pictures, ignore_errors=True)
    os.makedirs(pictures)
    run = Run(site, pictures)
    started = time.time()
    try:
        quota_case(run)
        hidden_case(run)
        damaged_cases(run)
    finally:
        run.close()
        for name in os.listdir(pictures):
            if name.startswith("profile-"):
                shutil.rmtree(os.path.join(pictures, name), ignore_errors=True)
    if run.problems:
        sys.exit(1)
    print(f"web save: every case passed in {time.time() - started:.0f} s; pictures in {pictures}")


if __name__ == "__main__":
    main()
