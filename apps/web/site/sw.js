// The page's service worker: it keeps a copy of the site so the game starts without a network.
// Every request goes to the network first (a new build is picked up at once when online) and the
// answer refreshes the copy; without a network the copy answers. The site is copied whole when
// the worker installs, so the first visit is enough to play offline.
'use strict';

const CACHE = 'presswork-site-v1';
const SITE = [
  './',
  'index.html',
  'presswork.js',
  'presswork.wasm',
  'remote-config.json',
  'manifest.webmanifest',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'icons/icon-maskable-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() =>
        caches.match(request, { ignoreSearch: true }).then((hit) => {
          if (hit) return hit;
          // A page opened at another address of the site (a query, a hash route) gets the page.
          if (request.mode === 'navigate') return caches.match('index.html');
          return Response.error();
        }),
      ),
  );
});
