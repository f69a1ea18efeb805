// The registry stand-in: keys and string values kept in one text file in the
// Windows registry export format (REGEDIT4), replaced atomically on every write.
#pragma once

// Capacity of the file's path, with its terminating zero.
enum { REGISTRY_PATH_SIZE = 4096 };

// The file in use: QUORLE_REGISTRY, else $XDG_CONFIG_HOME/quorle2/registry.reg, else
// ~/.config/quorle2/registry.reg. Returns 0 when no path can be formed (no home).
int registry_file_path(char* buffer, int capacity);

// 1 when the file holds the key (a full path such as
// "HKEY_LOCAL_MACHINE\SOFTWARE\quorle2", compared without regard to case).
int registry_key_exists(const char* key);
// Adds the key to the file when it is missing. Returns 1 when the key exists
// afterwards, 0 when the file is damaged or cannot be written.
int registry_create_key(const char* key);
// Copies the string value `name` of `key` into buffer (at most capacity - 1 bytes,
// then a terminating zero). Returns 1 when the value exists as a string value; 0
// otherwise, and buffer then holds the empty text.
int registry_read_value(const char* key, const char* name, char* buffer, int capacity);
// Sets the string value `name` of `key` (the key is added when missing), keeping every
// other key and value of the file. Returns 1 when the file was replaced; 0 when it is
// damaged, cannot be written, or the text holds a line break (the format cannot).
int registry_write_value(const char* key, const char* name, const char* text);

// 1 when the file exists but cannot be parsed (or read). Such a file is never
// written: reads find nothing and writes return 0, so the run uses built-in values.
int registry_file_damaged();
