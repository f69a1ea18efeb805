// The reader's choices: the process-wide `Settings` record, its built-in defaults and
// the store through which they are read from and written to the registry key
// HKEY_LOCAL_MACHINE\SOFTWARE\quorle2 (kept in the registry file, platform/registry.h).
#pragma once
#include <cstdint>

struct Settings {
    int32_t panel;     // skin: 0 "panel.sdl", 1 "panel1.sdl"
    int32_t format;    // 1 lays documents that allow it out in two columns
    int32_t music;     // 0 silence, 1 11025 Hz, 2 22050 Hz, 3 44100 Hz; 1 or more is sound on
    int32_t mode;      // 0 window, 1 full-screen 8-bit, 2 16-bit, 3 32-bit
    int32_t cursor;    // 1 the skin's cursor sprites, 0 the system pointer
    int32_t sleep;     // start value of the pointer-hide countdown
    int32_t pagefx;    // 1 the page-turn effect
    int32_t covers;    // nonzero: start and end covers
    int32_t history;   // nonzero: the reading history in history.log
};

// The one record of the process. Holds the built-in defaults until the settings are
// loaded (by the configuration dialog, or at start-up with --no-dialog); read directly
// by every subsystem, changed only by the dialog and the start-up corrections.
extern Settings g_settings;
// The built-in defaults: panel 0, format 1, music 2, mode 2, cursor 1, sleep 2000,
// pagefx 1, covers 1, history 1.
extern const Settings SETTINGS_DEFAULTS;

enum { SETTINGS_FIELD_COUNT = 9, SETTINGS_VALUE_SIZE = 100, SETTINGS_KEY_SIZE = 128 };

// The open registry keys: "SOFTWARE" under HKEY_LOCAL_MACHINE (the base) and the
// product key under it, none until opened or created.
struct SettingsStore {
    char base_key[SETTINGS_KEY_SIZE];
    char product_key[SETTINGS_KEY_SIZE];
    int product_open;    // 1 once the product key is open
};

// The store of the process: opened at start-up before the configuration dialog,
// released at shutdown after the archive is closed. None outside that span.
extern SettingsStore* g_settings_store;

// Allocates the store record (mem_alloc) and opens the base key. Returns the record,
// or none when memory runs out. Logs once when the registry file cannot be parsed.
SettingsStore* settings_open_base();
// Opens the sub-key `name` of the base key as the product key. Returns 1 when it
// exists, 0 when it does not or the store is none.
int settings_open_key(SettingsStore* store, const char* name);
// Opens the sub-key `name`, creating it when it is missing. Returns 1 (0 only when the
// store is none); when the creation fails the store has no product key and later
// reads find nothing and writes are lost.
int settings_create_key(SettingsStore* store, const char* name);
// Reads the string value `name` of the product key into buffer (at most capacity - 1
// bytes, then a terminating zero). Returns 1 when the value was read; 0 when the store
// is none or the value is missing, and buffer then holds the empty text.
int settings_read_value(SettingsStore* store, const char* name, char* buffer, int capacity);
// Writes text as the string value `name` of the product key. Returns 1 (0 only when
// the store is none); a write the registry refuses is lost.
int settings_write_value(SettingsStore* store, const char* name, const char* text);
// Reads the nine fields from g_settings_store into g_settings in the order panel,
// format, music, mode, cursor, sleep, pagefx, covers, history. A missing value keeps
// the field's current value.
void settings_load();
// Writes the nine fields of g_settings with "%d" into g_settings_store, same order.
void settings_save();
// Releases the store record. None is accepted.
void settings_close(SettingsStore* store);

// Start-up's settings step: puts the built-in defaults into g_settings, opens
// g_settings_store (releasing one left open) and, when the product key "quorle2" does
// not exist (the first run), creates it, saves the defaults and writes "bta" "1",
// "btc" "2", "btb" "0". Returns 1 on a first run, else 0.
int settings_first_run();

// The standard decimal conversion: leading white space and a sign allowed, stops at
// the first non-digit, no digits give 0; values beyond 32 bits give the nearest limit.
int32_t settings_parse_int(const char* text);
