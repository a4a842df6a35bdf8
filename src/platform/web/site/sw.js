// Keeps the whole game for offline starts. tools/web_dist.py fills in the
// build's name and its files. The page comes from the copy of the build that
// started it; a new build is fetched in the background when the browser sees
// a changed sw.js, and the next start is the new one. The saves live in
// IndexedDB, which this never touches.
'use strict';
var BUILD = '@BUILD@';
var FILES = ['@FILES@'];
var CACHE = 'tintloop-' + BUILD;
var PREFIX = 'tintloop-';
// A fingerprinted name never changes its content: any cached copy will do.
var FIXED = {'index.html': true, 'manifest.webmanifest': true, 'favicon.ico': true};

function scoped(name) { return new URL(name, self.registration.scope).href; }

function keep(cache, name) {
  var fresh = FIXED[name] ? 'no-cache' : 'force-cache';
  return caches.match(scoped(name)).then(function (old) {
    if (old && !FIXED[name]) return cache.put(scoped(name), old);
    return fetch(scoped(name), {cache: fresh, credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      return cache.put(scoped(name), response);
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) { return keep(cache, name); }));
  }).then(function () {
    // All of the new build is kept: it serves the next start, whatever page is open.
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf(PREFIX) === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url), scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.substring(scope.pathname.length);
  if (request.mode === 'navigate' && (name === '' || name === 'index.html')) name = 'index.html';
  else if (FILES.indexOf(name) < 0) return;  // not the game's: the network's business
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(scoped(name));
  }).then(function (hit) {
    return hit || fetch(request);
  }));
});
