// The start page's script. It shows the download's progress until the boot screen runs, then
// keeps the game's data coming as the game asks for it (Module.tessoriaContent):
//   1. one game a browser at a time (a second tab waits for the first to close);
//   2. the service worker: installed on the first start (it then keeps every file fetched), and
//      on a later start asked whether a new build is out; a new build is fetched whole and
//      taken over before anything of it runs, so that a start never mixes two builds;
//   3. the engine and the boot pack, with their progress in bytes of the total; the pack's
//      files are written into /data before the game's main runs;
//   4. once those have come, in the background and one after the other: the first screens'
//      pack (the title, the tutorial), then the later screens' (song select, options, result),
//      then the song pictures; each song's pack the first time the game wants the song, and the
//      whole font the first time a glyph outside the subset is drawn;
//   5. every one of those files is used only when its length and SHA-256 are the build's: a
//      wrong body is a failed download (the game says so; the next try goes to the network).
// The build's description (the engine's files, every pack with its files) stands in the page.
(function () {
  "use strict";

  var build = JSON.parse(document.getElementById("build").textContent);
  // The engine's script takes its settings from the global Module.
  var Module = window.Module = window.Module || {};
  var startBox = document.getElementById("start");
  var statusLine = document.getElementById("status");
  var barFill = document.getElementById("bar-fill");

  var TEXTS = {
    ja: {loading: "読み込み中", updating: "新しいバージョンを読み込み中", failed: "読み込めません — 接続を確認して再読み込みしてください",
         otherTab: "Tessoria は別のタブで開いています", turn: "端末を横向きにしてプレイしてください"},
    zh: {loading: "加载中", updating: "正在加载新版本", failed: "无法加载 — 请检查网络连接后重新加载",
         otherTab: "Tessoria 已在另一个标签页中打开", turn: "请将设备横过来游玩"},
    en: {loading: "Loading", updating: "Loading the new version", failed: "Cannot load — check your connection and reload",
         otherTab: "Tessoria is open in another tab", turn: "Turn your device sideways to play"},
  };
  var lang = (navigator.language || "en").toLowerCase();
  var T = TEXTS[lang.startsWith("ja") ? "ja" : lang.startsWith("zh") ? "zh" : "en"];
  document.getElementById("portrait-text").textContent = T.turn;

  // A cross-origin isolated page may share memory with threads: there the engine with threads
  // runs, its sound mixed off the page's thread. Elsewhere (a host that sends no isolation
  // headers, before the service worker adds them; or asked with ?engine=plain) the plain one.
  var threads = !!build.engine_threads && self.crossOriginIsolated === true &&
                typeof SharedArrayBuffer !== "undefined" && !/[?&]engine=plain(&|$)/.test(location.search);
  var engine = threads ? build.engine_threads : build.engine;

  // What happened when, for whoever looks (the browser journey reads it).
  var start = window.tessoriaStart = {
    version: build.version, progress: [], engineAt: 0, packsAt: {}, worker: "none", fullscreen: "", orientation: "",
    engine: threads ? "threads" : "plain",
    updatedFrom: sessionStorage.getItem("tessoria-updated-from") || "",
  };
  sessionStorage.removeItem("tessoria-updated-from");

  function say(text) {
    statusLine.textContent = text;
  }

  function megabytes(n) {
    return (n / 1e6).toFixed(1);
  }

  function showProgress(what, got, total) {
    barFill.style.width = (total > 0 ? Math.min(100, 100 * got / total) : 0).toFixed(1) + "%";
    say(what + " " + megabytes(got) + " / " + megabytes(total) + " MB");
    start.progress.push({at: Math.round(performance.now()), got: got, total: total});
  }

  // ---- A file's check: its length and SHA-256 as the build's description gives them. ----

  // SHA-256 (FIPS 180-4) of our own, for a page without crypto.subtle (one not in a secure
  // context, say a game served over plain HTTP to a phone on the same network).
  var K = [0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
           0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
           0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
           0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
           0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
           0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
           0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
           0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2];

  function sha256(bytes) {
    var h = [0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19];
    var w = new Int32Array(64);
    var whole = bytes.length & ~63;
    // The last blocks: the rest of the bytes, 0x80, zeros, and the length in bits (big-endian).
    var tail = new Uint8Array((bytes.length - whole) < 56 ? 64 : 128);
    tail.set(bytes.subarray(whole));
    tail[bytes.length - whole] = 0x80;
    var bits = new DataView(tail.buffer);
    bits.setUint32(tail.length - 8, Math.floor(bytes.length / 0x20000000));
    bits.setUint32(tail.length - 4, (bytes.length * 8) >>> 0);
    function blocks(b, end) {
      for (var at = 0; at < end; at += 64) {
        for (var i = 0; i < 16; i++) {
          var j = at + 4 * i;
          w[i] = (b[j] << 24) | (b[j + 1] << 16) | (b[j + 2] << 8) | b[j + 3];
        }
        for (i = 16; i < 64; i++) {
          var x = w[i - 15], y = w[i - 2];
          var s0 = ((x >>> 7) | (x << 25)) ^ ((x >>> 18) | (x << 14)) ^ (x >>> 3);
          var s1 = ((y >>> 17) | (y << 15)) ^ ((y >>> 19) | (y << 13)) ^ (y >>> 10);
          w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
        }
        var a = h[0], c1 = h[1], c2 = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
        for (i = 0; i < 64; i++) {
          var t1 = (k + (((e >>> 6) | (e << 26)) ^ ((e >>> 11) | (e << 21)) ^ ((e >>> 25) | (e << 7))) +
                    ((e & f) ^ (~e & g)) + K[i] + w[i]) | 0;
          var t2 = ((((a >>> 2) | (a << 30)) ^ ((a >>> 13) | (a << 19)) ^ ((a >>> 22) | (a << 10))) +
                    ((a & c1) ^ (a & c2) ^ (c1 & c2))) | 0;
          k = g; g = f; f = e; e = (d + t1) | 0; d = c2; c2 = c1; c1 = a; a = (t1 + t2) | 0;
        }
        h[0] = (h[0] + a) | 0; h[1] = (h[1] + c1) | 0; h[2] = (h[2] + c2) | 0; h[3] = (h[3] + d) | 0;
        h[4] = (h[4] + e) | 0; h[5] = (h[5] + f) | 0; h[6] = (h[6] + g) | 0; h[7] = (h[7] + k) | 0;
      }
    }
    blocks(bytes, whole);
    blocks(tail, tail.length);
    return h.map(function (v) { return ("0000000" + (v >>> 0).toString(16)).slice(-8); }).join("");
  }
  start.sha256 = sha256;

  function digest(bytes) {
    if (!(window.crypto && crypto.subtle)) return Promise.resolve(sha256(bytes));
    return crypto.subtle.digest("SHA-256", bytes).then(function (d) {
      return Array.prototype.map.call(new Uint8Array(d), function (b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
    });
  }

  // Files whose body came wrong in this tab are asked for again past every cache, after a
  // reload too: the browser's own cache may hold the wrong body as the file (it is named by its
  // content and served as never changing).
  var WRONG = "tessoria-wrong";
  function wrongBefore(url) {
    return (sessionStorage.getItem(WRONG) || "").split(" ").indexOf(url) >= 0;
  }
  function markWrong(url, wrong) {
    var list = (sessionStorage.getItem(WRONG) || "").split(" ").filter(function (u) { return u && u !== url; });
    if (wrong) list.push(url);
    if (list.length) sessionStorage.setItem(WRONG, list.join(" "));
    else sessionStorage.removeItem(WRONG);
  }

  // A wrong body that a cache of the game holds (an older worker may have kept one) goes from all of them.
  function forget(url) {
    if (!window.caches) return Promise.resolve();
    var href = new URL(url, location.href).href;
    return caches.keys().then(function (names) {
      return Promise.all(names.filter(function (n) { return n.startsWith("tessoria-"); }).map(function (n) {
        return caches.open(n).then(function (c) { return c.delete(href); });
      }));
    }).catch(function () { /* the caches cannot be reached: the worker keeps no wrong body itself */ });
  }

  // `part` ({url, size, sha256}) as bytes; `onBytes(n)` as each part comes. A body of another
  // length or hash than the build says is an error, not a file to use.
  function fetchBytes(part, onBytes) {
    var url = part.url;
    return fetch(url, wrongBefore(url) ? {cache: "reload"} : {}).then(function (response) {
      if (!response.ok) throw new Error(url + ": HTTP " + response.status);
      var reader = response.body && response.body.getReader ? response.body.getReader() : null;
      if (!reader) {
        return response.arrayBuffer().then(function (b) {
          onBytes(b.byteLength);
          return new Uint8Array(b);
        });
      }
      var parts = [], got = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return parts;
          parts.push(step.value);
          got += step.value.length;
          onBytes(step.value.length);
          return pump();
        });
      }
      return pump().then(function () {
        var whole = new Uint8Array(got), at = 0;
        parts.forEach(function (p) { whole.set(p, at); at += p.length; });
        return whole;
      });
    }).then(function (bytes) {
      return digest(bytes).then(function (hash) {
        if (bytes.length === part.size && hash === part.sha256) {
          markWrong(url, false);
          return bytes;
        }
        markWrong(url, true);
        return forget(url).then(function () {
          throw new Error(url + ": " + bytes.length + " bytes that are not the build's file (" + part.size +
                          " bytes, SHA-256 " + part.sha256.slice(0, 12) + "…)");
        });
      });
    });
  }

  // ---- The packs: fetched as wholes, written into the data folder. ----

  var packs = {};  // name -> {state: "absent" | "fetching" | "ready" | "failed", got, size}
  Object.keys(build.packs).forEach(function (name) {
    packs[name] = {state: "absent", got: 0, size: build.packs[name].size};
  });
  // Songs kept in memory at once; an older one is dropped and comes again from the worker's cache.
  var SONGS_KEPT = 4;
  var songsHere = [];

  function writePack(name, bytes) {
    var FS = Module.FS;
    build.packs[name].files.forEach(function (f) {
      var path = "/data/" + f[0];
      var dir = path.slice(0, path.lastIndexOf("/"));
      FS.mkdirTree(dir);
      FS.writeFile(path, bytes.subarray(f[1], f[1] + f[2]));
    });
  }

  function dropPack(name) {
    build.packs[name].files.forEach(function (f) {
      try { Module.FS.unlink("/data/" + f[0]); } catch (e) { /* already gone */ }
    });
    packs[name].state = "absent";
    packs[name].got = 0;
  }

  function keepSong(name) {
    songsHere = songsHere.filter(function (n) { return n !== name; });
    songsHere.push(name);
    while (songsHere.length > SONGS_KEPT) dropPack(songsHere.shift());
  }

  // The data folder is the engine's: a pack that comes before the engine runs waits for it.
  var engineRuns;
  var engineRan = new Promise(function (resolve) { engineRuns = resolve; });

  function fetchPack(name) {
    var p = packs[name];
    p.state = "fetching";
    p.got = 0;
    var begun = performance.now();
    return fetchBytes(build.packs[name], function (n) { p.got += n; }).then(function (bytes) {
      return engineRan.then(function () { return bytes; });
    }).then(function (bytes) {
      writePack(name, bytes);
      p.state = "ready";
      if (!start.packsAt[name]) start.packsAt[name] = Math.round(performance.now());
      if (name.startsWith("song:")) keepSong(name);
      console.log("tessoria: " + name + " has come (" + bytes.length + " bytes in " + Math.round(performance.now() - begun) + " ms)");
    }, function (e) {
      p.state = "failed";
      console.log("tessoria: " + name + " cannot be fetched: " + e.message);
    });
  }

  // The game asks here (src/platform/web/page_files.cpp): -1 here, -2 not asked for, -3
  // failed, else the fraction that has come. Names the build has no pack for are here: their
  // files, if any, are all there is, as on the desktop.
  Module.tessoriaContent = function (name, want) {
    var p = packs[name];
    if (!p) return name === "font" ? -2 : -1;
    if (want && (p.state === "absent" || p.state === "failed")) fetchPack(name);
    if (p.state === "ready") return -1;
    if (p.state === "absent") return -2;
    if (p.state === "failed") return -3;
    return p.size > 0 ? Math.min(p.got / p.size, 0.999) : 0;
  };
  start.packs = packs;

  // ---- The engine. ----

  // The packs after the boot, fetched as soon as the engine and the boot pack have come, while
  // the engine starts and the page waits for the player's first gesture, so that the boot
  // screen itself waits for no more than the engine and the boot pack, and the first screen for
  // no more than the network. One at a time, the first screens first: the next would share the
  // network with it and hold the first screen back.
  function afterBoot() {
    (build.after_boot || []).reduce(function (before, name) {
      return before.then(function () {
        // One the game asked for meanwhile is on its way or here already.
        if (packs[name].state === "absent") return fetchPack(name);
      });
    }, Promise.resolve());
  }

  // The game starts on the player's first gesture (the sound may start only then).
  var engineRunning = false, gestured = false;
  function nextScreens() {
    if (engineRunning && gestured) startBox.hidden = true;
  }
  ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
    document.addEventListener(type, function () {
      gestured = true;
      nextScreens();
    }, true);
  });

  function startEngine(js, wasm, boot, worker) {
    Module.canvas = document.getElementById("canvas");
    Module.wasmBinary = wasm.buffer;
    var script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([js], {type: "text/javascript"}));
    if (worker) {
      // The threads' workers load the engine's script and their own from the bytes checked here.
      var workerUrl = URL.createObjectURL(new Blob([worker], {type: "text/javascript"}));
      Module.mainScriptUrlOrBlob = script.src;
      Module.locateFile = function (path, prefix) { return /\.worker\.js$/.test(path) ? workerUrl : prefix + path; };
    }
    Module.print = function (text) { console.log(text); };
    // The game's log (its standard error) is notes for whoever looks, not failures of the page.
    Module.printErr = function (text) { console.warn(text); };
    Module.setStatus = function (text) { if (text) say(text); };
    Module.onAbort = function (what) {
      startBox.hidden = false;
      say("Tessoria stopped: " + what);
    };
    Module.preRun = [function () {
      writePack("boot", boot);
      packs.boot.state = "ready";
    }];
    Module.postRun = [function () {
      start.engineAt = Math.round(performance.now());
      barFill.parentNode.hidden = true;
      say("");
      engineRunning = true;
      engineRuns();
      nextScreens();
    }];
    document.body.appendChild(script);
  }

  function loadEngine() {
    var parts = [engine.js, engine.wasm, build.packs.boot];
    if (engine.worker_js) parts.push(engine.worker_js);
    var total = 0, got = 0;
    parts.forEach(function (p) { total += p.size; });
    showProgress(T.loading, 0, total);
    var shown = 0, failed = false;
    function onBytes(n) {
      got += n;
      var now = performance.now();
      // The other parts still coming after one failed must not hide what the page said of it.
      if (!failed && (now - shown > 50 || got === total)) {
        shown = now;
        showProgress(T.loading, got, total);
      }
    }
    packs.boot.state = "fetching";
    Promise.all(parts.map(function (p) { return fetchBytes(p, onBytes); })).then(function (b) {
      showProgress(T.loading, total, total);
      startEngine(b[0], b[1], b[2], b[3]);
      afterBoot();
    }, function (e) {
      failed = true;
      console.log("tessoria: the game cannot be loaded: " + e.message);
      packs.boot.state = "failed";
      say(T.failed);
    });
  }

  // ---- The service worker (sw.js). ----

  function within(ms, promise, otherwise) {
    return Promise.race([promise, new Promise(function (resolve) { setTimeout(function () { resolve(otherwise); }, ms); })]);
  }

  // Hands the page to the worker of a build that has been fetched whole, and starts again on it.
  function takeOver(worker) {
    start.worker = "taking over";
    sessionStorage.setItem("tessoria-updated-from", build.version);
    navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
    worker.postMessage("take-over");
    return new Promise(function () {});
  }

  // A new build is being fetched by its worker: its progress, then the take-over; if it fails
  // the start goes on with the build at hand.
  function update(worker) {
    start.worker = "updating";
    showProgress(T.updating, 0, 0);
    navigator.serviceWorker.addEventListener("message", function (e) {
      if (e.data && e.data.type === "progress") showProgress(T.updating, e.data.got, e.data.total);
    });
    return new Promise(function (resolve) {
      function settled() {
        if (worker.state === "installed" || worker.state === "activated") resolve(takeOver(worker));
        else if (worker.state === "redundant") {
          console.log("tessoria: the new version could not be fetched; this one starts");
          resolve(true);
        }
      }
      worker.addEventListener("statechange", settled);
      settled();
    });
  }

  function withWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return Promise.resolve(false);
    var sw = navigator.serviceWorker;
    return sw.register("sw.js", {updateViaCache: "none"}).then(function (reg) {
      if (reg.waiting && sw.controller) return takeOver(reg.waiting);
      if (sw.controller) {
        start.worker = "checking";
        // Asked at once, not waited on for long: the network may be slow or away.
        var check = reg.update().then(function () { return reg.installing || reg.waiting; }, function () { return null; });
        return within(4000, check, null).then(function (next) {
          if (next && sw.controller) return update(next);
          start.worker = "kept";
          return true;
        });
      }
      // The first start: the worker claims this page as soon as it runs, so that it keeps what
      // the page fetches from here on.
      start.worker = "installing";
      return within(5000, new Promise(function (resolve) {
        sw.addEventListener("controllerchange", function () { resolve(true); });
      }), false).then(function (claimed) {
        start.worker = claimed ? "installed" : "not yet";
        return claimed;
      });
    }).catch(function (e) {
      console.log("tessoria: no service worker: " + e);
      start.worker = "failed";
      return false;
    });
  }

  // ---- A phone's own doings. ----

  // The first touch asks for the whole screen and, where the browser allows, for landscape.
  document.addEventListener("touchend", function () {
    var root = document.documentElement;
    if (!root.requestFullscreen || document.fullscreenElement) return;
    start.fullscreen = "asked";
    root.requestFullscreen({navigationUI: "hide"}).then(function () {
      start.fullscreen = "granted";
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock("landscape").then(function () { start.orientation = "locked"; });
      }
      start.orientation = "unsupported";
    }).catch(function (e) {
      if (start.fullscreen === "asked") start.fullscreen = "refused: " + e.message;
      else start.orientation = "refused: " + e.message;
    });
    // Storage the browser may not clear when space runs short: the save file and the songs.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  }, {once: true, capture: true});

  // A touch the browser hands over as one that cannot be cancelled (Chromium does so in places
  // once the page is full screen) is not cancelled: the game's handlers ask for every touch, and
  // the browser would log each refusal as an error.
  if (window.TouchEvent) {
    var cancel = Event.prototype.preventDefault;
    TouchEvent.prototype.preventDefault = function () {
      if (this.cancelable) cancel.call(this);
    };
  }

  // The browser's own doings with a touch, a long press or a double tap would fight the game's.
  ["contextmenu", "gesturestart", "gesturechange", "gestureend", "dblclick", "selectstart"].forEach(function (type) {
    document.addEventListener(type, function (e) {
      if (!(e.target instanceof HTMLInputElement)) e.preventDefault();
    }, {passive: false});
  });
  document.getElementById("canvas").addEventListener("webglcontextlost", function (e) {
    startBox.hidden = false;
    say("The graphics context was lost: reload the page.");
    e.preventDefault();
  });

  // ---- One game a browser at a time. ----

  // Two tabs would each keep their own copy of the save folder and the later sync would undo
  // the other's records. A second tab waits, saying so, and starts by itself once the first is
  // closed. Without Web Locks (a page not served over HTTPS) it starts.
  function begin() {
    withWorker().then(loadEngine);
  }
  if (!navigator.locks) {
    begin();
    return;
  }
  var hold = function () { return new Promise(function () {}); };
  navigator.locks.request("tessoria-game", {ifAvailable: true}, function (lock) {
    if (lock) {
      begin();
      return hold();
    }
    say(T.otherTab);
    return navigator.locks.request("tessoria-game", function () {
      begin();
      return hold();
    });
  });
})();
