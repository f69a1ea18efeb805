// The registry file of the page: its text kept in the browser's localStorage under the
// file's path (a scripted run keeps it in the page's memory instead), one byte a
// character, so it outlives a reload as the file on a desktop does.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/registry.h"
#include "platform/registry_file.h"

namespace {

// The stored text as a new block from malloc with its length, or none when nothing is
// stored under the key; *failed is 1 when the store cannot be read at all.
EM_JS(char*, web_store_get, (const char* key, int* length, int* failed), {
    HEAP32[failed >> 2] = 0;
    let text = null;
    try {
        text = Module.quorleStore.get(UTF8ToString(key));
    } catch (e) {
        HEAP32[failed >> 2] = 1;
        return 0;
    }
    if (text === null || text === undefined) return 0;
    const block = _malloc(text.length + 1);
    for (let i = 0; i < text.length; i++) HEAPU8[block + i] = text.charCodeAt(i) & 255;
    HEAPU8[block + text.length] = 0;
    HEAP32[length >> 2] = text.length;
    return block;
});

// Replaces the stored text in one step; 1, or 0 when the store refuses (full, blocked).
EM_JS(int, web_store_set, (const char* key, const char* bytes, int length), {
    let text = "";
    for (let i = 0; i < length; i += 8192)
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(i + 8192, length)));
    try {
        Module.quorleStore.set(UTF8ToString(key), text);
        return 1;
    } catch (e) {
        return 0;
    }
});

}  // namespace

int registry_file_path(char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    const char* own = std::getenv("QUORLE_REGISTRY");
    int length = std::snprintf(buffer, (size_t)capacity, "%s", own && own[0] ? own : "quorle2/registry.reg");
    if (length < 0 || length >= capacity) {
        buffer[0] = 0;
        return 0;
    }
    return 1;
}

int registry_file_load(const char* path, std::string* text, int* exists) {
    text->clear();
    *exists = 0;
    int length = 0, failed = 0;
    char* block = web_store_get(path, &length, &failed);
    if (failed) return 0;
    if (!block) return 1;
    *exists = 1;
    int ok = length <= REGISTRY_MAX_FILE_SIZE;
    if (ok) text->assign(block, (size_t)length);
    std::free(block);
    return ok;
}

int registry_file_replace(const char* path, const std::string& text) {
    return web_store_set(path, text.data(), (int)text.size());
}
