// The page's offline copy. The stage script writes this build's version and file list in
// place of the two markers, so a new build is a new worker with a new cache, and the old
// cache goes when it takes over.
'use strict';

const VERSION = '@VERSION@';
const FILES = ['./'].concat(JSON.parse('@FILES@'));
const CACHE = 'bubble-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('bubble-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The build's own files come from the cache; anything else (the remote configuration,
  // its pictures) from the network as usual.
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
