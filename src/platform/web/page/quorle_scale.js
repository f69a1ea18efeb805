// Where the picture goes in the page: its size and place in CSS pixels, worked out in
// the screen's device pixels so that every picture pixel covers whole device pixels.
//   'auto'   the largest whole multiple of device pixels that fits, when it fills at
//            least three quarters of the window's width or height; otherwise 'fill'
//   'whole'  the largest whole multiple that fits (at least one)
//   'fill'   nearest-neighbour to the largest size that keeps the aspect
// Below one device pixel per picture pixel the picture is drawn at one and the page
// scrolls: rows and columns of pixels are never dropped.

export const SCALE_CHOICES = ['auto', 'whole', 'fill'];

// `width` x `height`: the room in CSS pixels; `ratio`: devicePixelRatio.
// Returns {width, height, left, top} in CSS pixels, `perPixel` (device pixels per
// picture pixel), `whole` (1 when that is a whole number) and `scrolls`.
export function fitPicture(width, height, ratio, choice, pictureWidth = 640, pictureHeight = 480) {
    const deviceWidth = Math.floor(width * ratio + 1e-6), deviceHeight = Math.floor(height * ratio + 1e-6);
    const fit = Math.min(deviceWidth / pictureWidth, deviceHeight / pictureHeight);
    const multiple = Math.max(1, Math.floor(fit));
    const filled = Math.max(multiple * pictureWidth / deviceWidth, multiple * pictureHeight / deviceHeight);
    let perPixel = multiple;
    if (choice === 'fill' || (choice !== 'whole' && filled < 0.75)) perPixel = Math.max(1, fit);
    const pictureDeviceWidth = Math.floor(pictureWidth * perPixel + 1e-6);
    const pictureDeviceHeight = Math.floor(pictureHeight * perPixel + 1e-6);
    // Centred on a whole device pixel; never left of or above the room (it scrolls).
    const left = Math.max(0, Math.floor((deviceWidth - pictureDeviceWidth) / 2));
    const top = Math.max(0, Math.floor((deviceHeight - pictureDeviceHeight) / 2));
    // A fill's size in whole CSS pixels, which the browser keeps as they are.
    const whole = Number.isInteger(perPixel);
    return {
        width: whole ? pictureDeviceWidth / ratio : Math.floor(pictureDeviceWidth / ratio),
        height: whole ? pictureDeviceHeight / ratio : Math.floor(pictureDeviceHeight / ratio),
        left: left / ratio, top: top / ratio, perPixel,
        whole: whole ? 1 : 0,
        scrolls: pictureDeviceWidth > deviceWidth || pictureDeviceHeight > deviceHeight ? 1 : 0,
    };
}

// The reader's choice, kept with the page's settings.
const KEY = 'quorle:page/scale';

export function scaleChoice() {
    let value = null;
    try { value = localStorage.getItem(KEY); } catch (e) { /* no storage: the default */ }
    return SCALE_CHOICES.includes(value) ? value : 'auto';
}

export function setScaleChoice(choice) {
    if (!SCALE_CHOICES.includes(choice)) return;
    try { localStorage.setItem(KEY, choice); } catch (e) { /* not kept */ }
}

// Shrinks a dialog (an element placed with position: fixed) to fit the window,
// never enlarging it. Returns the factor used.
export function fitDialog(dialog, roomWidth, roomHeight) {
    dialog.style.transform = '';
    const w = dialog.offsetWidth, h = dialog.offsetHeight;
    const factor = Math.min(1, roomWidth / Math.max(1, w), roomHeight / Math.max(1, h));
    dialog.style.transformOrigin = '0 0';
    if (factor < 1) dialog.style.transform = `scale(${factor})`;
    return factor;
}

// The browser puts an element's edges on whole CSS pixels before it scales them to the
// screen: an offset from `origin` (the room's place on the page) that lands on a whole
// CSS pixel, and where one is near, also on a whole device pixel.
export function snapOffset(origin, offset, ratio) {
    const base = Math.round(origin + offset);
    for (let d = 0; d <= 8; d++) {
        for (const edge of [base - d, base + d]) {
            if (edge >= Math.floor(origin) && Math.abs(edge * ratio - Math.round(edge * ratio)) < 1e-6) return edge - origin;
        }
    }
    return base - origin;
}
