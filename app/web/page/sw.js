// Keeps the game's files so the page starts without a network once it has been loaded. The build
// writes the version: the game's (CMakeLists.txt) and a hash of the files, so a new release or build
// replaces the old cache.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'quillmart-' + VERSION;
var FILES = ['./', 'index.html', 'quillmart-page.js', 'quillmart.js', 'quillmart.wasm', 'quillmart.data',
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
    return cache.match(req, { ignoreSearch: true }).then(function (hit) { return hit || fetch(req); });
  }));
});
