// Inside the platform layer only: the keys that have a virtual-key code and a script
// name of their own, shared by every window layer.
#pragma once

struct WindowKeyName {
    int vk;
    const char* name;
};

// The named keys in the order help texts list them; WINDOW_KEY_NAME_COUNT entries.
extern const WindowKeyName WINDOW_KEY_NAMES[];
extern const int WINDOW_KEY_NAME_COUNT;
