// The key names scripts use and their virtual-key codes, whatever the window layer.
#include "platform/window_keys.h"

#include <cstring>
#include <string>

#include "platform/window.h"

const WindowKeyName WINDOW_KEY_NAMES[] = {
    {VK_ESCAPE, "Escape"}, {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"}, {VK_LEFT, "Left"},
    {VK_RIGHT, "Right"},   {VK_UP, "Up"},        {VK_DOWN, "Down"},     {VK_HOME, "Home"},
    {VK_END, "End"},       {VK_RETURN, "Return"}, {VK_F1, "F1"},        {VK_F2, "F2"},
    {VK_F3, "F3"},         {VK_F4, "F4"},        {VK_F5, "F5"},         {VK_F6, "F6"},
    {VK_F7, "F7"},         {VK_F8, "F8"},        {VK_F9, "F9"},         {VK_F10, "F10"},
    {VK_F11, "F11"},       {VK_F12, "F12"},      {VK_SPACE, "Space"},   {VK_TAB, "Tab"},
    {VK_BACK, "Backspace"}, {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"}, {VK_SHIFT, "Shift"},
    {VK_CONTROL, "Ctrl"},  {VK_MENU, "Alt"},     {VK_CAPITAL, "CapsLock"},
};
const int WINDOW_KEY_NAME_COUNT = (int)(sizeof WINDOW_KEY_NAMES / sizeof WINDOW_KEY_NAMES[0]);

int window_key_code(const char* name) {
    if (!name) return 0;
    for (int i = 0; i < WINDOW_KEY_NAME_COUNT; i++) {
        if (std::strcmp(name, WINDOW_KEY_NAMES[i].name) == 0) return WINDOW_KEY_NAMES[i].vk;
    }
    if (name[0] && !name[1]) {
        if (name[0] >= 'A' && name[0] <= 'Z') return name[0];
        if (name[0] >= 'a' && name[0] <= 'z') return name[0] - 32;
        if (name[0] >= '0' && name[0] <= '9') return name[0];
    }
    return 0;
}

const char* window_key_names() {
    static std::string names;
    if (names.empty()) {
        for (int i = 0; i < WINDOW_KEY_NAME_COUNT; i++) names += std::string(WINDOW_KEY_NAMES[i].name) + ", ";
        names += "A to Z, 0 to 9";
    }
    return names.c_str();
}
