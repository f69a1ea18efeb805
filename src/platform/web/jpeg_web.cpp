// The JPEG decoder of the page: the browser's own, reached through createImageBitmap
// and read back through an OffscreenCanvas, output as 0x00RRGGBB pixels as the
// desktop's libjpeg path gives them.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/jpeg_decode.h"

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
std::string read_all(const JpegInput* input) {
    std::string bytes;
    unsigned char block[4096];
    long got;
    while ((got = input->read(input->context, block, sizeof block)) > 0) bytes.append((const char*)block, (size_t)got);
    return bytes;
}

}  // namespace

int jpeg_decode(const JpegInput* input, JpegPixels pixels_for, void* pixels_context, char* reason) {
    reason[0] = 0;
    std::string bytes = read_all(input);
    if (bytes.empty()) {
        std::snprintf(reason, JPEG_REASON_SIZE, "empty input file");
        return 0;
    }
    int size[2] = {0, 0};
    uint8_t* rgba = web_decode_jpeg((const uint8_t*)bytes.data(), (int)bytes.size(), size, reason);
    if (!rgba) return 0;
    uint32_t* pixels = pixels_for(pixels_context, size[0], size[1]);
    if (pixels) {
        size_t count = (size_t)size[0] * size[1];
        for (size_t i = 0; i < count; i++)
            pixels[i] = (uint32_t)rgba[i * 4] << 16 | (uint32_t)rgba[i * 4 + 1] << 8 | rgba[i * 4 + 2];
    }
    std::free(rgba);
    return pixels != nullptr;
}
