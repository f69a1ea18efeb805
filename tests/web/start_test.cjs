// The page's start: the program and the magazine come in side by side, the music
// player only when music plays, and the time to the first frame (with ?nodialog) of a
// cold start (a fresh browser profile), a reload at once and one a few seconds later
// (when the browser keeps the program's optimised code), printed as rows with
// its goal; measured, never asserted. Registered by web_test.cjs.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const RUN_LIMIT_MS = 180000;
const runs = path.join(__dirname, 'runs');
const ROUNDS = 3;
// How much later the next visit is measured.
const LATER_VISIT_MS = 5000;

module.exports = function startTests(env) {
    // When each part of the start ended, in ms from the navigation's start.
    function timeline(page) {
        return page.evaluate(() => {
            const ended = name => {
                const entry = performance.getEntriesByType('resource').find(r => r.name.split('?')[0].endsWith(name));
                return entry ? Math.round(entry.responseEnd) : null;
            };
            const mark = name => {
                const entry = performance.getEntriesByName(name)[0];
                return entry ? Math.round(entry.startTime) : null;
            };
            return {
                magazine: ended('/quorle.res'), program: ended('/quorle.js'), module: ended('/quorle.wasm'),
                evaluated: mark('quorle-program'), read: mark('quorle-magazine'), files: mark('quorle-files'),
                runtime: mark('quorle-runtime'), frame: Math.round(window.quorleFirstFrame),
                player: performance.getEntriesByType('resource').filter(r => /chiptune3/.test(r.name)).length,
            };
        });
    }

    async function open(page) {
        await page.goto(`${env.base()}/index.html?nodialog`);
        await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
        return timeline(page);
    }

    const median = values => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

    test('the start: program and magazine side by side, no music player without music, the first frame cold and warm', async t => {
        const settings = fs.readFileSync(path.join(runs, 'two_columns.reg'), 'latin1');
        const cold = [], warm = [], later = [];
        let first;
        for (let round = 0; round < ROUNDS; round++) {
            const context = await env.browser().createBrowserContext();
            const page = await context.newPage();
            await page.evaluateOnNewDocument(text => {
                try {
                    if (!localStorage.getItem('quorle:quorle2/registry.reg')) localStorage.setItem('quorle:quorle2/registry.reg', text);
                } catch (e) {
                    // The blank page before the viewer's has no storage.
                }
            }, settings);
            await page.setViewport({width: 1024, height: 768});
            const coldRun = await open(page);
            const warmRun = await open(page);
            // A reader's next visit comes later: by then the browser keeps the program's
            // optimised code beside it, which it does a few seconds after the first run.
            await new Promise(resolve => setTimeout(resolve, LATER_VISIT_MS));
            const laterRun = await open(page);
            cold.push(coldRun);
            warm.push(warmRun);
            later.push(laterRun);
            if (!first) first = coldRun;
            await context.close();
        }
        // The program was asked for before the magazine was in.
        const asked = first;
        assert.ok(asked.program !== null && asked.module !== null, JSON.stringify(asked));
        assert.strictEqual(asked.player, 0, 'the music player is not fetched while music is off');
        const row = (label, list, goal) => {
            const m = median(list.map(r => r.frame));
            const r = list.find(x => x.frame === m);
            return `${label} ${(m / 1000).toFixed(2)} s (goal ${goal} s; in at: quorle.js ${r.program} ms, ` +
                   `quorle.wasm ${r.module} ms, quorle.res ${r.magazine} ms; quorle.js run ${r.evaluated} ms, ` +
                   `magazine read ${r.read} ms, files written ${r.files} ms, main ${r.runtime} ms)`;
        };
        const lines = [`start: first frame with ?nodialog on loopback, median of ${ROUNDS}:`,
                       '  ' + row('cold', cold, '0.6'), '  ' + row('warm, a reload at once', warm, '0.2'),
                       '  ' + row(`warm, a reload ${LATER_VISIT_MS / 1000} s later`, later, '0.2')];
        for (const line of lines) {
            console.log(line);
            t.diagnostic(line);
        }
    });

    test('opened as a file, the page says at once that it needs a web server, and how to start one', async () => {
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        await page.goto('file://' + path.join(env.served(), 'index.html'));
        await page.waitForSelector('#needs-server:not([hidden])', {timeout: RUN_LIMIT_MS});
        const text = await page.$eval('#needs-server', s => s.textContent);
        assert.match(text, /potrzebuje serwera WWW/);
        assert.match(text, /scripts\/web\.sh serve/);
        assert.strictEqual(await page.$eval('#status', s => s.textContent), 'Potrzebny serwer WWW');
        assert.strictEqual(await page.evaluate('window.quorleDone'), -1);
        await context.close();
    });

    test('a picked file over 256 MB is refused with its size, and nothing of it is kept', async () => {
        const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'quorle-big-'));
        const big = path.join(dir, 'big.res');
        // A sparse file: 300 MB to the browser, nothing on the disk.
        fs.closeSync(fs.openSync(big, 'w'));
        fs.truncateSync(big, 300 * 1024 * 1024);
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        await page.goto(`${env.base()}/index.html?nodialog`);
        await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
        let navigated = false;
        page.on('framenavigated', () => { navigated = true; });
        await (await page.$('#picker')).uploadFile(big);
        await page.waitForSelector('.failure', {timeout: RUN_LIMIT_MS});
        const lines = await page.$$eval('.failure p', ps => ps.map(p => p.textContent));
        assert.match(lines.join('\n'), /big\.res \(300\.0 MB\) jest większy niż 256 MB/);
        const kept = await page.evaluate(() => new Promise(resolve => {
            const request = indexedDB.open('quorle-page', 1);
            request.onupgradeneeded = () => request.result.createObjectStore('files');
            request.onsuccess = () => {
                const get = request.result.transaction('files').objectStore('files').get('archive');
                get.onsuccess = () => resolve(get.result === undefined ? null : 'kept');
            };
        }));
        assert.strictEqual(kept, null, 'the refused file is not kept');
        assert.strictEqual(navigated, false, 'the page is not reloaded');
        await context.close();
        fs.rmSync(dir, {recursive: true, force: true});
    });

    test('installable and offline: a manifest with the icons, and a reload that reads with the server gone', async () => {
        const settings = fs.readFileSync(path.join(runs, 'two_columns.reg'), 'latin1');
        const server = await env.serve();
        const base = `http://127.0.0.1:${server.address().port}`;
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', e => problems.push(e.message));
        await page.evaluateOnNewDocument(text => {
            try {
                if (!localStorage.getItem('quorle:quorle2/registry.reg')) localStorage.setItem('quorle:quorle2/registry.reg', text);
            } catch (e) {
                // The blank page before the viewer's has no storage.
            }
        }, settings);
        await page.setViewport({width: 1024, height: 768});
        await page.goto(`${base}/index.html?nodialog#readers.pml`);
        await page.waitForFunction("window.quorleArticle && window.quorleArticle.name === 'readers.pml'", {timeout: RUN_LIMIT_MS});
        // The manifest names icons that are there, and the page has its icon.
        const install = await page.evaluate(async () => {
            const link = document.querySelector('link[rel=manifest]');
            const manifest = await (await fetch(link.href)).json();
            const icons = await Promise.all(manifest.icons.map(async i => (await fetch(new URL(i.src, link.href))).status));
            const favicon = (await fetch(document.querySelector('link[rel=icon]').href)).status;
            return {name: manifest.name, start: manifest.start_url, icons, largest: manifest.icons.at(-1).sizes, favicon};
        });
        assert.deepStrictEqual(install, {name: 'Quorle', start: './index.html', icons: [200, 200, 200], largest: '256x256',
                                         favicon: 200});
        // Every file is kept once the worker has them, the music player too.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null && window.quorleOfflineKept >= 12,
                                   {timeout: RUN_LIMIT_MS});
        server.close();
        server.closeAllConnections();
        await page.reload();
        await page.waitForFunction("window.quorleArticle && window.quorleArticle.name === 'readers.pml'", {timeout: RUN_LIMIT_MS});
        await page.waitForFunction(() => document.getElementById('text-title').textContent === 'Reader guide',
                                   {timeout: RUN_LIMIT_MS});
        const player = await page.evaluate(async () => (await fetch('chiptune3/chiptune3.worklet.js')).status);
        assert.strictEqual(player, 200, 'the music player is there offline');
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    test('offline: a file the host changes replaces the kept copy, and the server gone, the new one answers', async () => {
        const site = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'quorle-site-'));
        fs.cpSync(path.join(env.served(), 'dist'), site, {recursive: true});
        const server = await env.serve(site);
        const home = `http://127.0.0.1:${server.address().port}/site/quorle/`;
        const context = await env.browser().createBrowserContext();
        try {
            const page = await context.newPage();
            await page.goto(`${home}index.html?nodialog`);
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null && window.quorleOfflineKept >= 12,
                                       {timeout: RUN_LIMIT_MS});
            const kept = () => page.evaluate(async () => (await (await caches.match('quorle.css')).text()).slice(-40));
            assert.ok(!(await kept()).includes('the next build'));
            // A new build of the style sheet: other bytes, a later time.
            const sheet = path.join(site, 'quorle.css');
            fs.appendFileSync(sheet, '\n/* the next build */\n');
            const later = new Date(Date.now() + 60000);
            fs.utimesSync(sheet, later, later);
            await page.reload();
            await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
            await page.waitForFunction(async () => (await (await caches.match('quorle.css')).text()).includes('the next build'),
                                       {timeout: RUN_LIMIT_MS, polling: 100});
            server.close();
            server.closeAllConnections();
            await page.reload();
            await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
            const offline = await page.evaluate(async () => (await fetch('quorle.css')).text());
            assert.match(offline, /the next build/, 'the kept copy is the new one');
        } finally {
            server.close();
            server.closeAllConnections();
            await context.close();
            fs.rmSync(site, {recursive: true, force: true});
        }
    });

    // A hash of the canvas's pixels.
    const pictureHash = page => page.evaluate(() => {
        const c = document.getElementById('canvas');
        const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let hash = 0;
        for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] * 7 + data[i + 1] * 3 + data[i + 2]) | 0;
        return hash;
    });
    async function waitFrames(page, count) {
        const now = await page.evaluate('window.quorleFrames');
        await page.waitForFunction(n => window.quorleFrames >= n, {timeout: RUN_LIMIT_MS}, now + count);
    }

    test('"skip covers" in the page\'s settings lets a key or a click end the start covers; off, they run on', async () => {
        const settings = fs.readFileSync(path.join(runs, 'covers.reg'), 'latin1');
        const ended = {};
        for (const [label, skip, press] of [['off, a key', '0', 'key'], ['on, a key', '1', 'key'], ['on, a click', '1', 'click']]) {
            const context = await env.browser().createBrowserContext();
            const page = await context.newPage();
            const problems = [];
            page.on('pageerror', e => problems.push(e.message));
            await page.evaluateOnNewDocument((text, chosen) => {
                try {
                    if (!localStorage.getItem('quorle:quorle2/registry.reg')) localStorage.setItem('quorle:quorle2/registry.reg', text);
                    localStorage.setItem('quorle:page/skip-covers', chosen);
                } catch (e) {
                    // The blank page before the viewer's has no storage.
                }
            }, settings, skip);
            await page.setViewport({width: 1024, height: 768});
            await page.goto(`${env.base()}/index.html?nodialog`);
            await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
            assert.strictEqual(await page.$eval('#skip-covers', b => b.checked), skip === '1', `${label}: the setting`);
            await waitFrames(page, 10);
            const showing = () => page.evaluate(() => Module._web_covers_showing());
            assert.strictEqual(await showing(), 1, `${label}: the covers show`);
            if (press === 'key') {
                await page.focus('#canvas');
                await page.keyboard.press('Space');
            } else {
                const r = await page.$eval('#canvas', c => c.getBoundingClientRect().toJSON());
                await page.mouse.click(r.x + r.width / 2, r.y + r.height / 2);
            }
            // The whole sequence runs for hundreds of frames; skipped, it ends at the next.
            await waitFrames(page, 30);
            ended[label] = await showing() === 0;
            assert.deepStrictEqual(problems, []);
            await context.close();
        }
        assert.deepStrictEqual(ended, {'off, a key': false, 'on, a key': true, 'on, a click': true},
                               'the covers end at a press when the setting says so, and only then');
    });

    test('memory over 200 links and backs stays where it started (printed)', async t => {
        const settings = fs.readFileSync(path.join(runs, 'two_columns.reg'), 'latin1').replace('"pagefx"="1"', '"pagefx"="0"');
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(text => {
            try {
                if (!localStorage.getItem('quorle:quorle2/registry.reg')) localStorage.setItem('quorle:quorle2/registry.reg', text);
            } catch (e) {
                // The blank page before the viewer's has no storage.
            }
        }, settings);
        await page.setViewport({width: 1024, height: 768});
        await page.goto(`${env.base()}/index.html?nodialog`);
        await page.waitForFunction("window.quorleArticle && window.quorleArticle.name === 'index.pml'", {timeout: RUN_LIMIT_MS});
        const cdp = await page.createCDPSession();
        // Measured after a full collection, so that only what is still held counts.
        const measure = async () => {
            await cdp.send('HeapProfiler.collectGarbage');
            const metrics = await page.metrics();
            return {heap: metrics.JSHeapUsedSize, program: await page.evaluate(() => Module.quorleMemoryBytes())};
        };
        const at = {start: await measure()};
        for (let round = 1; round <= 200; round++) {
            await page.evaluate(() => document.querySelector('#text a[data-target="readers.pml"]').click());
            await page.waitForFunction("window.quorleArticle.name === 'readers.pml' && window.quorleArticle.depth === 2",
                                       {timeout: RUN_LIMIT_MS});
            await page.evaluate(() => document.getElementById('tool-back').click());
            await page.waitForFunction("window.quorleArticle.name === 'index.pml' && window.quorleArticle.depth === 1 && " +
                                       "document.getElementById('text-title').textContent.length > 0", {timeout: RUN_LIMIT_MS});
            if (round === 100 || round === 200) at[round] = await measure();
        }
        await context.close();
        const mb = n => (n / 1048576).toFixed(1) + ' MB';
        const line = 'memory over 200 links and backs (pagefx off): ' + Object.entries(at)
            .map(([k, v]) => `${k}: JS heap ${mb(v.heap)}, program ${mb(v.program)}`).join('; ');
        console.log(line);
        t.diagnostic(line);
        assert.strictEqual(at[200].program, at.start.program, 'the program\'s memory did not grow');
    });
};
