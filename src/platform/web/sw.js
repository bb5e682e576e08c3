// The page's service worker: after the first visit the game plays without a network. The
// build's files have their content's hash in their names, so a cached one is right for good;
// the page itself goes to the network first (a new build arrives at once) and comes from the
// cache when there is none. The spoken narrations join the cache once the page has them (it
// says so with a message, or they come through here). scripts/web-site.py fills in the version
// and the file list.
'use strict';
var VERSION = '@SG_VERSION@';
var CACHE = 'spacegaze-' + VERSION;
var PAGE = './';
var PRECACHE = [PAGE].concat(/*@SG_PRECACHE@*/[]);
var KEEP = /*@SG_KEEP@*/[];  // fetched after start: cached when they come

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(PRECACHE); })
                      .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  // Earlier builds' files go; this build takes the open pages at once.
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('spacegaze-') === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page has the narrations (late_packages_pre.js): they go into the cache from the browser's
// HTTP cache, where that fetch left them, so nothing is downloaded twice.
self.addEventListener('message', function (event) {
  var url = event.data && event.data.keep;
  if (typeof url !== 'string' || !isKept(new URL(url, self.location).pathname)) return;
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.match(url).then(function (hit) { return hit || cache.add(url); });
  }).catch(function () {}));
});

function isKept(url) {
  return PRECACHE.concat(KEEP).some(function (p) { return p !== PAGE && url.endsWith('/' + p); });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page, whatever its query (the query is the game's command line).
    event.respondWith(fetch(request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { cache.put(PAGE, copy); });
      }
      return response;
    }).catch(function () {
      return caches.match(PAGE, {cacheName: CACHE});
    }));
    return;
  }
  if (!isKept(url.pathname)) return;
  event.respondWith(caches.match(request, {cacheName: CACHE, ignoreSearch: true}).then(function (hit) {
    return hit || fetch(request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
      }
      return response;
    });
  }));
});
