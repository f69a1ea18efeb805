// The settings record, its defaults, and the store that reads and writes it as decimal
// text values of the registry key.
#include "base/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "platform/registry.h"

const Settings SETTINGS_DEFAULTS = {0, 1, 2, 2, 1, 2000, 1, 1, 1};

Settings g_settings = SETTINGS_DEFAULTS;
SettingsStore* g_settings_store = nullptr;

static const char* const BASE_KEY = "HKEY_LOCAL_MACHINE\\SOFTWARE";
static const char* const PRODUCT_KEY = "quorle2";

// The nine fields with their value names, in the order they are loaded and saved.
static const struct {
    const char* name;
    int32_t Settings::*field;
} FIELDS[SETTINGS_FIELD_COUNT] = {
    {"panel", &Settings::panel},   {"format", &Settings::format}, {"music", &Settings::music},
    {"mode", &Settings::mode},     {"cursor", &Settings::cursor}, {"sleep", &Settings::sleep},
    {"pagefx", &Settings::pagefx}, {"covers", &Settings::covers}, {"history", &Settings::history},
};

// Logs (once per file) that the registry file is damaged and is being left alone.
static void report_damaged_file() {
    static char reported[REGISTRY_PATH_SIZE];
    char path[REGISTRY_PATH_SIZE];
    if (!registry_file_damaged() || !registry_file_path(path, sizeof path)) return;
    if (std::strcmp(path, reported) == 0) return;
    std::memcpy(reported, path, sizeof path);
    log_write("[%s] settings file '%s' cannot be read; using the built-in settings, file left unchanged\n",
              log_now(), path);
    std::fprintf(stderr, "quorle: settings file '%s' cannot be read; using the built-in settings, file left unchanged\n",
                 path);
}

// Logs that the settings file could not be written, so the reader's choices are not
// kept; once per run, however many writes fail. `error` is the write's errno: a
// symbolic link at the file's name is refused and said as such.
static void report_unwritable_file(int error) {
    static int reported = 0;
    if (reported) return;
    reported = 1;
    char path[REGISTRY_PATH_SIZE];
    if (!registry_file_path(path, sizeof path)) path[0] = 0;
    const char* why = error == ELOOP ? " is a symbolic link, which is never written through;" : " cannot be written;";
    log_write("[%s] settings file '%s'%s settings will not be kept\n", log_now(), path, why);
    std::fprintf(stderr, "quorle: settings file '%s'%s settings will not be kept\n", path, why);
}

SettingsStore* settings_open_base() {
    SettingsStore* store = (SettingsStore*)mem_alloc(sizeof(SettingsStore));
    if (!store) return nullptr;
    std::snprintf(store->base_key, sizeof store->base_key, "%s", BASE_KEY);
    report_damaged_file();
    return store;
}

// Forms "base\name" into out. Returns 0 when it does not fit.
static int sub_key_path(const SettingsStore* store, const char* name, char* out, size_t size) {
    if (!name) return 0;
    int length = std::snprintf(out, size, "%s\\%s", store->base_key, name);
    return length > 0 && (size_t)length < size;
}

int settings_open_key(SettingsStore* store, const char* name) {
    if (!store) return 0;
    char path[SETTINGS_KEY_SIZE];
    if (!sub_key_path(store, name, path, sizeof path) || !registry_key_exists(path)) return 0;
    std::memcpy(store->product_key, path, sizeof path);
    store->product_open = 1;
    return 1;
}

int settings_create_key(SettingsStore* store, const char* name) {
    if (!store) return 0;
    if (settings_open_key(store, name)) return 1;
    char path[SETTINGS_KEY_SIZE];
    if (!sub_key_path(store, name, path, sizeof path)) return 1;
    if (!registry_create_key(path)) {
        int error = errno;
        if (!registry_file_damaged()) report_unwritable_file(error);
        return 1;
    }
    std::memcpy(store->product_key, path, sizeof path);
    store->product_open = 1;
    return 1;
}

int settings_read_value(SettingsStore* store, const char* name, char* buffer, int capacity) {
    if (capacity > 0 && buffer) buffer[0] = 0;
    if (!store || !store->product_open) return 0;
    return registry_read_value(store->product_key, name, buffer, capacity);
}

int settings_write_value(SettingsStore* store, const char* name, const char* text) {
    if (!store) return 0;
    if (store->product_open && !registry_write_value(store->product_key, name, text)) {
        int error = errno;
        if (!registry_file_damaged()) report_unwritable_file(error);
    }
    return 1;
}

int32_t settings_parse_int(const char* text) {
    if (!text) return 0;
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return (int32_t)value;
}

void settings_load() {
    char buffer[SETTINGS_VALUE_SIZE];
    for (const auto& f : FIELDS)
        if (settings_read_value(g_settings_store, f.name, buffer, sizeof buffer))
            g_settings.*f.field = settings_parse_int(buffer);
}

void settings_save() {
    char buffer[SETTINGS_VALUE_SIZE];
    for (const auto& f : FIELDS) {
        std::snprintf(buffer, sizeof buffer, "%d", (int)(g_settings.*f.field));
        settings_write_value(g_settings_store, f.name, buffer);
    }
}

void settings_close(SettingsStore* store) { mem_free(store); }

int settings_first_run() {
    settings_close(g_settings_store);
    g_settings = SETTINGS_DEFAULTS;
    g_settings_store = settings_open_base();
    if (settings_open_key(g_settings_store, PRODUCT_KEY)) return 0;
    settings_create_key(g_settings_store, PRODUCT_KEY);
    settings_save();
    settings_write_value(g_settings_store, "bta", "1");
    settings_write_value(g_settings_store, "btc", "2");
    settings_write_value(g_settings_store, "btb", "0");
    return 1;
}
