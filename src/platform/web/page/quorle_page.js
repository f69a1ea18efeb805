// The page around the viewer: which magazine and script to run (?archive=, ?script=,
// ?registry=, a file picked or dropped), the picture's scale, the settings store, the
// sound player, exported articles as downloads, and the program itself (quorle.js).
import { ChiptuneJsPlayer } from './chiptune3/chiptune3.js';
import { dialogs, showMessage } from './quorle_dialogs.js';

const params = new URLSearchParams(location.search);
const scriptUrl = params.get('script');
const registryUrl = params.get('registry');
const canvas = document.getElementById('canvas');
const status = document.getElementById('status');

window.quorleShots = {};
window.quorleExports = {};
window.quorleOpened = [];

// ---- A magazine the reader opened from a file, kept across the reload that opens it.

function localDatabase() {
    return new Promise((resolve, reject) => {
        const request = indexedDB.open('quorle-page', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

async function localFile(action, value) {
    const db = await localDatabase();
    return new Promise((resolve, reject) => {
        const store = db.transaction('files', action === 'get' ? 'readonly' : 'readwrite').objectStore('files');
        const request = action === 'get' ? store.get('archive') : action === 'put' ? store.put(value, 'archive')
                                                                                   : store.delete('archive');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

async function openLocalFile(file) {
    if (!file) return;
    await localFile('put', {name: file.name, bytes: new Uint8Array(await file.arrayBuffer())});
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

async function archive() {
    if (!params.has('archive') && !scriptUrl) {
        const local = await localFile('get').catch(() => undefined);
        if (local) {
            document.getElementById('sample').hidden = false;
            return {name: local.name, bytes: local.bytes};
        }
    }
    const url = params.get('archive') || 'quorle.res';
    return {name: url.replace(/.*\//, ''), bytes: await fetchBytes(url, 'magazine')};
}

// ---- The picture: as many whole times 640 x 480 as the page holds, else letterboxed.

function layout() {
    const stage = document.getElementById('stage');
    const w = stage.clientWidth, h = stage.clientHeight;
    let scale = Math.floor(Math.min(w / canvas.width, h / canvas.height));
    if (scale < 1) scale = Math.min(w / canvas.width, h / canvas.height);
    const cw = Math.floor(canvas.width * scale), ch = Math.floor(canvas.height * scale);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor((w - cw) / 2) + 'px';
    canvas.style.top = Math.floor((h - ch) / 2) + 'px';
}
window.addEventListener('resize', layout);
layout();
canvas.addEventListener('contextmenu', e => e.preventDefault());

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
    // 11025, 22050 and 44100 Hz in current browsers), else at its own rate.
    async init(rate) {
        try {
            try {
                this.context = new AudioContext({sampleRate: rate});
            } catch (e) {
                this.context = new AudioContext();
            }
            this.player = new ChiptuneJsPlayer({context: this.context, repeatCount: -1});
            this.player.onInitialized(() => {
                this.player.gain.connect(this.context.destination);
                this.ready = true;
                this.waiting.splice(0).forEach(f => f());
            });
            this.player.onEnded(() => { this.ended = true; });
            this.player.onError(e => console.warn('quorle: the module cannot be played', e));
            window.quorleSoundRate = this.context.sampleRate;
            return 1;
        } catch (e) {
            console.warn('quorle: no sound', e);
            return 0;
        }
    }
    whenReady(f) { this.ready ? f() : this.waiting.push(f); }
    start() {
        const resume = () => this.context.resume().catch(() => {});
        resume();
        // Browsers start sound only after the reader's first click or key.
        for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, resume, {once: true, capture: true});
    }
    stop() {
        this.whenReady(() => this.player.stop());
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
        this.whenReady(() => {
            if (this.playing !== handle) return;
            this.player.setRepeatCount(module.loop ? -1 : 0);
            this.player.play(module.bytes.slice().buffer);
        });
    }
    channelStop(handle) {
        if (!handle || handle !== this.playing) return;
        this.playing = 0;
        this.whenReady(() => this.player.stop());
    }
    free(handle) {
        this.channelStop(handle);
        this.modules.delete(handle);
    }
    isActive(handle) { return handle === this.playing && !this.ended ? 1 : 0; }
    position(handle) { return this.modules.has(handle) ? (handle === this.playing ? this.player.currentTime || 0 : 0) : -1; }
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

// ---- The program.

async function start() {
    const magazine = await archive();
    const script = scriptUrl ? await fetchBytes(scriptUrl, 'script') : null;
    const registry = registryUrl ? latin1(await fetchBytes(registryUrl, 'settings')) : null;
    status.textContent = magazine.name;
    const env = {};
    if (params.get('bpp')) env.QUORLE_DESKTOP_BPP = params.get('bpp');
    window.Module = {
        quorleFiles: {archive: magazine.bytes, script},
        quorleScript: !!scriptUrl,
        quorleArgs: (scriptUrl ? ['--script', '/magazine/script.txt'] : []).concat(['--quiet', '/magazine/quorle.res']),
        quorleEnv: env,
        quorleStore: scriptUrl ? memoryStore(registry) : pageStore,
        quorleSound: new Sound(),
        quorleDialogs: dialogs(canvas),
        quorleMessage: showMessage,
        quorleLayout: layout,
        quorleExported: exported,
        quorleOpened: window.quorleOpened,
        quorleDone: code => {
            window.quorleDone = code;
            status.textContent = `${magazine.name}: koniec (${code})`;
        },
        print: text => console.log(text),
        printErr: text => console.warn(text),
    };
    const program = document.createElement('script');
    program.src = 'quorle.js';
    document.body.appendChild(program);
}

start().catch(e => {
    status.textContent = String(e.message || e);
    showMessage('Error', String(e.message || e));
    window.quorleDone = -1;
});
