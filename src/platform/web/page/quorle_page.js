// The page around the viewer: which magazine and script to run (?archive=, ?script=,
// ?registry=, a file picked or dropped), the picture's scale, the settings store, the
// sound player, exported articles as downloads, and the program itself (quorle.js).
import { dialogs, showMessage } from './quorle_dialogs.js';
import { fitPicture, scaleChoice, setScaleChoice, snapOffset } from './quorle_scale.js';
import { addressFollower, plainArticle } from './quorle_address.js';
import { textLayer } from './quorle_text.js';
import { toolbar } from './quorle_toolbar.js';

const params = new URLSearchParams(location.search);
const scriptUrl = params.get('script');
const registryUrl = params.get('registry');
const canvas = document.getElementById('canvas');
const status = document.getElementById('status');

window.quorleShots = {};
window.quorleExports = {};
window.quorleOpened = [];

// ---- A magazine the reader opened from a file, kept across the reload that opens it
// (in the page's database, whose access index.html holds: it asks for the kept one
// while the page is read).

const localFile = window.quorleLocalFile;

// The largest magazine the page takes from the reader's disk: the file lives in the
// page's memory twice while the program runs (its file system and the program's own
// copy), which a browser tab holds up to about this size.
const LOCAL_FILE_LIMIT = 256 * 1024 * 1024;

// The file is kept as it is (IndexedDB stores the file itself, not a copy of its bytes
// in the page), and read once when the program starts.
async function openLocalFile(file) {
    if (!file) return;
    const megabytes = (file.size / 1048576).toFixed(1);
    if (file.size > LOCAL_FILE_LIMIT) {
        showFailure('Nie można otworzyć magazynu',
                    [`${file.name} (${megabytes} MB) jest większy niż ${LOCAL_FILE_LIMIT / 1048576} MB, ` +
                     'które przeglądarka może pomieścić.'], false);
        return;
    }
    status.textContent = `Zapisywanie ${file.name} (${megabytes} MB)…`;
    await localFile('put', {name: file.name, bytes: file});
    const url = new URL(location.href);
    url.searchParams.delete('archive');
    location.href = url.href;
}

document.getElementById('picker').addEventListener('change', e => openLocalFile(e.target.files[0]));
document.getElementById('sample').addEventListener('click', async () => {
    await localFile('delete');
    location.reload();
});
const drop = document.getElementById('drop');
window.addEventListener('dragover', e => { e.preventDefault(); drop.hidden = false; });
window.addEventListener('dragleave', e => { if (!e.relatedTarget) drop.hidden = true; });
window.addEventListener('drop', e => {
    e.preventDefault();
    drop.hidden = true;
    openLocalFile(e.dataTransfer.files[0]);
});

// ---- Fetching: the archive, the script and the settings are data, never run.

async function fetchBytes(url, what) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${what} ${url}: ${response.status} ${response.statusText}`);
    return new Uint8Array(await response.arrayBuffer());
}

// The magazine, read as it arrives, with its progress in the toolbar's bar (when the
// server says how big it is).
async function fetchWithProgress(url, what, asked) {
    const response = await (asked || fetch(url));
    if (!response.ok) throw new Error(`${what} ${url}: ${response.status} ${response.statusText}`);
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !total || response.headers.get('Content-Encoding'))
        return new Uint8Array(await response.arrayBuffer());
    const bar = document.getElementById('progress');
    bar.max = total;
    bar.value = 0;
    bar.hidden = false;
    const reader = response.body.getReader();
    let bytes = new Uint8Array(total), received = 0;
    for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        if (received + value.length > bytes.length) {
            const grown = new Uint8Array(Math.max(bytes.length * 2, received + value.length));
            grown.set(bytes.subarray(0, received));
            bytes = grown;
        }
        bytes.set(value, received);
        received += value.length;
        // The bar moves by whole percents: fewer redraws of the page while it loads.
        const shown = Math.min(total, Math.floor(received * 100 / total) * total / 100);
        if (shown !== bar.value) bar.value = shown;
    }
    bar.hidden = true;
    return received === bytes.length ? bytes : bytes.slice(0, received);
}

// The magazine kept from the reader's disk, or the one the address names (the sample
// by default). The sample is read beside the lookup of a kept one (index.html has
// already asked for both), so that the lookup does not delay the start.
async function archive() {
    const url = params.get('archive') || 'quorle.res';
    const named = asked => fetchWithProgress(url, 'magazine', asked).then(bytes => ({name: url.replace(/.*\//, ''), bytes}));
    if (params.has('archive') || scriptUrl) return named();
    const sample = named(window.quorleSample);
    sample.catch(() => {});
    const local = await (window.quorleKept || localFile('get')).catch(() => undefined);
    if (!local) return sample;
    document.getElementById('sample').hidden = false;
    status.textContent = `Wczytywanie ${local.name}…`;
    const bytes = local.bytes instanceof Blob ? new Uint8Array(await local.bytes.arrayBuffer()) : local.bytes;
    return {name: local.name, bytes};
}

// ---- The picture: whole multiples of device pixels or a nearest-neighbour fill, as
// the reader chose (quorle_scale.js); the window's size and devicePixelRatio count.

const scaleSelect = document.getElementById('scale');
scaleSelect.value = scaleChoice();
scaleSelect.addEventListener('change', () => {
    setScaleChoice(scaleSelect.value);
    layout();
    canvas.focus();
});

// "Skip covers": a click or a key ends the start covers; off, they run as the system
// runs them. Kept with the page's settings.
const skipCovers = document.getElementById('skip-covers');
try { skipCovers.checked = localStorage.getItem('quorle:page/skip-covers') === '1'; } catch (e) { /* the default */ }
skipCovers.addEventListener('change', () => {
    try { localStorage.setItem('quorle:page/skip-covers', skipCovers.checked ? '1' : '0'); } catch (e) { /* not kept */ }
});

function layout() {
    const stage = document.getElementById('stage');
    const ratio = window.devicePixelRatio || 1;
    const place = fitPicture(stage.clientWidth, stage.clientHeight, ratio, scaleChoice(), canvas.width, canvas.height);
    const room = stage.getBoundingClientRect();
    canvas.style.width = place.width + 'px';
    canvas.style.height = place.height + 'px';
    canvas.style.left = snapOffset(room.left, place.left, ratio) + 'px';
    canvas.style.top = snapOffset(room.top, place.top, ratio) + 'px';
    window.quorlePlace = place;
}
window.addEventListener('resize', layout);
// A new devicePixelRatio (zoom, another screen) changes the device pixels too.
function watchRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
        layout();
        watchRatio();
    }, {once: true});
}
watchRatio();
layout();
canvas.addEventListener('contextmenu', e => e.preventDefault());
const tools = toolbar(canvas, layout);

// ---- The settings: localStorage (kept across reloads), or the page's memory for a
// scripted run, which starts from ?registry= or the first-run defaults.

function latin1(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
}

function memoryStore(initial) {
    const values = new Map();
    if (initial !== null) values.set('quorle2/registry.reg', initial);
    return {get: key => (values.has(key) ? values.get(key) : null), set: (key, text) => values.set(key, text)};
}

const pageStore = {
    get: key => localStorage.getItem('quorle:' + key),
    set: (key, text) => localStorage.setItem('quorle:' + key, text),
};

// ---- Music: chiptune3 (libopenmpt in an AudioWorklet) on a context at the asked rate.

class Sound {
    constructor() {
        this.modules = new Map();
        this.next = 1;
        this.playing = 0;
        this.ended = false;
        this.ready = false;
        this.waiting = [];
    }
    // The context runs at the setting's rate where the browser allows it (all of
    // 11025, 22050 and 44100 Hz in current browsers), else at its own rate. The player
    // (chiptune3 and its 1.7 MB worklet) is fetched only when a module first plays.
    async init(rate) {
        try {
            try {
                this.context = new AudioContext({sampleRate: rate});
            } catch (e) {
                this.context = new AudioContext();
            }
            window.quorleSoundRate = this.context.sampleRate;
            return 1;
        } catch (e) {
            console.warn('quorle: no sound', e);
            return 0;
        }
    }
    loadPlayer() {
        if (this.loading) return;
        this.loading = import('./chiptune3/chiptune3.js').then(({ChiptuneJsPlayer}) => {
            this.player = new ChiptuneJsPlayer({context: this.context, repeatCount: -1});
            this.player.onInitialized(() => {
                this.player.gain.connect(this.context.destination);
                this.ready = true;
                this.waiting.splice(0).forEach(f => f());
            });
            this.player.onEnded(() => { this.ended = true; });
            this.player.onError(e => console.warn('quorle: the module cannot be played', e));
            window.quorleSoundPlayer = true;
        }).catch(e => console.warn('quorle: the music player cannot be loaded', e));
    }
    // Stopping a player that never loaded has nothing to stop.
    whenLoaded(f) { if (this.loading) this.whenReady(f); }
    whenReady(f) { this.ready ? f() : this.waiting.push(f); }
    start() {
        const resume = () => this.context.resume().catch(() => {});
        resume();
        // Browsers start sound only after the reader's first click or key.
        for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, resume, {once: true, capture: true});
    }
    stop() {
        this.whenLoaded(() => this.player.stop());
        this.playing = 0;
        this.modules.clear();
    }
    load(bytes, loop) {
        const handle = this.next++;
        this.modules.set(handle, {bytes, loop});
        return handle;
    }
    play(handle) {
        const module = this.modules.get(handle);
        if (!module) return;
        this.playing = handle;
        this.ended = false;
        this.loadPlayer();
        this.whenReady(() => {
            if (this.playing !== handle) return;
            this.player.setRepeatCount(module.loop ? -1 : 0);
            this.player.play(module.bytes.slice().buffer);
        });
    }
    channelStop(handle) {
        if (!handle || handle !== this.playing) return;
        this.playing = 0;
        this.whenLoaded(() => this.player.stop());
    }
    free(handle) {
        this.channelStop(handle);
        this.modules.delete(handle);
    }
    isActive(handle) { return handle === this.playing && !this.ended ? 1 : 0; }
    position(handle) { return this.modules.has(handle) ? (handle === this.playing && this.player ? this.player.currentTime || 0 : 0) : -1; }
}

// ---- Exported articles (F2) become downloads.

function exported(name, bytes) {
    window.quorleExports[name] = bytes;
    if (scriptUrl) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// ---- Errors a reader can see: the system's message and the reason in the page,
// with the way back to the sample magazine.

function showFailure(title, lines, offerSample = true) {
    document.querySelectorAll('.failure').forEach(f => f.remove());
    const box = document.createElement('section');
    box.className = 'failure';
    box.setAttribute('role', 'alert');
    const heading = document.createElement('h2');
    heading.textContent = title;
    box.appendChild(heading);
    for (const line of lines) {
        const p = document.createElement('p');
        p.textContent = line;
        box.appendChild(p);
    }
    const close = document.createElement('button');
    close.textContent = 'Zamknij';
    close.addEventListener('click', () => box.remove());
    if (offerSample) {
        const sample = document.createElement('button');
        sample.textContent = 'Przykładowy magazyn';
        sample.addEventListener('click', async () => {
            await localFile('delete').catch(() => {});
            const url = new URL(location.href);
            url.searchParams.delete('archive');
            url.hash = '';
            location.href = url.href;
        });
        box.appendChild(sample);
    }
    box.appendChild(close);
    document.body.appendChild(box);
    (offerSample ? box.querySelector('button') : close).focus();
}
window.quorleShowFailure = showFailure;

// What the program said on its error stream ("quorle: ..."): the reasons shown when
// the run ends with an error.
const reasons = [];

// ---- The program.

// An article named in the address (#readers.pml, #readers.pml#history) is where the
// viewer starts, as --open does (only a plain article name, see plainArticle).
export function articleFromHash(hash) {
    try { return plainArticle(decodeURIComponent(hash.replace(/^#/, ''))); } catch (e) { return null; }
}

function startArgs() {
    const args = scriptUrl ? ['--script', '/magazine/script.txt'] : [];
    if (params.has('nodialog')) args.push('--no-dialog');
    const article = scriptUrl ? null : articleFromHash(location.hash);
    if (article) args.push('--open', article);
    return args.concat(['--quiet', '/magazine/quorle.res']);
}

// The program (quorle.js, and quorle.wasm compiled as it streams in) is fetched at
// once, side by side with the magazine; it runs when the magazine and the run's files
// are in (quorle_pre.js waits for Module.quorleReady).
async function start() {
    let name = 'quorle.res';
    const env = {};
    if (params.get('bpp')) env.QUORLE_DESKTOP_BPP = params.get('bpp');
    let ready;
    window.Module = {
        quorleReady: new Promise(resolve => { ready = resolve; }),
        quorleScript: !!scriptUrl,
        quorleArgs: startArgs(),
        quorleEnv: env,
        quorleSound: new Sound(),
        quorleDialogs: dialogs(canvas, choice => {
            scaleSelect.value = choice;
            layout();
        }),
        quorleMessage: showMessage,
        quorleLayout: layout,
        quorleStarted: () => {
            tools.started();
            keepOffline();
            keepEverything();
        },
        quorleSkipCovers: () => skipCovers.checked,
        quorleExported: exported,
        quorleOpened: window.quorleOpened,
        quorleDone: code => {
            window.quorleDone = code;
            status.textContent = `${name}: koniec (${code})`;
            if (reasons.length && !scriptUrl) showFailure(`Quorle nie może pokazać ${name}`, reasons);
        },
        print: text => console.log(text),
        printErr: text => {
            console.warn(text);
            if (text.startsWith('quorle: ')) reasons.push(text.slice(8).split('/magazine/quorle.res').join(name));
        },
    };
    // The text layer follows every article; so does the address bar, except in a
    // scripted run, which leaves the address alone.
    const openArticle = name => Module.ccall('web_open_article', null, ['string'], [name]);
    const text = textLayer(openArticle);
    window.Module.quorleText = text.shown;
    window.Module.quorleArticle = (name, title) => text.titled(title);
    if (!scriptUrl) {
        const follower = addressFollower(
            {openArticle}, () => tools.pressKey('Escape'));
        window.Module.quorleArticle = (name, title, depth) => {
            text.titled(title);
            follower.shown(name, title, depth);
        };
    }
    const program = document.createElement('script');
    program.src = 'quorle.js';
    document.body.appendChild(program);

    const [magazine, script, registry] = await Promise.all([
        archive(),
        scriptUrl ? fetchBytes(scriptUrl, 'script') : null,
        registryUrl ? fetchBytes(registryUrl, 'settings').then(latin1) : null]);
    name = magazine.name;
    status.textContent = name;
    Module.quorleFiles = {archive: magazine.bytes, script};
    Module.quorleStore = scriptUrl ? memoryStore(registry) : pageStore;
    performance.mark('quorle-magazine');
    ready();
}

// ---- Offline: the service worker (quorle_sw.js) keeps the page's files as they pass.
// It is registered once the first frame is shown, so that its start (and its look for
// a newer worker) stays out of the page's own; then the files the page has not needed
// yet (the music player, the icons) and those fetched before the worker came are
// handed to it to keep as well.

const LATER_FILES = ['chiptune3/chiptune3.js', 'chiptune3/chiptune3.worklet.js', 'chiptune3/libopenmpt.worklet.js',
                     'quorle.webmanifest',
                     'icons/quorle-32.png', 'icons/quorle-48.png', 'icons/quorle-128.png', 'icons/quorle-256.png'];

function keepOffline() {
    if (scriptUrl || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.addEventListener('message', event => {
        if (event.data && typeof event.data.kept === 'number') window.quorleOfflineKept = event.data.kept;
    });
    navigator.serviceWorker.register('quorle_sw.js').catch(e => console.warn('quorle: no offline copy', e));
}

function keepEverything() {
    if (scriptUrl || !('serviceWorker' in navigator) || !window.isSecureContext) return;
    const here = new URL('.', location.href).href;
    const fetched = performance.getEntriesByType('resource').map(r => r.name.split(/[?#]/)[0])
        .filter(url => url.startsWith(here)).map(url => url.slice(here.length));
    const keep = [...new Set(['index.html', ...fetched, ...LATER_FILES])];
    navigator.serviceWorker.ready.then(registration => registration.active.postMessage({keep}));
}

// Opened from a file the page cannot fetch its program or its magazine: the page's
// own message says so (index.html), and nothing starts.
if (location.protocol === 'file:') {
    window.quorleDone = -1;
} else {
    start().catch(e => {
        status.textContent = String(e.message || e);
        showFailure('Quorle nie może wystartować', [String(e.message || e)]);
        window.quorleDone = -1;
    });
}
