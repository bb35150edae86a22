// The page offline: every file it needs is kept in a cache on its first visit
// and served from there, so that it keeps working without the server. The
// cache is named after the build (script/web writes the version), and a new
// build's worker drops the caches of older ones.
const CACHE = "h2oprops-@VERSION@";
const FILES = ["./", "index.html", "style.css", "page.js", "chart.js", "format.js", "h2oprops.js", "h2oprops.wasm"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("h2oprops-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The files of the page from the cache, whatever the query of the address
// (index.html?flag=6&P=1&h=2900 is index.html); anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { ignoreSearch: true }).then((hit) => hit ?? fetch(event.request)),
  );
});
