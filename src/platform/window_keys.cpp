// The keys of the window's messages, whatever the backend: the one table of named
// keys (virtual-key code, the name scripts use, the web's key code), the keypad's
// markings, and the lookups of key names.
#include <cstring>
#include <string>

#include "platform/window.h"
#include "platform/window_queue.h"

// The table is searched one row at a time, by name and by web code. When code_right is set, it is
// a second web code for the same virtual-key code, so "NumpadEnter" gives VK_RETURN just as
// "Enter" does.
const WindowKey WINDOW_KEYS[] = {
    {VK_ESCAPE, "Escape", "Escape", nullptr},
    {VK_PRIOR, "PageUp", "PageUp", nullptr},
    {VK_NEXT, "PageDown", "PageDown", nullptr},
    {VK_LEFT, "Left", "ArrowLeft", nullptr},
    {VK_RIGHT, "Right", "ArrowRight", nullptr},
    {VK_UP, "Up", "ArrowUp", nullptr},
    {VK_DOWN, "Down", "ArrowDown", nullptr},
    {VK_HOME, "Home", "Home", nullptr},
    {VK_END, "End", "End", nullptr},
    {VK_RETURN, "Return", "Enter", "NumpadEnter"},
    {VK_F1, "F1", "F1", nullptr},
    {VK_F2, "F2", "F2", nullptr},
    {VK_F3, "F3", "F3", nullptr},
    {VK_F4, "F4", "F4", nullptr},
    {VK_F5, "F5", "F5", nullptr},
    {VK_F6, "F6", "F6", nullptr},
    {VK_F7, "F7", "F7", nullptr},
    {VK_F8, "F8", "F8", nullptr},
    {VK_F9, "F9", "F9", nullptr},
    {VK_F10, "F10", "F10", nullptr},
    {VK_F11, "F11", "F11", nullptr},
    {VK_F12, "F12", "F12", nullptr},
    {VK_SPACE, "Space", "Space", nullptr},
    {VK_TAB, "Tab", "Tab", nullptr},
    {VK_BACK, "Backspace", "Backspace", nullptr},
    {VK_INSERT, "Insert", "Insert", nullptr},
    {VK_DELETE, "Delete", "Delete", nullptr},
    {VK_SHIFT, "Shift", "ShiftLeft", "ShiftRight"},
    {VK_CONTROL, "Ctrl", "ControlLeft", "ControlRight"},
    {VK_MENU, "Alt", "AltLeft", "AltRight"},
    {VK_CAPITAL, "CapsLock", "CapsLock", nullptr},
};
// The count is taken from the array's size, so adding a row to the table needs no other change.
const int WINDOW_KEY_COUNT = (int)(sizeof WINDOW_KEYS / sizeof WINDOW_KEYS[0]);

// Returns 0 for a null name, for an empty name and for any name that matches no rule below.
int window_key_code(const char* name) {
    if (!name) return 0;
    for (int i = 0; i < WINDOW_KEY_COUNT; i++) {
        // Names are compared case-sensitively. "escape" misses the table, and since it is longer
        // than one character it returns 0.
        if (std::strcmp(name, WINDOW_KEYS[i].name) == 0) return WINDOW_KEYS[i].vk;
    }
    // This rule covers single characters only, the letters and digits that have no row of their
    // own. A letter's virtual-key code is its uppercase ASCII code: "q" (113) minus 32 gives 'Q'
    // (81). A digit is its own ASCII code.
    if (name[0] && !name[1]) {
        if (name[0] >= 'A' && name[0] <= 'Z') return name[0];
        if (name[0] >= 'a' && name[0] <= 'z') return name[0] - 32;
        if (name[0] >= '0' && name[0] <= '9') return name[0];
    }
    return 0;
}

int window_key_by_code(const char* code) {
    if (!code) return 0;
    for (int i = 0; i < WINDOW_KEY_COUNT; i++) {
        const WindowKey& k = WINDOW_KEYS[i];
        // code_right is null for keys that are not part of a pair, so it is tested before strcmp
        // reads it.
        if (std::strcmp(code, k.code) == 0 || (k.code_right && std::strcmp(code, k.code_right) == 0)) return k.vk;
    }
    return 0;
}

int window_keypad_key(char printed) {
    switch (printed) {
        case '8': return VK_UP;
        case '2': return VK_DOWN;
        case '4': return VK_LEFT;
        case '6': return VK_RIGHT;
        case '9': return VK_PRIOR;
        case '3': return VK_NEXT;
        case '7': return VK_HOME;
        case '1': return VK_END;
        case '0': return VK_INSERT;
        case '.': return VK_DELETE;
        // '5' and every character that is not a digit or '.' ends here with 0.
        default: return 0;
    }
}

// The list is built on the first call into a function-local static, and every later call returns
// the same buffer. The table's names are joined with ", ", and "A to Z, 0 to 9" is added at the
// end for the single-character names that window_key_code accepts.
const char* window_key_names() {
    static std::string names;
    if (names.empty()) {
        for (int i = 0; i < WINDOW_KEY_COUNT; i++) names += std::string(WINDOW_KEYS[i].name) + ", ";
        names += "A to Z, 0 to 9";
    }
    return names.c_str();
}
