// Screenshot files: the presented frame (read back by frame_rows.cpp) written as a
// bottom-up 24-bit BMP or through the platform's PNG encoder; where the platform keeps
// shots itself (the web page), they go there instead.
#include "display/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/memory.h"
#include "display/display.h"
#include "platform/file_write.h"
#include "platform/picture_write.h"

// The frame in a new block from mem_alloc, or none.
static unsigned char* frame_copy(const Display* display) {
    if (!display || !display->primary) return nullptr;
    auto* rgb = static_cast<unsigned char*>(mem_alloc((size_t)display->primary->width * display->primary->height * 3));
    if (rgb) screenshot_frame_rgb(display, rgb);
    return rgb;
}

static void put_u16(unsigned char* p, unsigned v) { p[0] = (unsigned char)v, p[1] = (unsigned char)(v >> 8); }
static void put_u32(unsigned char* p, uint32_t v) { put_u16(p, v & 0xFFFF), put_u16(p + 2, v >> 16); }

static int write_bmp_file(FILE* file, const unsigned char* rgb, int width, int height) {
    uint32_t row_bytes = ((uint32_t)width * 3 + 3) & ~3u;
    unsigned char header[54] = {'B', 'M'};
    put_u32(header + 2, 54 + row_bytes * (uint32_t)height);
    put_u32(header + 10, 54);
    put_u32(header + 14, 40);
    put_u32(header + 18, (uint32_t)width);
    put_u32(header + 22, (uint32_t)height);
    put_u16(header + 26, 1);
    put_u16(header + 28, 24);
    put_u32(header + 34, row_bytes * (uint32_t)height);
    if (std::fwrite(header, 1, 54, file) != 54) return 0;
    unsigned char row[SURFACE_MAX_SIDE * 3 + 4] = {};
    for (int y = height - 1; y >= 0; y--) {
        const unsigned char* in = rgb + (size_t)y * width * 3;
        for (int x = 0; x < width; x++) row[x * 3] = in[x * 3 + 2], row[x * 3 + 1] = in[x * 3 + 1], row[x * 3 + 2] = in[x * 3];
        if (std::fwrite(row, 1, row_bytes, file) != row_bytes) return 0;
    }
    return 1;
}

// Writes a picture file through a temporary file renamed over path, so a shot is never
// seen half-written and a symbolic link at the name is never written through.
// Returns 1, or 0 with errno set.
template <class Writer>
static int write_replacing(const char* path, Writer write) {
    FileReplace out;
    if (!file_replace_begin(&out, path, 0666)) {
        errno = out.error;
        return 0;
    }
    errno = 0;
    if (!write(out.stream)) {
        int error = errno ? errno : EIO;
        file_replace_abort(&out);
        errno = error;
        return 0;
    }
    if (file_replace_commit(&out)) return 1;
    errno = out.error;
    return 0;
}

int screenshot_write_bmp(const Display* display, const char* path) {
    unsigned char* rgb = frame_copy(display);
    int ok = rgb && path && write_replacing(path, [&](FILE* file) {
        return write_bmp_file(file, rgb, display->primary->width, display->primary->height);
    });
    mem_free(rgb);
    return ok;
}

int screenshot_write_png_rgb(const char* path, const unsigned char* rgb, int width, int height) {
    return rgb && path && write_replacing(path, [&](FILE* file) { return png_write_rgb(file, rgb, width, height); });
}

int screenshot_write_png(const Display* display, const char* path) {
    unsigned char* rgb = frame_copy(display);
    int ok = rgb && screenshot_write_png_rgb(path, rgb, display->primary->width, display->primary->height);
    mem_free(rgb);
    return ok;
}

// The frame handed to the platform's own place for shots.
static int keep_in_platform(const Display* display, const char* path) {
    unsigned char* rgb = frame_copy(display);
    int ok = rgb && path && shot_keep(path, rgb, display->primary->width, display->primary->height);
    mem_free(rgb);
    return ok;
}

int screenshot_write(const Display* display, const char* path) {
    if (shot_kept_by_platform()) return keep_in_platform(display, path);
    size_t length = path ? std::strlen(path) : 0;
    if (length >= 4 && std::strcmp(path + length - 4, ".png") == 0) return screenshot_write_png(display, path);
    return screenshot_write_bmp(display, path);
}
