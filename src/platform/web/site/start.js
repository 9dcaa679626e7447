// The start page's script. It shows the download's progress until the boot screen runs, then
// keeps the game's data coming as the game asks for it (Module.tessoriaContent):
//   1. one game a browser at a time (a second tab waits for the first to close);
//   2. the service worker: installed on the first start (it then keeps every file fetched), and
//      on a later start asked whether a new build is out; a new build is fetched whole and
//      taken over before anything of it runs, so that a start never mixes two builds;
//   3. the engine and the boot pack, with their progress in bytes of the total; the pack's
//      files are written into /data before the game's main runs;
//   4. the screens pack in the background at once, each song's pack the first time the game
//      wants the song, and the whole font the first time a glyph outside the subset is drawn.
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

  // What happened when, for whoever looks (the browser journey reads it).
  var start = window.tessoriaStart = {
    version: build.version, progress: [], engineAt: 0, worker: "none", fullscreen: "", orientation: "",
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

  // The body of `url` as bytes; `onBytes(n)` as each part comes. A body of another length than
  // the build says is an error, not a file to use.
  function fetchBytes(url, size, onBytes) {
    return fetch(url).then(function (response) {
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
      if (size >= 0 && bytes.length !== size) throw new Error(url + ": " + bytes.length + " bytes, not " + size);
      return bytes;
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

  function fetchPack(name) {
    var p = packs[name];
    p.state = "fetching";
    p.got = 0;
    var begun = performance.now();
    return fetchBytes(build.packs[name].url, p.size, function (n) { p.got += n; }).then(function (bytes) {
      writePack(name, bytes);
      p.state = "ready";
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

  // The game starts on the player's first gesture (the sound may start only then); the next
  // screens' pack is fetched from then on, while the boot screen shows, so that the boot screen
  // itself waits for no more than the engine and the boot pack.
  var engineRunning = false, gestured = false;
  function nextScreens() {
    if (!engineRunning || !gestured) return;
    startBox.hidden = true;
    if (packs.screens && packs.screens.state === "absent") fetchPack("screens");
  }
  ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
    document.addEventListener(type, function () {
      gestured = true;
      nextScreens();
    }, true);
  });

  function startEngine(js, wasm, boot) {
    Module.canvas = document.getElementById("canvas");
    Module.wasmBinary = wasm.buffer;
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
      nextScreens();
    }];
    var script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([js], {type: "text/javascript"}));
    document.body.appendChild(script);
  }

  function loadEngine() {
    var parts = [build.engine.js, build.engine.wasm, build.packs.boot];
    var total = 0, got = 0;
    parts.forEach(function (p) { total += p.size; });
    showProgress(T.loading, 0, total);
    var shown = 0;
    function onBytes(n) {
      got += n;
      var now = performance.now();
      if (now - shown > 50 || got === total) {
        shown = now;
        showProgress(T.loading, got, total);
      }
    }
    packs.boot.state = "fetching";
    Promise.all(parts.map(function (p) { return fetchBytes(p.url, p.size, onBytes); })).then(function (b) {
      showProgress(T.loading, total, total);
      startEngine(b[0], b[1], b[2]);
    }, function (e) {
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
