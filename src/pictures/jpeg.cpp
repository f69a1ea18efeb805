// The JPEG path of the picture loader: the platform's decoder (platform/jpeg_decode.h)
// reading through the archive's file calls into a new bitmap, and what a refused
// picture leaves behind: the log line and the reason kept for picture_failure.
#include <cstdio>

#include "base/log.h"
#include "pictures/pictures_internal.h"
#include "platform/jpeg_decode.h"
#include "vdisk/vdisk.h"

// The file being decoded and the bitmap made for it once its size is known.
struct JpegJob {
    VFile* file;
    Bitmap* bitmap;
    int refused_width, refused_height;   // the size that could not be held, else 0
};

static long read_file(void* context, unsigned char* buffer, long size) {
    return vfile_read(buffer, 1, size, static_cast<JpegJob*>(context)->file);
}

static uint32_t* make_bitmap(void* context, int width, int height) {
    auto* job = static_cast<JpegJob*>(context);
    job->bitmap = bitmap_new(width, height);
    if (job->bitmap) return job->bitmap->pixels;
    job->refused_width = width;
    job->refused_height = height;
    return nullptr;
}

static void log_failure(const char* name, const char* message, int line_open) {
    if (g_error_logging <= 0 || line_open == JPEG_LOG_NONE) return;
    if (line_open) log_write("- jpeg error: %s\n", message);
    else log_write("[%s] jpeg error in '%s': %s\n", log_now(), name, message);
}

Bitmap* jpeg_read(VFile* file, const char* name, int line_open) {
    JpegJob job{file, nullptr, 0, 0};
    JpegInput input{read_file, &job};
    char message[JPEG_REASON_SIZE] = "";
    if (jpeg_decode(&input, make_bitmap, &job, message)) return job.bitmap;
    if (job.refused_width)
        std::snprintf(message, sizeof message, "cannot hold a picture of %dx%d pixels", job.refused_width,
                      job.refused_height);
    bitmap_free(job.bitmap);
    log_failure(name, message, line_open);
    picture_refuse("a JPEG the decoder rejects: %s", message);
    return nullptr;
}
