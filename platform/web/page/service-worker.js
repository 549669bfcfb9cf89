// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the site's files, so that the game plays with no network once the
// page has been seen. The network comes first: while it is there every start
// gets the site as it is now (an update reaches the player at the next
// start), and each file fetched is kept for when it is not.
"use strict";

const keep = "tarnwick-site";
const files = ["./", "index.html", "tarnwick.js", "tarnwick.wasm", "tarnwick.data", "icon.png", "icon-192.png",
               "icon-512.png", "manifest.webmanifest"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(keep).then((c) => c.addAll(files)).catch(() => {}).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => { e.waitUntil(self.clients.claim()); });

self.addEventListener("fetch", (e) => {
  const request = e.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  e.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(keep).then((c) => c.put(request, copy)).catch(() => {});
    }
    return response;
  }, () => caches.open(keep).then((c) => c.match(request, {ignoreSearch: true})).then((kept) => {
    if (kept) return kept;
    return Response.error();
  })));
});
