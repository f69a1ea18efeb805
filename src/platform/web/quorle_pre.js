// The program's side of the page (joined to quorle.js): the magazine and the script as
// files, the working folder kept in IndexedDB so that quorle.log and history.log
// outlive a reload (synced at start, after the run and, through localStorage, when the
// page is left), exported articles handed to the page, and main run as an
// asynchronous call whose end the page learns.
performance.mark('quorle-program');
Module.quorleWork = '/home/web_user/quorle';

Module.preRun = Module.preRun || [];

// The program as the page compiled it while it streamed in (index.html), made an
// instance here; when the page could not (a host that sends quorle.wasm with another
// type), it is fetched and compiled as a whole.
Module.instantiateWasm = function (imports, receive) {
    const early = window.quorleCompiled ? window.quorleCompiled.catch(function () { return null; })
                                        : Promise.resolve(null);
    early.then(function (module) {
        if (module) return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
        return fetch(locateFile('quorle.wasm'), {credentials: 'same-origin'})
            .then(function (response) {
                if (!response.ok) throw new Error('quorle.wasm: HTTP ' + response.status);
                return response.arrayBuffer();
            })
            .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
            .then(function (result) { receive(result.instance, result.module); });
    }).catch(function (e) {
        err('failed to prepare the program: ' + e);
        abort(e);
    });
    return {};
};
// The working folder is read back from IndexedDB, and the magazine and the run's
// files come in, side by side while the program is made ready; the run waits for
// both.
Module.preRun.push(function () {
    addRunDependency('quorle-page');
    readWorkFolder();
    Module.quorleReady.then(function () {
        performance.mark('quorle-files');
        writeFiles();
        removeRunDependency('quorle-page');
    });
});

function readWorkFolder() {
    FS.mkdirTree(Module.quorleWork);
    // A scripted run starts from an empty folder every time, as a test should.
    if (!Module.quorleScript) FS.mount(IDBFS, {}, Module.quorleWork);
    addRunDependency('quorle-work');
    FS.syncfs(true, function () {
        if (!Module.quorleScript) takeLeftFiles();
        FS.chdir(Module.quorleWork);
        removeRunDependency('quorle-work');
    });
}

function writeFiles() {
    const files = Module.quorleFiles;
    FS.mkdirTree('/magazine');
    // The file system takes the page's bytes as they are (no copy), and the page lets
    // them go: the magazine is held once.
    FS.writeFile('/magazine/quorle.res', files.archive, {canOwn: true});
    files.archive = null;
    if (files.script !== null) FS.writeFile('/magazine/script.txt', files.script);
    for (const name in Module.quorleEnv || {}) ENV[name] = Module.quorleEnv[name];
    watchExports();
}

// Files written in a folder "Articles" are exported articles: the page offers each one
// as a download once it is complete, that is closed under its name or renamed to it
// (a temporary file closed first is renamed in the same step of the program, before
// the check that follows its close). The file system's own tracking hooks exist only
// in its debugging build, so its write, close and rename are wrapped.
function watchExports() {
    const article = /\/Articles\/[^/]+$/;
    const written = new Set();
    const write = FS.write, close = FS.close, rename = FS.rename;
    function offer(path) {
        if (Module.quorleExported) Module.quorleExported(path.replace(/.*\//, ''), FS.readFile(path));
    }
    FS.write = function (stream) {
        if (stream.path) written.add(stream.path);
        return write.apply(this, arguments);
    };
    FS.close = function (stream) {
        const path = stream.path;
        const result = close.apply(this, arguments);
        if (path && written.delete(path) && article.test(path)) {
            Promise.resolve().then(function () {
                if (FS.analyzePath(path).exists) offer(path);
            });
        }
        return result;
    };
    FS.rename = function (from, to) {
        const result = rename.apply(this, arguments);
        const target = FS.lookupPath(to).path;
        if (article.test(target)) offer(target);
        return result;
    };
}

// Writes the working folder's files to IndexedDB; `done` is called when they are.
Module.quorleSync = function (done) {
    if (Module.quorleScript) return done && done();
    FS.syncfs(false, function () { if (done) done(); });
};

Module.onRuntimeInitialized = function () {
    performance.mark('quorle-runtime');
    const args = ['quorle'].concat(Module.quorleArgs || []);
    const argv = _malloc(4 * (args.length + 1));
    args.forEach(function (arg, i) {
        const size = lengthBytesUTF8(arg) + 1;
        const text = _malloc(size);
        stringToUTF8(arg, text, size);
        HEAP32[(argv >> 2) + i] = text;
    });
    HEAP32[(argv >> 2) + args.length] = 0;
    // exit() on the way (the dialog's "Koniec", a fatal error) ends the call as a
    // rejection that carries the status.
    ccall('main', 'number', ['number', 'number'], [args.length, argv], {async: true}).then(
        function (status) { finish(status); },
        function (e) { finish(e && e.name === 'ExitStatus' ? e.status : -1, e); });
};

// The run's end, whichever way it came: main returned, exit() was called, or a fatal
// error ended the process at once (which settles no promise, only onExit learns it).
function finish(status, error) {
    if (Module.quorleEnded) return;
    Module.quorleEnded = true;
    if (error && error.name !== 'ExitStatus') console.error(error);
    Module.quorleSync(function () { if (Module.quorleDone) Module.quorleDone(status); });
}
Module.onExit = function (status) { finish(status); };

// The program's memory in bytes, for the page's tests and the reader's curiosity.
Module.quorleMemoryBytes = function () { return HEAPU8.length; };

// The program's output lines are the system's 8-bit text where they are not UTF-8 (the
// memory report's marks): decoded as such instead of losing those bytes.
function decodeLine(bytes) {
    const array = Uint8Array.from(bytes);
    try {
        return new TextDecoder('utf-8', {fatal: true}).decode(array);
    } catch (e) {
        return new TextDecoder('windows-1250').decode(array);
    }
}

Module.preRun.push(function () {
    [[TTY.default_tty_ops, function (text) { Module.print(text); }],
     [TTY.default_tty1_ops, function (text) { Module.printErr(text); }]].forEach(function (pair) {
        const ops = pair[0], out = pair[1];
        ops.put_char = function (tty, value) {
            if (value === null || value === 10) {
                out(decodeLine(tty.output));
                tty.output = [];
            } else if (value !== 0) {
                tty.output.push(value);
            }
        };
        ops.fsync = function (tty) {
            if (tty.output && tty.output.length > 0) {
                out(decodeLine(tty.output));
                tty.output = [];
            }
        };
    });
});

// Leaving the page gives IndexedDB no time to write, so the run's two files go to
// localStorage, which writes at once, and the next start moves them into the folder
// (and with it into IndexedDB).
const PENDING = 'quorle-pending:';
const LEFT_FILES = ['history.log', 'quorle.log'];

window.addEventListener('pagehide', function () {
    if (!runtimeInitialized || ABORT || Module.quorleScript || Module.quorleEnded) return;
    Module._web_page_leaving();
    LEFT_FILES.forEach(function (name) {
        const path = Module.quorleWork + '/' + name;
        if (!FS.analyzePath(path).exists) return;
        const bytes = FS.readFile(path);
        let text = '';
        for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        try {
            localStorage.setItem(PENDING + path, text);
        } catch (e) {
            // Full or forbidden: this run's file is lost, the one before stays.
        }
    });
});

// The files the page left last time, back into the working folder.
function takeLeftFiles() {
    let moved = false;
    LEFT_FILES.forEach(function (name) {
        const path = Module.quorleWork + '/' + name;
        const text = localStorage.getItem(PENDING + path);
        if (text === null) return;
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
        FS.writeFile(path, bytes);
        localStorage.removeItem(PENDING + path);
        moved = true;
    });
    if (moved) Module.quorleSync();
}
