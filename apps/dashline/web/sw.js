// Keeps one version of the game for starts without a network. Every file the page loads has its
// content's hash in its name, and index.html names them all: a cache holds one index.html with
// exactly its own files, so a start never mixes two versions. A new version (a new sw.js, since
// it names the new files) is fetched in the background and takes over at a later start, once no
// page of the old one is open; only then is the old cache dropped.
var VERSION = '@VERSION@';
var CACHE = 'dashline-' + VERSION;
var CORE = @CORE@;  // every file of this version, fetched at install

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    // index.html past the HTTP cache, and only the one that names these files (a host updated
    // between the two fetches fails this install; the next start tries again).
    return fetch(new Request('./', { cache: 'reload' })).then(function (page) {
      return page.clone().text().then(function (text) {
        if (text.indexOf('"version":"' + VERSION + '"') < 0) throw new Error('index.html is of another version');
        return c.put('./', page);
      });
    }).then(function () { return c.addAll(CORE.filter(function (u) { return u !== './'; })); });
  }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('dashline-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }));
});

self.addEventListener('fetch', function (e) {
  var req = e.request;
  if (req.method !== 'GET') return;
  var url = new URL(req.url);
  if (url.origin !== self.location.origin) return;
  if (req.mode === 'navigate') {
    // The network first (index.html is small and revalidated), this version's copy without one.
    e.respondWith(fetch(req).catch(function () {
      return caches.open(CACHE).then(function (c) { return c.match('./'); }).then(function (hit) {
        return hit || Response.error();
      });
    }));
    return;
  }
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(req, { ignoreSearch: true }).then(function (hit) { return hit || fetch(req); });
  }));
});
