// The toolbar outside the picture: back, one or two columns, search and music are the
// viewer's own keys (Escape, F1, F7, M) pressed on the picture; full screen is the
// browser's (Escape leaves it, as the browser does); open, settings and help are the
// page's. On a desktop it stays out of sight until the pointer comes near the top of
// the window or the keyboard reaches it (Tab); on a touch screen it is always there.

const NEAR_PX = 56;   // the pointer this near the top brings the toolbar

export function toolbar(canvas, layout) {
    const bar = document.getElementById('bar');

    // A key pressed and let go on the picture, as the reader's own key would be.
    function pressKey(key) {
        const code = key.length === 1 ? 'Key' + key.toUpperCase() : key;
        for (const type of ['keydown', 'keyup'])
            canvas.dispatchEvent(new KeyboardEvent(type, {key, code, bubbles: true}));
    }
    for (const button of bar.querySelectorAll('button[data-key]'))
        button.addEventListener('click', () => pressKey(button.dataset.key));

    const full = document.getElementById('tool-full');
    full.hidden = !document.fullscreenEnabled;
    full.addEventListener('click', () => {
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else document.documentElement.requestFullscreen().catch(e => console.warn('quorle: no full screen', e));
    });
    document.addEventListener('fullscreenchange', () => {
        full.setAttribute('aria-pressed', document.fullscreenElement ? 'true' : 'false');
        layout();
    });

    document.getElementById('tool-open').addEventListener('click', () => document.getElementById('picker').click());
    for (const [button, dialog] of [['tool-settings', 'settings'], ['tool-help', 'help']]) {
        const box = document.getElementById(dialog);
        document.getElementById(button).addEventListener('click', () => box.showModal());
        box.addEventListener('close', () => canvas.focus());
    }

    // A touch screen keeps the toolbar in sight above the picture.
    function touchScreen() {
        if (document.body.classList.contains('touch')) return;
        document.body.classList.add('touch');
        layout();
    }
    if (matchMedia('(any-pointer: coarse)').matches || navigator.maxTouchPoints > 0) touchScreen();
    window.addEventListener('touchstart', touchScreen, {passive: true, once: true, capture: true});

    // While the page loads the toolbar shows its status; afterwards the pointer brings it.
    bar.classList.add('near');
    window.addEventListener('mousemove', e => bar.classList.toggle('near', e.clientY < NEAR_PX));
    return {
        started() {
            if (!bar.matches(':hover')) bar.classList.remove('near');
        },
        pressKey,
    };
}
