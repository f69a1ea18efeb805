// The viewer's two dialogs drawn in HTML: the configuration dialog (template 110)
// before the viewer starts and the modeless search dialog (template 100) over it.
// The program places every control in pixels and reads the answers back; this file
// only draws the controls and passes on what the reader does.

import { fitDialog, scaleChoice, setScaleChoice } from './quorle_scale.js';

const FONT = '11px sans-serif';
const KIND = {DEFAULT_BUTTON: 0, BUTTON: 1, RADIO: 2, GROUP_BOX: 3, EDIT: 4, STATIC: 5, CREDIT: 6};
const SEARCH = {HEADER: 0, FIND: 1, CLOSE: 2, TEXT: 101, LIST: 102, AUTHORS: 103, ALL: 104, WHOLE: 105};
const CONFIG_CLOSED = 0;

const measure = document.createElement('canvas').getContext('2d');
measure.font = FONT;

function element(tag, className, parent) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (parent) parent.appendChild(e);
    return e;
}

function place(e, c) {
    e.style.left = c.x + 'px';
    e.style.top = c.y + 'px';
    e.style.width = c.w + 'px';
    e.style.height = c.h + 'px';
}

// A dialog window: an optional caption with a close box, and a body of w x h pixels.
function frame(title, width, height, onClose) {
    const dialog = element('div', 'dialog', document.getElementById('dialogs'));
    if (title !== null) {
        const caption = element('div', 'caption', dialog);
        element('span', '', caption).textContent = title;
        const close = element('button', '', caption);
        close.textContent = '\u00d7';
        close.tabIndex = -1;
        close.title = 'Zamknij';
        close.addEventListener('click', onClose);
    }
    const body = element('div', 'body', dialog);
    body.style.width = width + 'px';
    body.style.height = height + 'px';
    body.style.overflow = 'hidden';
    return {dialog, body};
}

// Centres a dialog over the picture, below the page's bar, shrunk to fit the window
// when it is larger.
function centre(dialog, canvas) {
    const picture = canvas.getBoundingClientRect();
    const bar = document.getElementById('bar').getBoundingClientRect();
    dialog.style.position = 'fixed';
    const factor = fitDialog(dialog, window.innerWidth, window.innerHeight - bar.bottom);
    const w = dialog.offsetWidth * factor, h = dialog.offsetHeight * factor;
    const left = Math.min(picture.left + (picture.width - w) / 2, window.innerWidth - w);
    const top = Math.min(picture.top + (picture.height - h) / 2, window.innerHeight - h);
    dialog.style.left = Math.max(0, left) + 'px';
    dialog.style.top = Math.max(bar.bottom, top) + 'px';
}

function radio(c, name, parent) {
    const label = element('label', 'control', parent);
    const input = element('input', '', label);
    input.type = 'radio';
    input.name = name;
    label.appendChild(document.createTextNode(c.text));
    place(label, c);
    return {label, input};
}

function pushButton(c, isDefault, parent) {
    const button = element('button', 'control' + (isDefault ? ' default' : ''), parent);
    button.type = 'button';
    button.textContent = c.text;
    place(button, c);
    return button;
}

// A browser has no screen modes: the place of the mode's group holds the page's own
// scaling choice (the settings keep the mode they had), and the credit names the
// browser's version. By control id and kind.
const SCALE_RADIOS = {111: ['auto', 'auto', 'automatyczne: ostre, gdy wypełnia okno, inaczej wypełnione'],
                      113: ['whole', 'ostre', 'wielokrotności pikseli: zawsze ostre'],
                      114: ['fill', 'pełne', 'wypełnij okno']};
const SCALE_GROUP = 105;

function forBrowser(c) {
    if (c.kind === KIND.GROUP_BOX && c.id === SCALE_GROUP) return {...c, text: 'Skalowanie:'};
    if (c.kind === KIND.CREDIT) return {...c, text: c.text.replace('wersja dla Linuksa', 'wersja dla przeglądarki')};
    return c;
}

// The configuration dialog: run() resolves with the id of the button that ended it,
// or CONFIG_CLOSED for the close box. `rescale` applies a new scaling choice.
function configDialog(canvas, rescale) {
    let open = null;
    return {
        begin(title, width, height) {
            let finish = null;
            const ended = new Promise(resolve => { finish = resolve; });
            const {dialog, body} = frame(title, width, height, () => finish(CONFIG_CLOSED));
            open = {dialog, body, controls: [], finish, ended, defaultButton: null};
        },
        add(given) {
            const c = forBrowser(given);
            let e;
            if (c.kind === KIND.RADIO && SCALE_RADIOS[c.id]) {
                const [choice, text, title] = SCALE_RADIOS[c.id];
                const r = radio({...c, text}, 'page-scale', open.body);
                r.label.title = title;
                r.input.checked = scaleChoice() === choice;
                r.input.addEventListener('change', () => {
                    setScaleChoice(choice);
                    if (rescale) rescale(choice);
                });
                e = r.label;
                // The program reads back the mode as it was.
                e.input = {checked: c.checked, focus: () => r.input.focus()};
            } else if (c.kind === KIND.DEFAULT_BUTTON || c.kind === KIND.BUTTON) {
                e = pushButton(c, c.kind === KIND.DEFAULT_BUTTON, open.body);
                e.addEventListener('click', () => open.finish(c.id));
                if (c.kind === KIND.DEFAULT_BUTTON) open.defaultButton = e;
            } else if (c.kind === KIND.RADIO) {
                const r = radio(c, 'group' + c.group, open.body);
                r.input.checked = c.checked;
                e = r.label;
                e.input = r.input;
            } else if (c.kind === KIND.GROUP_BOX) {
                // The frame's top line runs through the middle of its title.
                const half = Math.floor(lineHeight() / 2);
                e = element('div', 'control group', open.body);
                place(e, {x: c.x, y: c.y + half, w: c.w, h: c.h - half});
                const titleText = element('span', 'group-title', e);
                titleText.textContent = c.text;
                titleText.style.top = -half - 1 + 'px';
            } else if (c.kind === KIND.EDIT) {
                e = element('input', 'control', open.body);
                e.type = 'text';
                e.value = c.text;
                e.inputMode = 'numeric';
                // Typed or pasted text other than digits is refused.
                e.addEventListener('beforeinput', ev => {
                    if (ev.data && /[^0-9]/.test(ev.data)) ev.preventDefault();
                });
                e.input = e;
                place(e, c);
            } else {
                e = element('div', 'control ' + (c.kind === KIND.CREDIT ? 'credit' : 'static'), open.body);
                e.textContent = c.text;
                place(e, c);
            }
            if (!c.shown) e.style.display = 'none';
            // Controls off the dialog or hidden cannot take the focus.
            if (!c.reachable) {
                e.tabIndex = -1;
                const input = e.querySelector ? e.querySelector('input') : null;
                if (input) input.tabIndex = -1;
                else if (e.input) e.input.tabIndex = -1;
            }
            open.controls[c.index] = e;
        },
        async run() {
            // Escape does nothing; Return presses the focused push button, else the default one.
            open.dialog.addEventListener('keydown', ev => {
                if (ev.key === 'Escape') ev.preventDefault();
                if (ev.key === 'Enter' && !(document.activeElement instanceof HTMLButtonElement)) {
                    ev.preventDefault();
                    if (open.defaultButton) open.defaultButton.click();
                }
            });
            centre(open.dialog, canvas);
            (open.controls[0].input || open.controls[0]).focus();
            return open.ended;
        },
        checked(index) { return open.controls[index].input.checked; },
        text(index) { return open.controls[index].input.value; },
        end() {
            open.dialog.remove();
            open = null;
            canvas.focus();
        },
    };
}

// The search dialog: what the reader does is queued as commands for the program's
// pump; kind 1 find, 2 choose a row, 3 close, 4 the boxes changed.
function searchDialog(canvas) {
    let open = null;
    const queue = [];
    let wake = null;
    function send(kind, extra) {
        const c = Object.assign({kind, bta: open.authors.checked ? 1 : 0, btb: open.all.checked ? 1 : 0,
                                 btc: open.whole.state}, extra);
        queue.push(c);
        if (wake) wake(), (wake = null);
    }
    function setWhole(state) {
        open.whole.state = state;
        open.whole.input.checked = state === 1;
        open.whole.input.indeterminate = state === 2;
    }
    return {
        begin(width, height) {
            const {dialog, body} = frame(null, width, height, null);
            open = {dialog, body};
            dialog.addEventListener('keydown', ev => {
                if (ev.key === 'Escape') {
                    ev.preventDefault();
                    send(3, {second: 1});
                } else if (ev.key === 'Enter' && document.activeElement === open.list) {
                    ev.preventDefault();
                    send(2, {row: open.list.selectedIndex, second: 0});
                } else if (ev.key === 'Enter' && !(document.activeElement instanceof HTMLButtonElement)) {
                    ev.preventDefault();
                    send(1, {text: open.text.value});
                }
                ev.stopPropagation();
            });
        },
        add(c) {
            if (c.id === SEARCH.HEADER) {
                const header = element('div', 'control header', open.body);
                header.textContent = 'Quorle';
                place(header, c);
            } else if (c.id === SEARCH.TEXT) {
                open.text = element('input', 'control', open.body);
                open.text.type = 'text';
                open.text.maxLength = 255;
                place(open.text, c);
            } else if (c.id === SEARCH.FIND || c.id === SEARCH.CLOSE) {
                const button = pushButton(c, c.id === SEARCH.FIND, open.body);
                button.addEventListener('click', () => {
                    if (c.id === SEARCH.FIND) send(1, {text: open.text.value});
                    else send(3, {second: 1});
                });
                open[c.id === SEARCH.FIND ? 'find' : 'close'] = button;
            } else if (c.id === SEARCH.WHOLE) {
                // Three states: unchecked -> checked -> indeterminate -> unchecked.
                const label = element('label', 'control', open.body);
                const input = element('input', '', label);
                input.type = 'checkbox';
                label.appendChild(document.createTextNode(c.text));
                place(label, c);
                open.whole = {input, state: 0};
                input.addEventListener('click', () => {
                    setWhole((open.whole.state + 1) % 3);
                    send(4, {});
                });
            } else if (c.id === SEARCH.LIST) {
                open.list = element('select', 'control', open.body);
                open.list.size = 2;
                place(open.list, c);
                open.list.addEventListener('dblclick', () => {
                    if (open.list.selectedIndex >= 0) send(2, {row: open.list.selectedIndex, second: 1});
                });
            } else {
                const r = radio(c, 'search-scope', open.body);
                open[c.id === SEARCH.AUTHORS ? 'authors' : 'all'] = r.input;
                r.input.addEventListener('change', () => send(4, {}));
            }
        },
        show() {
            const first = !open.shown;
            open.shown = true;
            centre(open.dialog, canvas);
            if (first) open.text.focus();
            open.dialog.style.zIndex = 10;
        },
        setBoxes(bta, btb, btc) {
            open.authors.checked = !!bta;
            open.all.checked = !!btb;
            setWhole(btc);
        },
        clearList() { open.list.replaceChildren(); },
        addLine(text) {
            const option = element('option', '', open.list);
            option.textContent = text;
        },
        end() {
            open.dialog.remove();
            open = null;
            canvas.focus();
        },
        take() { return queue.shift() || null; },
        waitForCommand() { return queue.length ? Promise.resolve() : new Promise(resolve => { wake = resolve; }); },
        // For tests and for anyone driving the page: the dialog's parts.
        parts() { return open; },
    };
}

function lineHeight() {
    const m = measure.measureText('Ag');
    return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
}

export function dialogs(canvas, rescale) {
    // A window made smaller or larger places and scales the open dialogs anew.
    window.addEventListener('resize', () => {
        document.querySelectorAll('#dialogs .dialog:not(.message)').forEach(d => centre(d, canvas));
    });
    return {
        textWidth: text => Math.ceil(measure.measureText(text).width),
        lineHeight,
        config: configDialog(canvas, rescale),
        search: searchDialog(canvas),
    };
}

// A message box with an OK button (the system's "Disk not found" and the like).
export function showMessage(caption, text) {
    const {dialog, body} = frame(caption, 0, 0, () => dialog.remove());
    dialog.classList.add('message');
    dialog.style.position = 'fixed';
    body.style.width = body.style.height = 'auto';
    element('div', 'text', body).textContent = text;
    const ok = element('button', '', element('div', 'buttons', body));
    ok.textContent = 'OK';
    ok.addEventListener('click', () => {
        dialog.remove();
        document.getElementById('canvas').focus();
    });
    ok.focus();
}
