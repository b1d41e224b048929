// The page's service worker: keeps the page and everything it loads in a cache
// named after this build, so that the game starts with no network once it has
// loaded once. A new build installs beside the running one and takes over once
// its files are cached (the running page loaded its own at its start), so the
// next load is the new build's; taking over removes the caches of older builds.
// Settings live in localStorage, which no cache change touches.
'use strict';

const BUILD = '@MG_WEB_BUILD@';
const CACHE = 'mindgym-' + BUILD;
const FILES = [@MG_WEB_FILES@];
const KEPT = new Set(FILES.map((f) => new URL(f, self.registration.scope).href));

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, so that the files are this build's.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((n) => n.startsWith('mindgym-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the page whatever its query);
// anything else, such as the remote configuration, goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (!KEPT.has(url.origin + url.pathname)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
