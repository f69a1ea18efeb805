// The JPEG path of the page: the browser's own decoder, reached through
// createImageBitmap and read back through an OffscreenCanvas, output in blue, green,
// red order as the desktop's libjpeg path gives it.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/log.h"
#include "base/memory.h"
#include "pictures/pictures_internal.h"
#include "vdisk/vdisk.h"

namespace {

// Decodes `length` bytes; on success returns a malloc'ed block of width x height RGBA
// pixels with the size in out[0], out[1]; none when the browser refuses the picture,
// with its reason (at most 127 bytes) in `reason`.
EM_ASYNC_JS(uint8_t*, web_decode_jpeg, (const uint8_t* bytes, int length, int* out, char* reason), {
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type : "image/jpeg"});
        // No colour management and no premultiplication: the file's own values.
        const bitmap = await createImageBitmap(blob, {colorSpaceConversion : "none", premultiplyAlpha : "none"});
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext("2d", {willReadFrequently : true});
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        const block = _malloc(data.length);
        if (!block) return 0;
        HEAPU8.set(data, block);
        HEAP32[out >> 2] = bitmap.width;
        HEAP32[(out >> 2) + 1] = bitmap.height;
        bitmap.close();
        return block;
    } catch (e) {
        stringToUTF8(String(e && e.message ? e.message : e), reason, 128);
        return 0;
    }
});

// The whole file: the browser decodes whole files.
std::string read_all(VFile* file) {
    std::string bytes;
    char block[4096];
    long got;
    while ((got = vfile_read(block, 1, sizeof block, file)) > 0) bytes.append(block, (size_t)got);
    return bytes;
}

void log_failure(const char* name, const char* message, int line_open) {
    if (g_error_logging <= 0 || line_open == JPEG_LOG_NONE) return;
    if (line_open) log_write("- jpeg error: %s\n", message);
    else log_write("[%s] jpeg error in '%s': %s\n", log_now(), name, message);
}

}  // namespace

Bitmap* jpeg_read(VFile* file, const char* name, int line_open) {
    std::string bytes = read_all(file);
    int size[2] = {0, 0};
    char reason[128] = "";
    uint8_t* rgba = bytes.empty() ? nullptr : web_decode_jpeg((const uint8_t*)bytes.data(), (int)bytes.size(), size, reason);
    if (bytes.empty()) std::snprintf(reason, sizeof reason, "empty input file");
    Bitmap* bitmap = rgba ? bitmap_new(size[0], size[1]) : nullptr;
    if (rgba && !bitmap) std::snprintf(reason, sizeof reason, "cannot hold a picture of %dx%d pixels", size[0], size[1]);
    if (!bitmap) {
        std::free(rgba);
        log_failure(name, reason, line_open);
        picture_refuse("a JPEG the decoder rejects: %s", reason);
        return nullptr;
    }
    size_t count = (size_t)size[0] * size[1];
    auto* out = reinterpret_cast<unsigned char*>(bitmap->pixels);
    for (size_t i = 0; i < count; i++) {
        out[i * 4 + 0] = rgba[i * 4 + 2];
        out[i * 4 + 1] = rgba[i * 4 + 1];
        out[i * 4 + 2] = rgba[i * 4 + 0];
    }
    std::free(rgba);
    return bitmap;
}
