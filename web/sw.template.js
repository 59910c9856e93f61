// The service worker: it keeps one build of the page whole in a cache of that build's own, so that
// the game starts without a network once it has been loaded. The build writes BUNDLE above this
// line (the files and a hash of their contents); a new build is a new worker with a new cache,
// installed beside the old one and taking over only when no page of the old build is open, so that
// a page never gets files of two builds.
'use strict';
const CACHE = 'twelve-rooms-' + BUNDLE.version;

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache: what is kept must be this build's, not an older copy.
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(BUNDLE.files.map((f) => new Request(f, { cache: 'reload' }))))
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('twelve-rooms-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((kept) => {
        if (kept) return kept;
        // The folder itself is the start page.
        if (request.mode === 'navigate' && new URL(request.url).pathname.endsWith('/'))
          return cache.match('index.html').then((page) => page || fetch(request));
        return fetch(request);
      })
    )
  );
});
