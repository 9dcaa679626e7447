#include "platform/web/save_folder.h"

#include <emscripten.h>

#include <cstdlib>

namespace pf::web {

namespace {

// The folder is mounted as IDBFS, so its database is the one IDBFS has always used (named by the
// folder, one store of records {timestamp, mode, contents}), but the copies in and out are our
// own rather than FS.syncfs, which falls short in three ways:
// - its copy out never calls back when the browser aborts the transaction (a full quota aborts
//   at commit, and IDBFS listens only for request errors), so every later copy waits for ever;
// - it answers a failed request with preventDefault, which keeps the transaction alive, so the
//   rest of a failed copy is committed: part of a save can replace a whole one;
// - its copy in skips a record that is no file (a plain string is not in its timestamp index)
//   or fails on it, and the next copy out writes the new player's file over it.
// Here each copy out is one transaction of every file of the folder: the browser commits it
// whole or not at all, and it runs after every copy made before it (IndexedDB orders
// read-write transactions of one store by their creation), so the newest copy is the one that
// stays. A copy that fails or takes longer than kCopyMs is reported and the next write copies
// again; nothing in memory is dropped meanwhile. A record the copy in cannot take as a file is
// turned into a file beside the save, "<name>.unreadable-<date>-<time>" (as the desktop keeps
// an unreadable save file), and copied out at once in place of the damaged one.
//
// The state lives on Module so that the callbacks can reach it: `loaded` once the files are in,
// `busy` while a copy out runs, `again` when a write came in meanwhile; `asked` counts the
// writes and `stored` is the count that the last copy out to finish took in, so the folder is
// durable when they agree. `failed` holds the reason of a copy that did not reach the database
// while no later one has; `unread` the reason the copy in failed, when it did: then nothing is
// written over what could not be read. `problems` are those the player has not been told of.
EM_JS(void, web_mount_save_folder, (const char* dir), {
    var kCopyMs = 5000, kReadMs = 10000;
    var saves = Module.tessoriaSaves = {loaded: false, busy: false, again: false, asked: 0, stored: 0,
                                        failed: "", unread: "", problems: []};
    var path = UTF8ToString(dir);
    var mount;
    try {
        FS.mkdirTree(path);
        mount = FS.mount(IDBFS, {}, path).mount;
    } catch (e) {
        console.error("tessoria: the save folder " + path + " cannot be kept in the browser: " + e);
        saves.unread = String(e);
        saves.loaded = true;
        Module.tessoriaSyncSaves = function() {
            saves.asked++;
            saves.failed = saves.unread;
            saves.problems.push({kind: "unsaved", detail: saves.unread});
        };
        return;
    }
    var root = mount.mountpoint;
    var STORE = IDBFS.DB_STORE_NAME;
    var reason = function(e) {
        if (!e) return "";
        var text = e.message || String(e);
        return e.name && e.name !== "Error" && text.indexOf(e.name) < 0 ? e.name + ": " + text : text;
    };

    var db = null;
    var open_db = function(done) {
        if (db) return done(null, db);
        var req;
        try {
            req = IDBFS.indexedDB().open(root, IDBFS.DB_VERSION);
        } catch (e) {
            return done(e);
        }
        // As IDBFS lays the database out, so that a save of any earlier build reads as before.
        req.onupgradeneeded = function() {
            var store = req.result.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
                                                                    : req.result.createObjectStore(STORE);
            if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", {unique: false});
        };
        req.onsuccess = function() {
            db = req.result;
            // The browser may close it (its storage cleared), or another page may want a newer
            // layout: the next copy opens it again.
            db.onclose = function() { db = null; };
            db.onversionchange = function() {
                db.close();
                db = null;
            };
            done(null, db);
        };
        req.onerror = function(e) {
            e.preventDefault();
            done(req.error || new Error("the database cannot be opened"));
        };
    };

    var under = function(key) { return typeof key === "string" && key.indexOf(root + "/") === 0; };
    var bytes = function(v) {
        if (!v || typeof v !== "object") return null;
        var c = v.contents;
        if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
        if (c instanceof ArrayBuffer) return new Uint8Array(c);
        return null;
    };
    var mode_of = function(v) { return v && typeof v === "object" && typeof v.mode === "number" ? v.mode : 0; };
    var time_of = function(v) {
        var t = v.timestamp instanceof Date ? v.timestamp.getTime() : NaN;
        return isFinite(t) ? t : Date.now();
    };
    // What a damaged record held, as the bytes of the file that keeps it: a string as its text,
    // bytes as they are, anything else as JSON.
    var kept_bytes = function(v) {
        if (typeof v === "string") return new TextEncoder().encode(v);
        if (ArrayBuffer.isView(v)) return new Uint8Array(v.buffer, v.byteOffset, v.byteLength).slice();
        if (v instanceof ArrayBuffer) return new Uint8Array(v.slice(0));
        var text;
        try {
            text = JSON.stringify(v);
        } catch (e) {
            text = undefined;
        }
        return new TextEncoder().encode(text === undefined ? String(v) : text);
    };
    var what_it_was = function(v) {
        if (typeof v === "string") return "a text in place of a file";
        if (!v || typeof v !== "object") return "a " + typeof v + " in place of a file";
        return FS.isFile(mode_of(v)) ? "an entry without contents" : "an entry that is no file";
    };
    var date_time = function() {
        var d = new Date();
        var two = function(n) { return (n < 10 ? "0" : "") + n; };
        return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + "-" + two(d.getHours()) +
               two(d.getMinutes()) + two(d.getSeconds());
    };
    var taken = function(name, keys) { return keys.indexOf(name) >= 0 || FS.analyzePath(name).exists; };

    var take_in = function(found) {
        found.sort(function(a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
        var keys = found.map(function(f) { return f[0]; });
        var kept = 0;
        found.forEach(function(f) {
            var key = f[0], v = f[1];
            if (!under(key)) return;
            var mode = mode_of(v), data = bytes(v);
            try {
                if (FS.isDir(mode)) {
                    FS.mkdirTree(key, mode);
                    FS.utime(key, time_of(v), time_of(v));
                    return;
                }
                if (FS.isFile(mode) && data) {
                    FS.mkdirTree(PATH.dirname(key));
                    FS.writeFile(key, data);
                    FS.chmod(key, mode);
                    FS.utime(key, time_of(v), time_of(v));
                    return;
                }
                var base = key + ".unreadable-" + date_time(), name = base;
                for (var n = 2; taken(name, keys); ++n) name = base + "-" + n;
                FS.mkdirTree(PATH.dirname(key));
                FS.writeFile(name, kept_bytes(v));
                keys.push(name);
                ++kept;
                saves.problems.push({kind: "kept", detail: PATH.basename(name)});
                console.warn("tessoria: the saved file " + key + " in the browser's storage cannot be read (" +
                             what_it_was(v) + "); kept it as " + name + " and started a fresh save");
            } catch (e) {
                console.error("tessoria: the saved file " + key + " cannot be taken from the browser's storage: " + e);
            }
        });
        saves.loaded = true;
        // The kept file replaces the damaged record in the database now, in one transaction.
        if (kept) Module.tessoriaSyncSaves();
    };

    var reading = true;
    var read_failed = function(e) {
        if (!reading) return;
        reading = false;
        saves.unread = reason(e) || "the browser did not give the saved files";
        console.error("tessoria: the saved files cannot be read from the browser's storage (nothing is written over " +
                      "them): " + saves.unread);
        saves.loaded = true;
    };
    var read_timer = setTimeout(function() { read_failed(null); }, kReadMs);
    open_db(function(err, db) {
        if (err) return read_failed(err);
        var found = [];
        try {
            var tx = db.transaction([STORE], "readonly");
            tx.objectStore(STORE).openCursor().onsuccess = function(e) {
                var c = e.target.result;
                if (!c) return;
                found.push([c.primaryKey, c.value]);
                c.continue();
            };
            tx.oncomplete = function() {
                if (!reading) return;
                reading = false;
                clearTimeout(read_timer);
                take_in(found);
            };
            tx.onabort = function() { read_failed(tx.error); };
        } catch (e) {
            read_failed(e);
        }
    });

    // Every file and folder under the mount, as the records that keep them.
    var local_records = function() {
        var out = {};
        var walk = function(dir) {
            FS.readdir(dir).forEach(function(name) {
                if (name === "." || name === "..") return;
                var p = PATH.join2(dir, name);
                var st = FS.stat(p);
                if (FS.isDir(st.mode)) {
                    out[p] = {timestamp: st.mtime, mode: st.mode};
                    walk(p);
                } else if (FS.isFile(st.mode)) {
                    out[p] = {timestamp: st.mtime, mode: st.mode, contents: FS.readFile(p)};
                }
            });
        };
        walk(root);
        return out;
    };

    var copy_out = function() {
        saves.busy = true;
        saves.again = false;
        var taking = saves.asked;
        var settled = false;
        var settle = function(err, timed_out) {
            if (settled) {
                // A copy given up on that got through after all.
                if (!err && taking > saves.stored) saves.stored = taking;
                if (!err && saves.stored === saves.asked) saves.failed = "";
                return;
            }
            settled = true;
            clearTimeout(timer);
            saves.busy = false;
            if (err || timed_out) {
                var why = timed_out ? "" : reason(err) || "the browser gave no reason";
                saves.failed = why || "no answer";
                saves.problems.push({kind: "unsaved", detail: why});
                console.error("tessoria: the save folder cannot be stored in the browser (tried again at the next save): " +
                              (why || "no answer within " + kCopyMs / 1000 + " s"));
                // Storage the browser may keep when it runs short of space.
                if (navigator.storage && navigator.storage.persist) {
                    navigator.storage.persist().then(function(granted) {
                        console.log("tessoria: persistent storage " + (granted ? "granted" : "not granted"));
                    }, function() {});
                }
            } else {
                if (taking > saves.stored) saves.stored = taking;
                if (saves.stored === saves.asked) saves.failed = "";
            }
            if (saves.again) copy_out();
        };
        var timer = setTimeout(function() { settle(null, true); }, kCopyMs);
        if (saves.unread) return settle(new Error(saves.unread));
        open_db(function(err, db) {
            // Given up on before the database opened: a copy made after this one has the files.
            if (settled) return;
            if (err) return settle(err);
            var tx, records;
            try {
                records = local_records();
                tx = db.transaction([STORE], "readwrite");
            } catch (e) {
                return settle(e);
            }
            var failure = null;
            tx.oncomplete = function() { settle(null); };
            tx.onabort = function() { settle(failure || tx.error || new Error("the browser aborted the copy")); };
            var store = tx.objectStore(STORE);
            store.getAllKeys().onsuccess = function(e) {
                try {
                    for (var p in records) store.put(records[p], p);
                    e.target.result.forEach(function(key) {
                        if (under(key) && !(key in records)) store.delete(key);
                    });
                } catch (ex) {
                    failure = ex;
                    tx.abort();
                }
            };
        });
    };

    Module.tessoriaSyncSaves = function() {
        saves.asked++;
        if (saves.busy) {
            saves.again = true;
            return;
        }
        copy_out();
    };
    // The page is being hidden, and may be closed or frozen before the copy running now settles:
    // a write waiting behind it, or one whose copy failed, goes out now. IndexedDB runs it after
    // the one still running, so the newest files stay.
    Module.tessoriaFlushSaves = function() {
        if (saves.unread || saves.stored === saves.asked) return;
        if (saves.again || !saves.busy) copy_out();
    };

    // Leaving the page throws away what is in memory: while a write has not got through after a
    // failure, the browser asks first.
    window.addEventListener("beforeunload", function(e) {
        if (!saves.failed || saves.stored === saves.asked) return;
        e.preventDefault();
        e.returnValue = "";
    });
});

EM_JS(int, web_save_folder_ready, (), { return Module.tessoriaSaves && Module.tessoriaSaves.loaded ? 1 : 0; });

EM_JS(void, web_sync_save_folder, (), {
    if (Module.tessoriaSyncSaves) Module.tessoriaSyncSaves();
});

// The oldest problem not yet told, as "<kind>\n<detail>", or null.
EM_JS(char*, web_take_save_problem, (), {
    var saves = Module.tessoriaSaves;
    if (!saves || !saves.problems.length) return 0;
    var p = saves.problems.shift();
    var text = p.kind + "\n" + p.detail;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

}  // namespace

void mount_save_folder(const std::string& dir) { web_mount_save_folder(dir.c_str()); }

bool save_folder_ready() { return web_save_folder_ready() != 0; }

void sync_save_folder() { web_sync_save_folder(); }

SaveProblem take_save_problem() {
    char* text = web_take_save_problem();
    if (!text) return {};
    const std::string line(text);
    std::free(text);
    const auto nl = line.find('\n');
    const std::string kind = line.substr(0, nl);
    SaveProblem p;
    p.kind = kind == "kept" ? SaveProblem::Kind::kept : SaveProblem::Kind::unsaved;
    p.detail = nl == std::string::npos ? std::string() : line.substr(nl + 1);
    return p;
}

}  // namespace pf::web
