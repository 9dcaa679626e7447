// The service worker of one build of the game: it keeps the build's files in a cache of the
// build's own, so that a start and every song played before work without the network.
// - The first install keeps only the page's own few files; everything else is kept as the
//   page fetches it (the worker claims the page at once).
// - A new build's worker fetches the whole first start (page, engine, boot, the first screens,
//   the later screens and the song pictures) before it may take over, and takes along from the older
//   caches the songs and the font whose files are the very same (every such file is named by
//   its content). It waits until the page asks it to take over, before anything of the new
//   build runs; then the older caches go.
// - It keeps a body only when its length and SHA-256 are the build's (WORKER.content): a captive
//   portal's page, a cut transfer or damaged bytes answered with 200 are passed on to the page,
//   which refuses them, and never kept; a page that asks again with cache "reload" gets the
//   network, past this cache and the browser's.
// - It touches nothing but its caches: the save file lives in the page's IndexedDB.
// - The page it serves is cross-origin isolated (the headers a host may not be able to send), so
//   that from the worker's first take-over on the game runs its engine with threads.
var WORKER = {{WORKER}};
var CACHE = "tessoria-" + WORKER.version;
var OURS = new Set(Object.keys(WORKER.content));
var BASE = new URL("./", self.location).href;

function hex(digest) {
  return Array.prototype.map.call(new Uint8Array(digest), function (b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
}

// Whether `body` (an ArrayBuffer) is this build's file at `path`.
function isOurs(path, body) {
  var want = WORKER.content[path];
  if (!want || body.byteLength !== want[0]) return Promise.resolve(false);
  return crypto.subtle.digest("SHA-256", body).then(function (d) { return hex(d) === want[1]; });
}

// Keeps `body` as the file at `path` when it is the build's; the promise says whether it was.
function keep(cache, path, body, headers) {
  return isOurs(path, body).then(function (ours) {
    if (!ours) {
      console.warn("tessoria: " + path + " came with " + body.byteLength + " bytes that are not the build's; not kept");
      return false;
    }
    var kept = new Headers(headers);
    kept.delete("Content-Encoding");
    kept.delete("Content-Length");
    return cache.put(BASE + path, new Response(body, {status: 200, headers: kept})).then(function () { return true; });
  });
}

function clientsSay(message) {
  return self.clients.matchAll({includeUncontrolled: true}).then(function (all) {
    all.forEach(function (c) { c.postMessage(message); });
  });
}

// Fetches `paths` into `cache` from the network, telling the pages how far it has come. A body
// that is not the build's fails the install: the page goes on with the build it has.
function fetchInto(cache, paths) {
  var got = 0, total = 0;
  paths.forEach(function (path) { total += WORKER.content[path][0]; });
  return Promise.all(paths.map(function (path) {
    return fetch(BASE + path, {cache: "no-cache"}).then(function (response) {
      if (!response.ok) throw new Error(path + ": HTTP " + response.status);
      return response.arrayBuffer().then(function (body) {
        got += body.byteLength;
        clientsSay({type: "progress", got: got, total: Math.max(total, got)});
        return keep(cache, path, body, response.headers).then(function (kept) {
          if (!kept) throw new Error(path + ": not the build's file");
        });
      });
    });
  }));
}

// Takes along from an older build's cache the files this build has too, one at a time (a
// player's songs may be many megabytes), each only if it is the build's file: an older worker
// may have kept a wrong body.
function takeAlong(cache, old) {
  return old.keys().then(function (requests) {
    return requests.reduce(function (before, request) {
      var path = request.url.slice(BASE.length);
      if (!OURS.has(path) || WORKER.shell.indexOf(path) >= 0) return before;
      return before.then(function () {
        return old.match(request).then(function (r) {
          return r && r.arrayBuffer().then(function (body) { return keep(cache, path, body, r.headers); });
        });
      });
    }, Promise.resolve());
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    var older = names.filter(function (n) { return n.startsWith("tessoria-") && n !== CACHE; });
    return caches.open(CACHE).then(function (cache) {
      if (older.length === 0) {
        // The first start: the page fetches the rest through this worker.
        return fetchInto(cache, WORKER.shell).then(function () { return self.skipWaiting(); });
      }
      return older.reduce(function (before, name) {
        return before.then(function () {
          return caches.open(name).then(function (old) { return takeAlong(cache, old); });
        });
      }, Promise.resolve()).then(function () {
        return Promise.all(WORKER.first_start.map(function (path) {
          return cache.match(BASE + path).then(function (hit) { return hit ? null : path; });
        }));
      }).then(function (missing) {
        return fetchInto(cache, missing.filter(Boolean));
      });
    });
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith("tessoria-") && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page with the headers that isolate it: its own origin's files only, no window of another.
function isolated(response) {
  if (response.type === "opaqueredirect" || response.status === 0) return response;
  var headers = new Headers(response.headers);
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers: headers});
}

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(BASE)) return;
  var path = request.url.slice(BASE.length).split(/[?#]/)[0] || "index.html";
  if (!OURS.has(path)) return;
  // The page asks with cache "reload" after it found a body wrong: the network answers.
  var again = request.cache === "reload" && request.mode !== "navigate";
  var answer = request.mode === "navigate" ? isolated : function (r) { return r; };
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return (again ? Promise.resolve(null) : cache.match(BASE + path)).then(function (hit) {
      if (hit) return answer(hit);
      return fetch(BASE + path, {cache: again ? "reload" : "no-cache"}).then(function (response) {
        // The page has the body as it streams in; the worker looks at a copy of it before keeping it.
        if (response.ok) {
          var copy = response.clone();
          event.waitUntil(copy.arrayBuffer().then(function (body) { return keep(cache, path, body, copy.headers); })
            .catch(function () { /* cut off: nothing kept */ }));
        }
        return answer(response);
      });
    });
  }));
});
