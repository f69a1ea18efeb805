// The JPEG and PNG decoders of the page: the browser's own, reached through
// createImageBitmap and read back through an OffscreenCanvas, output as 0x00RRGGBB
// pixels as the desktop's libjpeg and libpng paths give them (transparent pixels
// composed onto black).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/jpeg_decode.h"
#include "platform/png_decode.h"

namespace {

// Decodes `length` bytes of the picture type `type`; on success returns a malloc'ed block of width x height RGBA
// pixels with the size in out[0], out[1]; none when the browser refuses the picture,
// with its reason (at most 127 bytes) in `reason`.
EM_ASYNC_JS(uint8_t*, web_decode_picture, (const uint8_t* bytes, int length, const char* type, int* out, char* reason), {
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type : UTF8ToString(type)});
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

// The whole file through the browser into the caller's pixels.
int browser_decode(const JpegInput* input, const char* type, JpegPixels pixels_for, void* pixels_context,
                   char* reason) {
    reason[0] = 0;
    std::string bytes = read_all(input);
    if (bytes.empty()) {
        std::snprintf(reason, JPEG_REASON_SIZE, "empty input file");
        return 0;
    }
    int size[2] = {0, 0};
    uint8_t* rgba = web_decode_picture((const uint8_t*)bytes.data(), (int)bytes.size(), type, size, reason);
    if (!rgba) return 0;
    uint32_t* pixels = pixels_for(pixels_context, size[0], size[1]);
    if (pixels) {
        size_t count = (size_t)size[0] * size[1];
        for (size_t i = 0; i < count; i++) {
            const uint8_t* p = rgba + i * 4;
            pixels[i] = png_on_black(p[0], p[3]) << 16 | png_on_black(p[1], p[3]) << 8 | png_on_black(p[2], p[3]);
        }
    }
    std::free(rgba);
    return pixels != nullptr;
}

}  // namespace

int jpeg_decode(const JpegInput* input, JpegPixels pixels_for, void* pixels_context, char* reason) {
    return browser_decode(input, "image/jpeg", pixels_for, pixels_context, reason);
}

int png_decode(const JpegInput* input, JpegPixels pixels_for, void* pixels_context, char* reason) {
    return browser_decode(input, "image/png", pixels_for, pixels_context, reason);
}
