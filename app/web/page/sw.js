// Keeps the game's files so the page starts without a network once it has been loaded. The build
// writes the version: the game's (CMakeLists.txt) and a hash of what the files hold, so a release or
// a change replaces the old cache and a rebuild of the same files keeps it.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'quillmart-' + VERSION;
// The page registers this worker once the game runs, so these requests find the page's own copies
// in the browser's cache and are only revalidated. './' is the page (index.html is served from it).
var FILES = ['./', 'quillmart-page.js', 'quillmart.js', 'quillmart.wasm', 'quillmart.data',
             'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
                      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('quillmart-') === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files from the cache (they change only with a new worker); anything else, and a
// cache miss, from the network.
self.addEventListener('fetch', function (event) {
  var req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    var page = /\/index\.html$/.test(new URL(req.url).pathname) ? './' : req;
    return cache.match(page, { ignoreSearch: true }).then(function (hit) { return hit || fetch(req); });
  }));
});
