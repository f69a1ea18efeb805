// The page offline: every file of the page (the page, the program, the magazine, the
// music player, the icons) is kept in the browser's cache as it passes. The network
// comes first, so a new build is taken as soon as it is served, and the whole page
// always comes from one build while the server answers; the kept copy answers only
// when the network does not (the server is gone, the reader is offline).
'use strict';

const CACHE = 'quorle-page-1';
// The page's own files, relative to where this worker lives; anything else (a test's
// scripts and settings, another site) passes by untouched.
const PAGE_FILE = /^(|index\.html|[\w-]+\.(js|css|wasm|res|webmanifest)|icons\/[\w-]+\.png|chiptune3\/[\w.-]+\.js)$/;

function pageFile(url) {
    const scope = new URL(self.registration.scope);
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
    const name = url.pathname.slice(scope.pathname.length);
    if (!PAGE_FILE.test(name) || name === 'quorle_sw.js') return null;
    return name === '' ? 'index.html' : name;
}

self.addEventListener('install', () => self.skipWaiting());
// The page itself is asked for while the worker starts (navigation preload).
self.addEventListener('activate', event => event.waitUntil((async () => {
    if (self.registration.navigationPreload) await self.registration.navigationPreload.enable();
    await self.clients.claim();
})()));

// The kept copy is the same file as the network's answer when the host's validators
// and the size agree.
function sameFile(kept, response) {
    const same = name => kept && kept.headers.get(name) === response.headers.get(name);
    const validated = response.headers.get('ETag') || response.headers.get('Last-Modified');
    return !!(validated && same('ETag') && same('Last-Modified') && same('Content-Length'));
}

// The network's answer goes to the page at once. A file the cache does not hold yet
// (or holds in another version) is kept meanwhile; the same file again is passed on
// untouched, since copying its body on the way costs the page's start dearly.
async function networkFirst(event, name) {
    const key = new URL(name, self.registration.scope).href;
    const kept = caches.match(key, {cacheName: CACHE}).catch(() => undefined);
    let response;
    try {
        response = (event.request.mode === 'navigate' && await event.preloadResponse) || await fetch(event.request);
    } catch (e) {
        const copy = await kept;
        if (copy) return copy;
        throw e;
    }
    if (response.ok && response.status === 200 && !sameFile(await kept, response)) {
        const copy = response.clone();
        event.waitUntil(caches.open(CACHE).then(cache => cache.put(key, copy)));
    }
    return response;
}

self.addEventListener('fetch', event => {
    if (event.request.method !== 'GET') return;
    const url = new URL(event.request.url);
    const name = pageFile(url);
    // The page's address may carry a query (?nodialog); its file is the same.
    if (!name || (url.search && event.request.mode !== 'navigate')) return;
    event.respondWith(networkFirst(event, name));
});

// The page names the files it did not need yet (the music player): kept too, so that
// the page works offline as a whole. Answers with the number of files kept.
self.addEventListener('message', event => {
    const names = Array.isArray(event.data && event.data.keep) ? event.data.keep : [];
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        for (const name of names) {
            const url = new URL(name, self.registration.scope);
            if (pageFile(url) !== name || await cache.match(url.href)) continue;
            try {
                const response = await fetch(url.href);
                if (response.ok) await cache.put(url.href, response);
            } catch (e) {
                // Offline now: kept on a later visit.
            }
        }
        const kept = (await cache.keys()).length;
        if (event.source) event.source.postMessage({kept});
    })());
});
