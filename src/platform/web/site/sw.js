// The service worker of one build of the game: it keeps the build's files in a cache of the
// build's own, so that a start and every song played before work without the network.
// - The first install keeps only the page's own few files; everything else is kept as the
//   page fetches it (the worker claims the page at once).
// - A new build's worker fetches the whole first start (page, engine, boot and screens) before
//   it may take over, and takes along from the older caches the songs and the font whose files
//   are the very same (every such file is named by its content). It waits until the page
//   asks it to take over, before anything of the new build runs; then the older caches go.
// - It touches nothing but its caches: the save file lives in the page's IndexedDB.
var WORKER = {{WORKER}};
var CACHE = "tessoria-" + WORKER.version;
var OURS = new Set(WORKER.files);
var BASE = new URL("./", self.location).href;

function clientsSay(message) {
  return self.clients.matchAll({includeUncontrolled: true}).then(function (all) {
    all.forEach(function (c) { c.postMessage(message); });
  });
}

// Fetches `paths` into `cache` from the network, telling the pages how far it has come.
function fetchInto(cache, paths) {
  var got = 0, total = 0;
  paths.forEach(function (path) { total += WORKER.sizes[path] || 0; });
  return Promise.all(paths.map(function (path) {
    return fetch(BASE + path, {cache: "no-cache"}).then(function (response) {
      if (!response.ok) throw new Error(path + ": HTTP " + response.status);
      return response.arrayBuffer().then(function (body) {
        got += body.byteLength;
        clientsSay({type: "progress", got: got, total: Math.max(total, got)});
        var headers = new Headers(response.headers);
        headers.delete("Content-Encoding");
        headers.delete("Content-Length");
        return cache.put(BASE + path, new Response(body, {status: 200, headers: headers}));
      });
    });
  }));
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    var older = names.filter(function (n) { return n.startsWith("tessoria-") && n !== CACHE; });
    return caches.open(CACHE).then(function (cache) {
      if (older.length === 0) {
        // The first start: the page fetches the rest through this worker.
        return fetchInto(cache, WORKER.shell).then(function () { return self.skipWaiting(); });
      }
      return Promise.all(older.map(function (name) {
        return caches.open(name).then(function (old) {
          return old.keys().then(function (requests) {
            return Promise.all(requests.map(function (request) {
              var path = request.url.slice(BASE.length);
              if (!OURS.has(path) || WORKER.shell.indexOf(path) >= 0 || path === "sw.js") return null;
              return old.match(request).then(function (r) { return r && cache.put(request, r); });
            }));
          });
        });
      })).then(function () {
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

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(BASE)) return;
  var path = request.url.slice(BASE.length).split(/[?#]/)[0] || "index.html";
  if (!OURS.has(path) || path === "sw.js") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(BASE + path).then(function (hit) {
      if (hit) return hit;
      return fetch(BASE + path, {cache: "no-cache"}).then(function (response) {
        if (response.ok) cache.put(BASE + path, response.clone());
        return response;
      });
    });
  }));
});
