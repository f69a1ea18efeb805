// The picture loader's entry: the choice of decoder (the file's first bytes, else the
// name test), the log line in two pieces, and the Bitmap record's life.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "pictures/pictures_internal.h"
#include "vdisk/vdisk.h"

// Why the last load failed; emptied when a load begins.
static char s_failure[256];

const char* picture_failure() { return s_failure; }

int picture_refuse(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(s_failure, sizeof s_failure, format, arguments);
    va_end(arguments);
    return 0;
}

int picture_refuse_size(int64_t width, int64_t height) {
    return picture_refuse("%lld x %lld pixels: at most 4096 x 4096", (long long)width, (long long)height);
}

int picture_name_is_jpeg(const char* name) {
    if (!name) return 0;
    const char* dot = std::strchr(name, '.');
    return dot && std::strcmp(dot + 1, "jpg") == 0;
}

Bitmap* bitmap_new(int width, int height) {
    if (width <= 0 || height <= 0 || (int64_t)width * height > PICTURE_MAX_PIXELS) return nullptr;
    auto* bitmap = static_cast<Bitmap*>(mem_alloc(sizeof(Bitmap)));
    if (!bitmap) return nullptr;
    bitmap->pixels = static_cast<uint32_t*>(mem_alloc((size_t)width * (size_t)height * 4));
    if (!bitmap->pixels) {
        mem_free(bitmap);
        return nullptr;
    }
    bitmap->width = width;
    bitmap->height = height;
    return bitmap;
}

void bitmap_free(Bitmap* bitmap) {
    if (!bitmap) return;
    mem_free(bitmap->pixels);
    mem_free(bitmap);
}

// The decoder for the file: what its first bytes show, else JPEG when `named_jpeg`
// (the name test, or load_jpeg's own path) and BMP otherwise.
static Bitmap* read_picture(VFile* file, const char* name, int named_jpeg, int line_open) {
    PictureFormat format = picture_format_of(file);
    if (format == PICTURE_FORMAT_UNKNOWN) format = named_jpeg ? PICTURE_FORMAT_JPEG : PICTURE_FORMAT_BMP;
    switch (format) {
        case PICTURE_FORMAT_PNG: return png_read(file, name, line_open);
        case PICTURE_FORMAT_JPEG: return jpeg_read(file, name, line_open);
        default: return bmp_read(file);
    }
}

// Opens, decodes and closes; writes the closing "WxH\n" on success, unless quiet.
static Bitmap* decode(const char* name, int is_jpeg, int line_open, int quiet = 0) {
    s_failure[0] = 0;
    VFile* file = vfile_open(name);
    if (!file) {
        picture_refuse("no such file in the archive or the working directory");
        return nullptr;
    }
    Bitmap* bitmap = read_picture(file, name, is_jpeg, quiet ? JPEG_LOG_NONE : line_open);
    vfile_close(file);
    if (bitmap && !quiet && g_error_logging > 0) log_write("%dx%d\n", bitmap->width, bitmap->height);
    return bitmap;
}

Bitmap* load_bitmap(const char* name) {
    if (!name) return nullptr;
    if (g_error_logging > 0) log_write("[%s] loading bitmap '%s' ", log_now(), name);
    return decode(name, picture_name_is_jpeg(name), 1);
}

Bitmap* load_jpeg(const char* name) {
    if (!name) return nullptr;
    return decode(name, 1, 0);
}

Bitmap* load_bitmap_quiet(const char* name) {
    if (!name) return nullptr;
    return decode(name, picture_name_is_jpeg(name), 0, 1);
}
