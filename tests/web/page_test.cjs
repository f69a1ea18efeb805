// The page on screens of every kind: the picture's scale on a big window, a phone and
// a small window, read back from the browser's own screenshots in device pixels;
// touch, the address bar and errors a reader can see. Registered by web_test.cjs,
// which serves the page and starts the browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const RUN_LIMIT_MS = 180000;
const runs = path.join(__dirname, 'runs');

module.exports = function pageTests(env, modules) {
    const {PNG} = modules('pngjs');

    // A page with the settings of `registry` already kept and no configuration dialog.
    async function openViewer(viewport, registry, hash = '', query = 'nodialog') {
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', e => problems.push(e.message));
        const settings = fs.readFileSync(path.join(runs, registry), 'latin1');
        await page.evaluateOnNewDocument(text => {
            try {
                if (!localStorage.getItem('quorle:quorle2/registry.reg')) localStorage.setItem('quorle:quorle2/registry.reg', text);
            } catch (e) {
                // The blank page before the viewer's has no storage.
            }
            window.quorleOpenCalls = [];
            window.open = (...args) => { window.quorleOpenCalls.push(args); return null; };
        }, settings);
        await page.setViewport(viewport);
        await page.goto(`${env.base()}/index.html?${query}${hash}`);
        await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
        return {context, page, problems};
    }

    async function waitFrames(page, count) {
        const now = await page.evaluate('window.quorleFrames');
        await page.waitForFunction(n => window.quorleFrames >= n, {timeout: RUN_LIMIT_MS}, now + count);
    }

    // The canvas's 640 x 480 pixels and the page's screenshot (device pixels), taken
    // while the picture stands still (the same canvas before and after the shot).
    async function pictureAndScreen(page) {
        const read = () => page.evaluate(() => {
            const c = document.getElementById('canvas');
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const r = c.getBoundingClientRect();
            let text = '';
            for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode.apply(null, data.subarray(i, i + 8192));
            return {pixels: btoa(text), rect: r.toJSON(), place: window.quorlePlace,
                    ratio: window.devicePixelRatio};
        });
        for (let attempt = 0; attempt < 20; attempt++) {
            const before = await read();
            const shot = PNG.sync.read(Buffer.from(await page.screenshot({encoding: 'binary'})));
            const after = await read();
            if (before.pixels === after.pixels) return {picture: Buffer.from(before.pixels, 'base64'), shot, ...before};
        }
        assert.fail('the picture never stood still for a screenshot');
    }

    // Checks that the screen shows the picture with `perPixel` device pixels a pixel:
    // for a whole multiple every device pixel is exactly its picture pixel; for a fill
    // it is a picture pixel next to where it belongs. Returns the picture's device box.
    function assertShown(view, label) {
        const {picture, shot, rect, ratio, place} = view;
        const x0 = Math.round(rect.left * ratio), y0 = Math.round(rect.top * ratio);
        const w = Math.round(rect.width * ratio), h = Math.round(rect.height * ratio);
        const p = place.perPixel;
        const at = (x, y) => (y * 640 + x) * 4;
        let wrong = 0, first = '';
        for (let y = 0; y < Math.min(h, shot.height - y0); y++) {
            for (let x = 0; x < Math.min(w, shot.width - x0); x++) {
                const s = ((y0 + y) * shot.width + x0 + x) * 4;
                // A fill is checked against the size the browser gave the picture.
                const sx = Math.min(639, Math.floor(place.whole ? x / p : x * 640 / w));
                const sy = Math.min(479, Math.floor(place.whole ? y / p : y * 480 / h));
                let ok = false;
                const reach = place.whole ? 0 : 1;
                for (let dy = -reach; dy <= reach && !ok; dy++) {
                    for (let dx = -reach; dx <= reach && !ok; dx++) {
                        const px = sx + dx, py = sy + dy;
                        if (px < 0 || py < 0 || px > 639 || py > 479) continue;
                        const q = at(px, py);
                        ok = shot.data[s] === picture[q] && shot.data[s + 1] === picture[q + 1] &&
                             shot.data[s + 2] === picture[q + 2];
                    }
                }
                if (!ok && !wrong++) first = ` first at device (${x}, ${y})`;
            }
        }
        assert.strictEqual(wrong, 0, `${label}: ${wrong} device pixels are not the picture's${first}`);
        return {x0, y0, w, h};
    }

    test('the picture fills the window: whole multiples of device pixels, a fill on a phone, never a dropped row', async () => {
        const cases = [
            // A 1920 x 1080 window, and a 1920 x 1080 screen at 125 % (1536 x 864 CSS pixels).
            {viewport: {width: 1920, height: 1080, deviceScaleFactor: 1}, perPixel: 2, whole: 1},
            {viewport: {width: 1536, height: 864, deviceScaleFactor: 1.25}, perPixel: 2, whole: 1},
            // A phone held upright: one device pixel a pixel would fill a third of it.
            {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
             perPixel: 1170 / 640, whole: 0},
            // Smaller than the picture: drawn at one device pixel a pixel, the page scrolls.
            {viewport: {width: 500, height: 400, deviceScaleFactor: 1}, perPixel: 1, whole: 1, scrolls: 1},
        ];
        for (const c of cases) {
            const label = `${c.viewport.width} x ${c.viewport.height} at ${c.viewport.deviceScaleFactor}`;
            const {context, page, problems} = await openViewer(c.viewport, 'two_columns.reg');
            await waitFrames(page, 45);
            const view = await pictureAndScreen(page);
            assert.ok(Math.abs(view.place.perPixel - c.perPixel) < 1e-9, `${label}: ${view.place.perPixel} device pixels a pixel`);
            assert.strictEqual(view.place.whole, c.whole, `${label}: whole multiple`);
            assert.strictEqual(view.place.scrolls, c.scrolls || 0, `${label}: scrolls`);
            const box = assertShown(view, label);
            if (!c.scrolls) {
                assert.ok(Math.abs(box.w - 640 * c.perPixel) < 2, `${label}: the picture's width ${box.w}`);
                assert.ok(Math.abs(box.h - 480 * c.perPixel) < 2, `${label}: the picture's height ${box.h}`);
            }
            assert.deepStrictEqual(problems, []);
            await context.close();
        }
    });

    test('the scaling choice is kept and the dialog shrinks to fit a phone', async () => {
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
        await page.goto(`${env.base()}/index.html`);
        const dialog = '#dialogs .dialog';
        await page.waitForSelector(dialog, {timeout: RUN_LIMIT_MS});
        const box = await page.$eval(dialog, d => d.getBoundingClientRect().toJSON());
        assert.ok(box.left >= 0 && box.right <= 390 && box.bottom <= 844, `the dialog fits: ${JSON.stringify(box)}`);
        await page.select('#scale', 'whole');
        await page.reload();
        await page.waitForSelector(dialog, {timeout: RUN_LIMIT_MS});
        assert.strictEqual(await page.$eval('#scale', s => s.value), 'whole');
        await context.close();
    });

    // A hash of the canvas's pixels, to see that the picture changed.
    async function canvasPixels(page) {
        return page.evaluate(() => {
            const c = document.getElementById('canvas');
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let hash = 0;
            for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] * 7 + data[i + 1] * 3 + data[i + 2]) | 0;
            return hash;
        });
    }
    const article = page => page.evaluate(() => window.quorleArticle || null);
    async function waitForArticle(page, test, what) {
        await page.waitForFunction(`(a => a && (${test}))(window.quorleArticle)`, {timeout: RUN_LIMIT_MS})
            .catch(async () => assert.fail(`${what}: the article is ${JSON.stringify(await article(page))}`));
    }
    // A point of the picture (640 x 480 coordinates) in the page's CSS pixels.
    async function pagePoint(page, x, y) {
        const r = await page.$eval('#canvas', c => c.getBoundingClientRect().toJSON());
        return {x: r.left + (x + 0.5) * r.width / 640, y: r.top + (y + 0.5) * r.height / 480};
    }

    const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

    test('a phone: a tap opens a link at once, swipes scroll and turn, a long press and the back button go back', async () => {
        const {context, page, problems} = await openViewer(PHONE, 'two_columns.reg');
        await waitForArticle(page, "a.name === 'index.pml' && a.depth === 1", 'the contents');
        await waitFrames(page, 45);
        // One tap on the contents' link (the phone held upright shows one column): the
        // article opens, no description first.
        const link = await pagePoint(page, 80, 327);
        await page.touchscreen.tap(link.x, link.y);
        await waitForArticle(page, "a.depth === 2 && a.name !== 'index.pml'", 'one tap on a link');
        const opened = (await article(page)).name;
        assert.strictEqual(await page.evaluate(() => location.hash), '#' + opened, 'the address names the article');
        assert.match(await page.title(), /\u2013/, 'the title is the article\'s and the magazine\'s');
        await waitFrames(page, 45);
        // A swipe to the left turns the spread, one to the right turns back, one up
        // scrolls (a wheel notch). A swipe is PageDown or PageUp: where the keyboard's
        // link cursor still has a link of the spread to walk to, that comes first, as
        // with the keys, so a swipe is repeated (at most three times) until the text moves.
        const middle = await pagePoint(page, 320, 240);
        for (const [dx, dy, what] of [[-150, 0, 'a swipe to the left'], [150, 0, 'a swipe to the right'],
                                      [0, -150, 'a swipe up']]) {
            const before = await canvasPixels(page);
            let moved = false;
            for (let attempt = 0; attempt < 3 && !moved; attempt++) {
                await page.touchscreen.touchStart(middle.x, middle.y);
                await page.touchscreen.touchMove(middle.x + dx / 2, middle.y + dy / 2);
                await page.touchscreen.touchMove(middle.x + dx, middle.y + dy);
                await page.touchscreen.touchEnd();
                await waitFrames(page, 45);
                moved = (await canvasPixels(page)) !== before;
            }
            assert.ok(moved, `${what} moves the text`);
            assert.strictEqual((await article(page)).name, opened, `${what} stays in the article`);
        }
        // A long press goes back: held until the contents are shown again.
        await page.touchscreen.touchStart(middle.x, middle.y);
        await waitForArticle(page, "a.depth === 1", 'a long press');
        await page.touchscreen.touchEnd();
        await waitFrames(page, 45);
        // The link again, then the browser's back button, and its forward button.
        await page.touchscreen.tap(link.x, link.y);
        await waitForArticle(page, `a.depth === 2 && a.name === '${opened}'`, 'the link tapped again');
        await waitFrames(page, 45);
        await page.evaluate(() => history.back());
        await waitForArticle(page, "a.depth === 1 && a.name === 'index.pml'", 'the browser\'s back button');
        assert.strictEqual(await page.evaluate(() => location.hash), '#index.pml');
        await waitFrames(page, 45);
        await page.evaluate(() => history.forward());
        await waitForArticle(page, `a.depth === 2 && a.name === '${opened}'`, 'the browser\'s forward button');
        assert.deepStrictEqual(await page.evaluate(() => window.quorleOpenCalls), [], 'nothing opened outside');
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    test('an address with an article and an anchor starts there; one that is not an article is ignored', async () => {
        const shots = {};
        for (const hash of ['#readers.pml', '#readers.pml#history', '#http://example.org/']) {
            const {context, page, problems} = await openViewer({width: 800, height: 600}, 'two_columns.reg', hash);
            // The address keeps the anchor it started at.
            const expected = hash.startsWith('#readers') ? hash.slice(1) : 'index.pml';
            await waitForArticle(page, `a.name === '${expected}'`, hash);
            assert.strictEqual(await page.evaluate(() => location.hash), '#' + expected, `${hash}: the address`);
            await waitFrames(page, 45);
            shots[hash] = await canvasPixels(page);
            assert.deepStrictEqual(await page.evaluate(() => window.quorleOpenCalls), [], `${hash}: nothing opened outside`);
            assert.deepStrictEqual(problems, []);
            await context.close();
        }
        assert.notStrictEqual(shots['#readers.pml#history'], shots['#readers.pml'], 'the anchor moves the view');
    });

    // The failure box the page shows for `query`, the message boxes, and what it
    // printed; with `printed`, the page stays open until a printed line matches it
    // (the page's console reaches the test later than its boxes).
    async function failureOf(query, printed) {
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        const console = [];
        page.on('console', m => console.push(m.text()));
        await page.goto(`${env.base()}/index.html?${query}`);
        await page.waitForSelector('.failure', {timeout: RUN_LIMIT_MS});
        const failure = await page.$eval('.failure', f => ({
            heading: f.querySelector('h2').textContent,
            lines: [...f.querySelectorAll('p')].map(p => p.textContent),
            buttons: [...f.querySelectorAll('button')].map(b => b.textContent),
        }));
        const messages = await page.$$eval('.message .text', m => m.map(t => t.textContent));
        const deadline = Date.now() + RUN_LIMIT_MS;
        while (printed && !console.some(line => printed.test(line)) && Date.now() < deadline)
            await new Promise(resolve => setTimeout(resolve, 50));
        await context.close();
        return {failure, messages, console};
    }

    test('errors a reader can see: a refused magazine and one without its skin say why in the page', async () => {
        // Not an archive: the system's box, and the reason beside it.
        const refused = await failureOf('nodialog&archive=runs/contents.txt');
        assert.deepStrictEqual(refused.messages, ['Disk not found']);
        assert.match(refused.failure.lines.join('\n'), /cannot open the magazine 'contents.txt': bad magic/);
        assert.ok(refused.failure.buttons.includes('Przykładowy magazyn'), 'the way back to the sample magazine');
        // An archive with an article but no skin: a fatal error, shown with its message.
        const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'quorle-noskin-'));
        fs.mkdirSync(path.join(dir, 'in'));
        fs.writeFileSync(path.join(dir, 'in', 'index.pml'), '<TITLE NAME="No skin">Words.');
        const packed = require('node:child_process').spawnSync(env.tool, ['pack', path.join(dir, 'in'), '-o',
                                                                            path.join(env.served(), 'noskin.res'),
                                                                            '--force']);
        assert.strictEqual(packed.status, 0, String(packed.stderr));
        const fatal = await failureOf('nodialog&archive=noskin.res', /Allocated mem/);
        assert.deepStrictEqual(fatal.failure.lines, ["Can't load SDL ! [panel.sdl] - file not found"],
                               'the fatal error\'s message is in the page');
        // The memory report's lines keep their mark (byte 0xFE of the system's code page).
        assert.ok(fatal.console.some(line => line.startsWith('\u0163 Allocated mem')), fatal.console.join('\n'));
        fs.rmSync(path.join(env.served(), 'noskin.res'), {force: true});
        fs.rmSync(dir, {recursive: true, force: true});
    });

    test('a starter magazine made by quorle-tool new opens in the page and its articles are read', async () => {
        const dir = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'quorle-starter-'));
        const run = (args) => require('node:child_process').spawnSync(env.tool, args, {encoding: 'utf8'});
        const made = run(['new', path.join(dir, 'mine'), '--title', 'Mine', '--from', env.archive]);
        assert.strictEqual(made.status, 0, made.stderr);
        // Packed without --force: the starter lints clean.
        const packed = run(['pack', path.join(dir, 'mine'), '-o', path.join(env.served(), 'starter.res')]);
        assert.strictEqual(packed.status, 0, packed.stderr);
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', e => problems.push(e.message));
        await page.goto(`${env.base()}/index.html?nodialog&archive=starter.res#first.pml`);
        await page.waitForFunction("window.quorleArticle && window.quorleArticle.name === 'first.pml'",
                                   {timeout: RUN_LIMIT_MS});
        const shownFailures = await page.evaluate(
            () => [...document.querySelectorAll('.failure')].filter(f => f.offsetParent !== null).length);
        assert.strictEqual(shownFailures, 0, 'no failure box is shown');
        assert.deepStrictEqual(problems, []);
        await context.close();
        fs.rmSync(path.join(env.served(), 'starter.res'), {force: true});
        fs.rmSync(dir, {recursive: true, force: true});
    });

    test('the deployable folder works from a sub-path of a static host', async () => {
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        const problems = [], missing = [];
        page.on('pageerror', e => problems.push(e.message));
        page.on('response', r => { if (r.status() >= 400) missing.push(r.url()); });
        await page.goto(`${env.base()}/site/quorle/index.html?nodialog#readers.pml`);
        await page.waitForFunction("window.quorleArticle && window.quorleArticle.name === 'readers.pml'",
                                   {timeout: RUN_LIMIT_MS});
        assert.deepStrictEqual(missing, [], 'every file is there, the icon too');
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    test('a host that sends the program as plain bytes: the early compile is refused and the page compiles it whole',
         async () => {
        const context = await env.browser().createBrowserContext();
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', e => problems.push(e.message));
        await page.goto(`${env.base()}/plain/index.html?nodialog#readers.pml`);
        await page.waitForFunction("window.quorleArticle && window.quorleArticle.name === 'readers.pml'",
                                   {timeout: RUN_LIMIT_MS});
        const early = await page.evaluate(() => window.quorleCompiled.then(() => 'compiled', e => e.name));
        assert.strictEqual(early, 'TypeError', 'the streaming compile refuses a program sent with another type');
        assert.deepStrictEqual(problems, []);
        await context.close();
    });

    return {openViewer, waitFrames, pictureAndScreen};
};
