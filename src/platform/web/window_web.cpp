// The page's canvas as the main window: emscripten's html5 callbacks turned into the
// window procedure's messages for the queue (platform/window_queue.cpp), which holds
// the scripted input too.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/page_article.h"
#include "platform/page_covers.h"
#include "platform/page_shape.h"
#include "platform/page_text.h"
#include "platform/web/web_page.h"
#include "platform/window.h"
#include "platform/window_queue.h"

namespace {

int s_created = 0;
int s_captured = 0;        // 1 while the left button holds the mouse (moves outside count)
double s_last_yield = 0;   // emscripten_get_now() of the last turn given to the browser

// Letters and digits by the character the key gives (the reader's layout), the rest
// by the key's place.
int translate_key(const EmscriptenKeyboardEvent* event) {
    const char* key = event->key;
    if (key[0] && !key[1]) {
        char c = key[0];
        if (c >= 'a' && c <= 'z') return c - 32;
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    }
    // With NumLock off a keypad key gives the arrow, page, Home, End, Insert or
    // Delete key it is marked with, whose name is the code of that key.
    if (std::strncmp(event->code, "Numpad", 6) == 0) {
        if (int marked = window_key_by_code(event->key)) return marked;
    }
    if (int vk = window_key_by_code(event->code)) return vk;
    if (std::strncmp(event->code, "Key", 3) == 0 && event->code[3] && !event->code[4]) return event->code[3];
    if (std::strncmp(event->code, "Digit", 5) == 0 && event->code[5] && !event->code[6]) return event->code[5];
    return VK_OTHER;
}

void push(const WinMessage& message) { window_queue_push(message); }

void push_typed(int type) {
    WinMessage message{};
    message.type = type;
    push(message);
}

// The canvas's place on the page, in CSS pixels.
EM_JS(void, web_canvas_rect, (double* out), {
    const canvas = document.getElementById("canvas");
    const r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0, width : 640, height : 480};
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width || 1;
    HEAPF64[(out >> 3) + 3] = r.height || 1;
});

}  // namespace

// A position on the page to 640 x 480 client coordinates, kept inside the picture.
void web_map_point(double client_x, double client_y, int* x, int* y) {
    double r[4];
    web_canvas_rect(r);
    int mx = (int)((client_x - r[0]) * 640.0 / r[2]), my = (int)((client_y - r[1]) * 480.0 / r[3]);
    *x = mx < 0 ? 0 : mx > 639 ? 639 : mx;
    *y = my < 0 ? 0 : my > 479 ? 479 : my;
}

namespace {

void map_point(long client_x, long client_y, int* x, int* y) { web_map_point(client_x, client_y, x, y); }

// The page learns the article shown: its address, title and back button follow it.
EM_JS(void, web_article_shown, (const char* name, const char* title, int depth), {
    if (Module.quorleArticle) Module.quorleArticle(UTF8ToString(name), UTF8ToString(title), depth);
});

void article_shown(const char* name, const char* title, int depth) { web_article_shown(name, title, depth); }

// The page learns the article's words and links (pairs of target and words): its text
// layer follows them.
EM_JS(void, web_text_shown, (const char* text, const PageLink* links, int count), {
    if (!Module.quorleText) return;
    const list = [];
    for (let i = 0; i < count; i++) {
        const at = (links >> 2) + i * 2;
        list.push({target: UTF8ToString(HEAPU32[at]), words: UTF8ToString(HEAPU32[at + 1])});
    }
    Module.quorleText(UTF8ToString(text), list);
});

static_assert(sizeof(PageLink) == 8, "the page reads a link as two 32-bit addresses");
void text_shown(const char* text, const PageLink* links, int count) { web_text_shown(text, links, count); }


EM_BOOL on_key(int event_type, const EmscriptenKeyboardEvent* event, void*) {
    // Browser shortcuts (Ctrl+R, Ctrl+W, ...) stay the browser's.
    if (event->ctrlKey || event->metaKey) {
        if (std::strncmp(event->code, "Control", 7) != 0 && std::strncmp(event->code, "Meta", 4) != 0) return EM_FALSE;
    }
    if (event_type == EMSCRIPTEN_EVENT_KEYDOWN && std::strcmp(event->code, "Tab") != 0 && web_covers_skipped())
        return EM_TRUE;
    WinMessage message{};
    message.type = event_type == EMSCRIPTEN_EVENT_KEYDOWN ? WM_KEYDOWN : WM_KEYUP;
    message.key = translate_key(event);
    push(message);
    // F11 (full screen) and F12 (developer tools) also do what the browser does with
    // them, and Tab moves the focus out of the picture to the page's toolbar and text.
    return message.key != VK_F11 && message.key != VK_F12 && message.key != VK_TAB;
}

// The button's down and up messages: 0 left, 2 right, 3 back, 4 forward.
int button_message(unsigned short button, int down, WinMessage* message) {
    switch (button) {
        case 0: message->type = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; return 1;
        case 2: message->type = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; return 1;
        case 3:
        case 4:
            message->type = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
            message->button = button == 3 ? 1 : 2;
            return 1;
        default: return 0;
    }
}

EM_BOOL on_mouse(int event_type, const EmscriptenMouseEvent* event, void* on_document) {
    // Over the canvas the canvas's own events count; outside it only while captured.
    if ((on_document != nullptr) != (s_captured != 0)) return EM_FALSE;
    if (event_type == EMSCRIPTEN_EVENT_MOUSEDOWN && web_covers_skipped()) return EM_TRUE;
    WinMessage message{};
    if (event_type == EMSCRIPTEN_EVENT_MOUSEMOVE) message.type = WM_MOUSEMOVE;
    else if (!button_message(event->button, event_type == EMSCRIPTEN_EVENT_MOUSEDOWN, &message)) return EM_FALSE;
    map_point(event->clientX, event->clientY, &message.x, &message.y);
    push(message);
    if (event_type == EMSCRIPTEN_EVENT_MOUSEDOWN) EM_ASM({ document.getElementById("canvas").focus(); });
    // The back and forward buttons do not leave the page.
    return event_type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL on_down(int type, const EmscriptenMouseEvent* event, void*) { return on_mouse(type, event, nullptr); }

EM_BOOL on_wheel(int, const EmscriptenWheelEvent* event, void*) {
    if (event->deltaY == 0) return EM_TRUE;
    WinMessage message{};
    message.type = WM_MOUSEWHEEL;
    message.wheel = event->deltaY < 0 ? 120 : -120;
    map_point(event->mouse.clientX, event->mouse.clientY, &message.x, &message.y);
    push(message);
    return EM_TRUE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    WinMessage message{};
    message.type = WM_ACTIVATE;
    message.minimized = event->hidden ? 1 : 0;
    push(message);
    if (!event->hidden) push_typed(WM_PAINT);
    return EM_FALSE;
}

// A phone held upright: a touch screen taller than wide.
EM_JS(int, web_page_upright_phone, (), {
    const touch = matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0;
    return touch && matchMedia("(orientation: portrait)").matches ? 1 : 0;
});

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void*) {
    page_shape_narrow(web_page_upright_phone());
    push_typed(WM_SIZE);
    return EM_FALSE;
}

void listen(int on) {
    const char* canvas = WEB_CANVAS;
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    void* mark = (void*)1;
    emscripten_set_keydown_callback(canvas, nullptr, EM_TRUE, on ? on_key : nullptr);
    emscripten_set_keyup_callback(canvas, nullptr, EM_TRUE, on ? on_key : nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, on ? on_down : nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, on ? on_down : nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, on ? on_down : nullptr);
    emscripten_set_mousemove_callback(document, mark, EM_TRUE, on ? on_mouse : nullptr);
    emscripten_set_mouseup_callback(document, mark, EM_TRUE, on ? on_mouse : nullptr);
    emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, on ? on_wheel : nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, on ? on_visibility : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on ? on_resize : nullptr);
    web_touch_listen(on);
    page_article_listen(on ? article_shown : nullptr);
    page_text_listen(on ? text_shown : nullptr);
}

EM_JS(void, web_set_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, web_show_message, (const char* caption, const char* text), {
    if (Module.quorleMessage) Module.quorleMessage(UTF8ToString(caption), UTF8ToString(text));
});

}  // namespace

void web_yield_now_and_then() {
    if (emscripten_get_now() - s_last_yield < 50) return;
    emscripten_sleep(0);
    web_yielded();
}

void web_yielded() { s_last_yield = emscripten_get_now(); }

// The page's choice, read at each press (the reader may change it at any time).
EM_JS(int, web_skip_covers_chosen, (), { return Module.quorleSkipCovers && Module.quorleSkipCovers() ? 1 : 0; });

// 1 while the start covers show, for the page (and its tests).
extern "C" EMSCRIPTEN_KEEPALIVE int web_covers_showing() { return page_covers_shown(); }

int web_covers_skipped() {
    if (!page_covers_shown() || !web_skip_covers_chosen()) return 0;
    page_covers_skip();
    return 1;
}

// The page asks for an article (an address typed, the browser's forward button).
extern "C" EMSCRIPTEN_KEEPALIVE void web_open_article(const char* target) { page_article_request(target); }

int window_init() { return 1; }

int window_create(const char* title_cp1250, int, int, int) {
    if (s_created) return 1;
    web_set_title(cp1250_to_utf8(title_cp1250).c_str());
    page_shape_narrow(web_page_upright_phone());
    listen(1);
    EM_ASM({ document.getElementById("canvas").focus(); });
    s_created = 1;
    return 1;
}

const char* window_last_error() { return "the page has no canvas"; }

void window_destroy() {
    if (s_created) listen(0);
    s_created = 0;
    s_captured = 0;
    window_queue_clear();
}

int window_exists() { return s_created; }
int window_events_up() { return s_created; }

// The page's events come in through the callbacks whenever the browser has its turn.
void window_pump_events() { web_yield_now_and_then(); }

void window_capture_mouse(int on) { s_captured = on ? 1 : 0; }

void window_show_pointer(int visible) {
    EM_ASM({ document.getElementById("canvas").style.cursor = $0 ? "default" : "none"; }, visible);
}

// The page cannot be moved by its content.
void window_get_position(int* x, int* y) { *x = *y = 0; }
void window_set_position(int, int) {}

void window_message_box(const char* text, const char* caption) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    web_show_message(cp1250_to_utf8(caption).c_str(), cp1250_to_utf8(text).c_str());
}
