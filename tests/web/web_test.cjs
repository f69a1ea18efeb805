// The web viewer in a real browser: Debian's headless Chromium, driven by
// puppeteer-core, plays the scripts of tests/web/runs/ with the sample magazine and
// every shot is compared, pixel for pixel, with the desktop viewer's shot of the same
// script, archive and settings. Then the page as a person meets it: the configuration
// dialog, the settings kept in localStorage, the history kept in IndexedDB.
// Run by `scripts/web.sh test` after it built build-web/ and the desktop viewer.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {createRequire} = require('node:module');

const root = path.resolve(__dirname, '../..');
const web = path.join(root, 'build-web');
const runs = path.join(__dirname, 'runs');
const archive = path.join(root, 'build/magazine/quorle.res');
const desktopViewer = path.join(root, 'build/quorle');
const desktopTool = path.join(root, 'build/quorle-tool');
const modules = createRequire(path.join(web, 'test-npm/node_modules/'));
const puppeteer = modules('puppeteer-core');
const {PNG} = modules('pngjs');

// Every run ends on its own; this only keeps a hung page from hanging the test run.
const RUN_LIMIT_MS = 180000;

// ---- The pages and the runs' files over HTTP on the loopback address.

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
               '.txt': 'text/plain', '.reg': 'text/plain', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png'};

// `site`, when given, is the folder served under /site/quorle/ instead of the build's.
function serve(site) {
    const deployed = site || path.join(web, 'dist');
    const server = http.createServer((request, response) => {
        const url = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
        // The deployable folder (scripts/web.sh dist) is served from a sub-path, as a host would.
        // Under /plain/ the same folder comes from a host that sends every file of an
        // unknown type as plain bytes, the program included.
        const plain = url.startsWith('/plain/');
        const [dir, rest] = url.startsWith('/runs/') ? [runs, url.slice(6)]
                          : url.startsWith('/site/quorle/') ? [deployed, url.slice(13) || 'index.html']
                          : plain ? [path.join(web, 'dist'), url.slice(7) || 'index.html']
                          : [web, url.slice(1) || 'index.html'];
        const file = path.join(dir, rest);
        if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404);
            return response.end();
        }
        // As a static host does: the file's time, and "not modified" when it is not.
        const modified = fs.statSync(file).mtime;
        modified.setMilliseconds(0);
        const since = Date.parse(request.headers['if-modified-since'] || '');
        if (since >= modified.getTime()) {
            response.writeHead(304);
            return response.end();
        }
        const type = plain && path.extname(file) === '.wasm' ? undefined : TYPES[path.extname(file)];
        response.writeHead(200, {'Content-Type': type || 'application/octet-stream',
                                 'Last-Modified': modified.toUTCString()});
        fs.createReadStream(file).pipe(response);
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let server, browser, base, profile;

test.before(async () => {
    server = await serve();
    base = `http://127.0.0.1:${server.address().port}`;
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorle-chromium-'));
    browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
    });
});

test.after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    if (profile) fs.rmSync(profile, {recursive: true, force: true});
});

// ---- The two viewers.

// The desktop viewer in a fresh folder with the run's settings; its shots are PNG files.
function runDesktop(registry, script, extraArgs = [], desktopBits) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quorle-desktop-'));
    fs.copyFileSync(path.join(runs, registry), path.join(dir, 'registry.reg'));
    // External addresses go to a stand-in of xdg-open that opens nothing.
    const bin = path.join(dir, 'bin');
    fs.mkdirSync(bin);
    fs.writeFileSync(path.join(bin, 'xdg-open'), '#!/bin/sh\nexit 0\n', {mode: 0o755});
    const env = Object.assign({}, process.env, {
        QUORLE_REGISTRY: path.join(dir, 'registry.reg'), SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy',
        PATH: bin + ':' + process.env.PATH,
    });
    if (desktopBits) env.QUORLE_DESKTOP_BPP = desktopBits;
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const result = childProcess.spawnSync(desktopViewer,
        ['--quiet', ...extraArgs, '--script', path.join(runs, script), archive], {cwd: dir, env, encoding: 'latin1'});
    return {dir, status: result.status, output: result.stdout + result.stderr};
}

// The same run in a page of its own; `during` may work the page while the script runs.
async function runWeb(registry, script, during, archiveUrl, desktopBits) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', e => problems.push(e.message));
    // Pages the viewer would open are noted, not loaded: the test reaches no other address.
    await page.evaluateOnNewDocument(() => {
        window.quorleOpenCalls = [];
        window.open = (...args) => { window.quorleOpenCalls.push(args); return null; };
    });
    await page.setViewport({width: 800, height: 600});
    const chosen = (archiveUrl ? `&archive=${archiveUrl}` : '') + (desktopBits ? `&bpp=${desktopBits}` : '');
    await page.goto(`${base}/index.html?script=/runs/${script}&registry=/runs/${registry}${chosen}`);
    if (during) await during(page);
    await page.waitForFunction('window.quorleDone !== undefined', {timeout: RUN_LIMIT_MS});
    const result = await page.evaluate(() => ({
        status: window.quorleDone,
        shots: window.quorleShots,
        canvasShots: window.quorleCanvasShots,
        exports: Object.fromEntries(Object.entries(window.quorleExports).map(([k, v]) => [k, Array.from(v)])),
        opened: window.quorleOpenCalls,
        firstFrame: window.quorleFirstFrame,
        messages: [...document.querySelectorAll('.message')].map(m =>
            m.querySelector('.caption span').textContent + ': ' + m.querySelector('.text').textContent),
    }));
    await context.close();
    result.problems = problems;
    return result;
}

// ---- Comparing shots.

function decodePng(bytes) { return PNG.sync.read(bytes); }

// "" when both pictures have the same size and the same red, green and blue
// everywhere, else what differs and where it first does.
function pictureDifference(expected, actual) {
    if (expected.width !== actual.width || expected.height !== actual.height)
        return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
    let count = 0, first = '';
    for (let i = 0; i < expected.width * expected.height; i++) {
        const e = expected.data.subarray(i * 4, i * 4 + 3), a = actual.data.subarray(i * 4, i * 4 + 3);
        if (e[0] === a[0] && e[1] === a[1] && e[2] === a[2]) continue;
        if (!count++)
            first = ` first at (${i % expected.width}, ${Math.floor(i / expected.width)}): ` +
                    `expected rgb(${e.join(', ')}), got rgb(${a.join(', ')})`;
    }
    return count ? `${count} pixels differ;${first}` : '';
}

// Every shot of the script, taken by both viewers, is the same picture, and the
// page's canvas showed that picture when the shot was taken.
function assertSameShots(desktop, webRun, script) {
    const names = fs.readFileSync(path.join(runs, script), 'latin1').split('\n')
        .map(line => line.replace(/#.*/, '').trim().split(/\s+/))
        .filter(words => words[0] === 'shot').map(words => words[1]);
    assert.ok(names.length > 0, `${script} takes no shot`);
    for (const name of names) {
        assert.ok(fs.existsSync(path.join(desktop.dir, name)), `the desktop viewer took no shot ${name}:\n${desktop.output}`);
        assert.ok(webRun.shots[name], `the page took no shot ${name}`);
        const expected = decodePng(fs.readFileSync(path.join(desktop.dir, name)));
        const actual = decodePng(Buffer.from(webRun.shots[name].replace(/^data:image\/png;base64,/, ''), 'base64'));
        assert.strictEqual(pictureDifference(expected, actual), '', `shot ${name} of ${script}`);
        const shown = decodePng(Buffer.from(webRun.canvasShots[name].replace(/^data:image\/png;base64,/, ''), 'base64'));
        assert.strictEqual(pictureDifference(expected, shown), '', `the canvas at shot ${name} of ${script}`);
    }
}

// ---- Scripted runs: the same pixels as the desktop viewer.

const CASES = [
    {name: 'contents in two columns, a hovered link, F1 to one column', registry: 'two_columns.reg', script: 'contents.txt'},
    {name: 'contents in one column, F1 to two', registry: 'one_column.reg', script: 'contents.txt'},
    {name: 'contents on an 8-bit display with the second skin', registry: 'eight_bit.reg', script: 'contents.txt'},
    {name: 'contents in a window on a 15-bit (5-5-5) desktop', registry: 'two_columns.reg', script: 'contents.txt',
     desktopBits: '15'},
    {name: 'a link followed with its page turn, the next page, and back', registry: 'two_columns.reg',
     script: 'link_and_back.txt'},
    {name: 'the start and closing covers (JPEG pictures) on a 16-bit display', registry: 'covers.reg',
     script: 'covers.txt'},
    {name: 'links to a web page and an address open outside the page', registry: 'two_columns.reg',
     script: 'external_link.txt',
     check: webRun => {
         assert.deepStrictEqual(webRun.opened, [['http://example.org/quorle/', '_blank', 'noopener'],
                                                ['mailto:editors@example.org', '_blank', 'noopener']]);
     }},
    {name: 'an article exported as text (F2)', registry: 'two_columns.reg', script: 'export.txt',
     check: (webRun, desktop) => {
         const files = fs.readdirSync(path.join(desktop.dir, 'Articles'));
         assert.deepStrictEqual(Object.keys(webRun.exports), files, 'the exported files');
         for (const file of files) {
             const expected = fs.readFileSync(path.join(desktop.dir, 'Articles', file));
             assert.ok(Buffer.from(webRun.exports[file]).equals(expected), `the text of ${file}`);
         }
     }},
    {name: 'a search in the F7 dialog opens the article it finds', registry: 'two_columns.reg', script: 'search.txt',
     desktopArgs: ['--open', 'tool.pml'], during: searchForTheArchiveTool},
];

for (const c of CASES) {
    test(c.name, async t => {
        const desktop = runDesktop(c.registry, c.script, c.desktopArgs, c.desktopBits);
        assert.strictEqual(desktop.status, 1, `the desktop viewer's run:\n${desktop.output}`);
        const webRun = await runWeb(c.registry, c.script, c.during, null, c.desktopBits);
        assert.deepStrictEqual(webRun.problems, [], 'errors in the page');
        assert.strictEqual(webRun.status, 1, 'the page\'s exit status');
        assertSameShots(desktop, webRun, c.script);
        t.diagnostic(`first frame ${Math.round(webRun.firstFrame)} ms after the page began loading`);
        if (c.check) c.check(webRun, desktop);
        fs.rmSync(desktop.dir, {recursive: true, force: true});
    });
}

// Works the search dialog the script opened: every article, the word "archive"
// anywhere in a word, then a double click on "The archive tool". The list must hold
// what `quorle-tool search` finds.
async function searchForTheArchiveTool(page) {
    const dialog = '#dialogs .dialog';
    await page.waitForSelector(`${dialog} select`, {timeout: RUN_LIMIT_MS});
    const boxes = await page.$$(`${dialog} label input`);
    assert.strictEqual(boxes.length, 3, 'whole words, authors only, everything');
    await page.click(`${dialog} label:nth-of-type(3) input`);   // "przeszukuj wszystko"
    await page.type(`${dialog} input[type=text]`, 'archive');
    await page.keyboard.press('Enter');
    await page.waitForFunction(d => document.querySelectorAll(`${d} option`).length > 0, {timeout: RUN_LIMIT_MS}, dialog);
    const lines = await page.$$eval(`${dialog} option`, options => options.map(o => o.textContent));
    const tool = childProcess.spawnSync(desktopTool, ['search', 'archive', '--archive', archive], {encoding: 'utf8'});
    const expected = tool.stdout.trim().split('\n').map(line => line.split('\t')[0]);
    assert.deepStrictEqual(lines, expected, 'the list against quorle-tool search');
    const row = lines.indexOf('The archive tool');
    assert.ok(row >= 0, 'the archive tool is found');
    await page.evaluate((d, r) => {
        const list = document.querySelector(`${d} select`);
        list.selectedIndex = r;
        list.dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));
    }, dialog, row);
    await page.waitForFunction(d => !document.querySelector(d), {timeout: RUN_LIMIT_MS}, dialog);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'canvas', 'the keyboard goes back to the picture');
}

// ---- The page as a person meets it.

test('the configuration dialog starts the viewer; its settings and the history outlive a reload', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', e => problems.push(e.message));
    await page.setViewport({width: 800, height: 600});
    await page.goto(`${base}/index.html`);
    const dialog = '#dialogs .dialog';
    await page.waitForSelector(dialog, {timeout: RUN_LIMIT_MS});
    const texts = await page.$$eval(`${dialog} .caption span, ${dialog} .control`,
                                    nodes => nodes.filter(n => n.style.display !== 'none').map(n => n.textContent));
    for (const text of ['Konfiguracja - Quorle #2', 'Zapisz ustawienia i uruchom', 'Uruchom', 'Koniec', 'auto',
                        'Skalowanie:', 'Jakość dźwięku:', 'doskonała', '1 kolumna', 'software (zalecany)',
                        'opóźnienie wył. kursora:', 'Efekt zmiany stron:', 'Kowerki:', 'Historia:'])
        assert.ok(texts.includes(text), `the dialog shows "${text}"`);
    assert.ok(!texts.includes('8-bit') && !texts.includes('panel'), 'the hidden controls stay hidden');
    // A browser has no screen modes and is not Linux: the page's scaling takes their place.
    for (const text of ['w oknie', '16-bit', '32-bit', 'Tryb ekranu:'])
        assert.ok(!texts.includes(text), `the dialog shows no "${text}"`);
    assert.ok(texts.includes('Quorle #2 - 0.2.34\nwersja dla przeglądarki'), texts.join(' | '));
    assert.strictEqual(await page.evaluate(() => document.activeElement.textContent), 'Zapisz ustawienia i uruchom');

    // One column and no covers ("nie" of "Kowerki:", the first "nie"), saved: the viewer
    // starts and draws.
    await clickLabel(page, '1 kolumna');
    await clickLabel(page, 'nie');
    // "pełne" fills the window at once and is kept as the page's choice; "auto" takes
    // the picture back to whole pixels.
    await clickLabel(page, 'pełne');
    assert.strictEqual(await page.$eval('#scale', s => s.value), 'fill');
    assert.strictEqual(await page.evaluate(() => window.quorlePlace.whole), 0, 'the picture fills the window');
    assert.strictEqual(await page.evaluate(() => localStorage.getItem('quorle:page/scale')), 'fill');
    await clickLabel(page, 'auto');
    assert.strictEqual(await page.evaluate(() => window.quorlePlace.whole), 1, 'whole pixels again');
    await clickButton(page, 'Zapisz ustawienia i uruchom');
    await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'canvas');
    const stored = await page.evaluate(() => localStorage.getItem('quorle:quorle2/registry.reg'));
    assert.match(stored, /"format"="0"/);
    assert.match(stored, /"mode"="2"/, 'the screen mode is kept as it was (the default)');
    assert.strictEqual(await page.evaluate(() => localStorage.getItem('quorle:page/scale')), 'auto');
    assert.match(stored, /"covers"="0"/);

    assert.strictEqual(await page.evaluate('window.quorleSoundRate'), 22050, 'music "dobra" plays at 22050 Hz');

    // Real input: a link followed by the keyboard, after the opening page turn, Escape
    // back, then a link clicked with the mouse; both articles go into the history.
    await waitFrames(page, 60);
    await page.keyboard.press('Enter');
    await waitFrames(page, 60);
    await page.keyboard.press('Escape');
    await waitFrames(page, 60);
    const picture = await page.$eval('#canvas', c => c.getBoundingClientRect().toJSON());
    await page.mouse.move(picture.left + 60, picture.top + 329);
    await waitFrames(page, 2);
    await page.mouse.down();
    await page.mouse.up();
    await waitFrames(page, 60);

    // Reload: the dialog comes back with the saved choice; the history of the run before is kept.
    await page.reload();
    await page.waitForSelector(dialog, {timeout: RUN_LIMIT_MS});
    assert.ok(await page.evaluate(d => [...document.querySelectorAll(`${d} label`)]
        .find(l => l.textContent === '1 kolumna').querySelector('input').checked, dialog), '"1 kolumna" is still chosen');
    const history = await page.evaluate(() => new TextDecoder('latin1').decode(
        Module.FS.readFile(Module.quorleWork + '/history.log')));
    assert.match(history, /^index\.pml\r\nreaders\.pml\r\n(?!readers)[a-z]+\.pml\r\n$/,
                 'the history of the run before the reload');

    // "Koniec" ends the run with status 0; its log is kept in IndexedDB.
    await clickButton(page, 'Koniec');
    await page.waitForFunction('window.quorleDone !== undefined', {timeout: RUN_LIMIT_MS});
    assert.strictEqual(await page.evaluate('window.quorleDone'), 0);
    const log = await page.evaluate(readStoredLog);
    assert.match(log, /===> Quorle 0\.2\.34 win32/, 'quorle.log in IndexedDB');
    assert.deepStrictEqual(problems, []);
    await context.close();
});

// Waits until the page has shown `count` more frames.
async function waitFrames(page, count) {
    const now = await page.evaluate('window.quorleFrames');
    await page.waitForFunction(n => window.quorleFrames >= n, {timeout: RUN_LIMIT_MS}, now + count);
}

test('a magazine the page cannot open is refused as the desktop refuses it', async () => {
    // Not an archive: the viewer says "Disk not found" and ends with status 0.
    const webRun = await runWeb('two_columns.reg', 'contents.txt', null, 'runs/contents.txt');
    assert.strictEqual(webRun.status, 0);
    assert.deepStrictEqual(webRun.messages, ['Error: Disk not found']);
});

test('a magazine picked from a file opens after the reload it asks for', async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(`${base}/index.html`);
    await page.waitForSelector('#dialogs .dialog', {timeout: RUN_LIMIT_MS});
    const picked = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorle-pick-')), 'issue2.res');
    fs.copyFileSync(archive, picked);
    const reloaded = page.waitForNavigation({timeout: RUN_LIMIT_MS});
    await (await page.$('#picker')).uploadFile(picked);
    await reloaded;
    await page.waitForSelector('#dialogs .dialog', {timeout: RUN_LIMIT_MS});
    assert.strictEqual(await page.$eval('#status', s => s.textContent), 'issue2.res');
    assert.strictEqual(await page.$eval('#sample', b => b.hidden), false, 'the way back to the sample magazine');
    await clickButton(page, 'Uruchom');
    await page.waitForFunction('window.quorleFirstFrame !== undefined', {timeout: RUN_LIMIT_MS});
    // The way back forgets the kept magazine: the reload opens the sample.
    const back = page.waitForNavigation({timeout: RUN_LIMIT_MS});
    await page.$eval('#sample', b => b.click());
    await back;
    await page.waitForSelector('#dialogs .dialog', {timeout: RUN_LIMIT_MS});
    assert.strictEqual(await page.$eval('#status', s => s.textContent), 'quorle.res');
    assert.strictEqual(await page.$eval('#sample', b => b.hidden), true);
    await context.close();
    fs.rmSync(path.dirname(picked), {recursive: true, force: true});
});

async function clickLabel(page, text) {
    const labels = await page.$$('#dialogs .dialog label');
    for (const label of labels) {
        if ((await label.evaluate(l => l.textContent)) === text) return label.click();
    }
    assert.fail(`no "${text}" in the dialog`);
}

async function clickButton(page, text) {
    const buttons = await page.$$('#dialogs .dialog button.control');
    for (const button of buttons) {
        if ((await button.evaluate(b => b.textContent)) === text) return button.click();
    }
    assert.fail(`no button "${text}" in the dialog`);
}

// The working folder's quorle.log as IndexedDB holds it (the file system's own store).
function readStoredLog() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open(Module.quorleWork);
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
            const get = request.result.transaction('FILE_DATA').objectStore('FILE_DATA')
                .get(Module.quorleWork + '/quorle.log');
            get.onsuccess = () => resolve(get.result ? new TextDecoder('latin1').decode(get.result.contents) : '');
            get.onerror = () => reject(get.error);
        };
    });
}

// ---- The page on phones, tablets and big screens.

const pageEnv = {base: () => base, browser: () => browser, tool: desktopTool, archive, served: () => web, serve};
const pageHelpers = require('./page_test.cjs')(pageEnv, modules);
require('./reach_test.cjs')(pageEnv, pageHelpers);
require('./start_test.cjs')(pageEnv);
