// The JPEG and PNG paths of the picture loader: the platform's decoders
// (platform/jpeg_decode.h, platform/png_decode.h) reading through the archive's file
// calls into a new bitmap, and what a refused picture leaves behind: the log line and
// the reason kept for picture_failure.
#include <cstdio>

#include "base/log.h"
#include "pictures/pictures_internal.h"
#include "platform/jpeg_decode.h"
#include "platform/png_decode.h"
#include "vdisk/vdisk.h"

namespace {

// The file being decoded and the bitmap made for it once its size is known.
struct DecodeJob {
    VFile* file;
    Bitmap* bitmap;
    int refused_width, refused_height;   // the size that could not be held, else 0
};

long read_file(void* context, unsigned char* buffer, long size) {
    return vfile_read(buffer, 1, size, static_cast<DecodeJob*>(context)->file);
}

uint32_t* make_bitmap(void* context, int width, int height) {
    auto* job = static_cast<DecodeJob*>(context);
    job->bitmap = bitmap_new(width, height);
    if (job->bitmap) return job->bitmap->pixels;
    job->refused_width = width;
    job->refused_height = height;
    return nullptr;
}

// `kind` is "jpeg" or "png", as the log names the decoder.
void log_failure(const char* kind, const char* name, const char* message, int line_open) {
    if (g_error_logging <= 0 || line_open == JPEG_LOG_NONE) return;
    if (line_open) log_write("- %s error: %s\n", kind, message);
    else log_write("[%s] %s error in '%s': %s\n", log_now(), kind, name, message);
}

// A picture above PICTURE_MAX_PIXELS: logged as the decoder's own refusal and kept.
void log_too_large(const char* kind, const char* name, int64_t width, int64_t height, int line_open) {
    char message[JPEG_REASON_SIZE];
    std::snprintf(message, sizeof message, "cannot hold a picture of %lldx%lld pixels", (long long)width,
                  (long long)height);
    log_failure(kind, name, message, line_open);
    picture_refuse_size(width, height);
}

typedef int (*Decoder)(const JpegInput*, JpegPixels, void*, char*);

// Runs `decode` on the file; on a refusal logs it and keeps the reason, prefixed by
// `rejects` unless the picture was only too large.
Bitmap* decode_with(Decoder decode, const char* kind, const char* rejects, VFile* file, const char* name,
                    int line_open) {
    DecodeJob job{file, nullptr, 0, 0};
    JpegInput input{read_file, &job};
    char message[JPEG_REASON_SIZE] = "";
    if (decode(&input, make_bitmap, &job, message)) return job.bitmap;
    bitmap_free(job.bitmap);
    if (job.refused_width) {
        log_too_large(kind, name, job.refused_width, job.refused_height, line_open);
        return nullptr;
    }
    log_failure(kind, name, message, line_open);
    picture_refuse("%s: %s (save it again with a picture editor)", rejects, message);
    return nullptr;
}

}  // namespace

Bitmap* jpeg_read(VFile* file, const char* name, int line_open) {
    // CMYK pictures (four components) are refused here, before the platform's decoder
    // refuses them or shows them in its own colours.
    JpegHeader header;
    jpeg_header_read(file, &header);
    if ((int64_t)header.width * header.height > PICTURE_MAX_PIXELS) {
        log_too_large("jpeg", name, header.width, header.height, line_open);
        return nullptr;
    }
    if (header.components == 4) {
        const char* message = "CMYK JPEG: save it as RGB";
        log_failure("jpeg", name, message, line_open);
        picture_refuse("%s", message);
        return nullptr;
    }
    return decode_with(jpeg_decode, "jpeg", "a JPEG the decoder rejects", file, name, line_open);
}

Bitmap* png_read(VFile* file, const char* name, int line_open) {
    // The size stands in the first chunk, big-endian, after the signature: a picture
    // too large is refused before any decoder holds it. Each side is at most 2^32 - 1,
    // so the product is taken unsigned, where it cannot overflow.
    unsigned char head[24] = {0};
    if (vfile_read(head, 1, sizeof head, file) == (long)sizeof head) {
        int64_t width = (int64_t)head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
        int64_t height = (int64_t)head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
        if ((uint64_t)width * (uint64_t)height > PICTURE_MAX_PIXELS) {
            log_too_large("png", name, width, height, line_open);
            return nullptr;
        }
    }
    vfile_seek(file, 0, SEEK_SET);
    return decode_with(png_decode, "png", "a PNG the decoder rejects", file, name, line_open);
}
