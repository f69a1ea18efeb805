// The picture command: any picture the viewer reads, turned upright as its EXIF
// orientation says, scaled down to a width that fits a column, and written as a
// baseline JPEG or a 24-bit BMP (by the output's name).
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <stb_image_resize.h>

#include "app/tool/tool.h"
#include "base/memory.h"
#include "layout/column_fit.h"
#include "pictures/pictures.h"
#include "platform/file_write.h"

namespace {

enum PictureOutput { OUTPUT_NONE, OUTPUT_JPEG, OUTPUT_BMP };

struct PictureOptions {
    const char* input = nullptr;
    const char* output = nullptr;
    int width = 0;        // --width, or the fit's width; 0 keeps the picture's
    int fit = 0;          // 1 or 2 columns for --fit
    int quality = -1;     // --quality, for JPEG
};

const char* const USAGE =
    "usage: quorle-tool picture IN -o OUT [--width N | --fit one|two] [--quality Q]\n"
    "  Converts a BMP, JPEG or PNG picture into a JPEG (OUT ends in .jpg or .jpeg) or a\n"
    "  24-bit BMP (OUT ends in .bmp), turned upright as a photo's EXIF orientation says.\n"
    "  --width N       scale down to at most N pixels wide (never up)\n"
    "  --fit one|two   scale down to fit one column, or one of two columns, of both\n"
    "                  sample skins (%d or %d pixels wide)\n"
    "  --quality Q     JPEG quality from 1 to 100 (90 when not given)\n";

int usage(FILE* out, int status) {
    std::fprintf(out, USAGE, layout_sample_fit(1), layout_sample_fit(2));
    return status;
}

// Says why on standard error; 0.
__attribute__((format(printf, 1, 2))) int refuse(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::fprintf(stderr, "quorle-tool: ");
    std::vfprintf(stderr, format, arguments);
    std::fprintf(stderr, "\n");
    va_end(arguments);
    return 0;
}

// A whole decimal number from min to max.
int number(const char* option, const char* text, int min, int max, int* out) {
    char* end = nullptr;
    long value = text ? std::strtol(text, &end, 10) : 0;
    if (text && *text && !*end && value >= min && value <= max) {
        *out = (int)value;
        return 1;
    }
    std::fprintf(stderr, "quorle-tool: %s takes a number from %d to %d\n", option, min, max);
    return 0;
}

// The output's format by the end of its name, in any case.
PictureOutput output_format(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot || std::strchr(dot, '/')) return OUTPUT_NONE;
    if (!strcasecmp(dot, ".jpg") || !strcasecmp(dot, ".jpeg")) return OUTPUT_JPEG;
    if (!strcasecmp(dot, ".bmp")) return OUTPUT_BMP;
    return OUTPUT_NONE;
}

int read_options(int argc, char** argv, PictureOptions* o) {
    for (int i = 0; i < argc; i++) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int ok = 1;
        if (!std::strcmp(arg, "-o")) {
            if (!value) return refuse("-o needs the output file's name");
            o->output = value;
        } else if (!std::strcmp(arg, "--width")) {
            ok = number(arg, value, 1, 4096, &o->width);
        } else if (!std::strcmp(arg, "--fit")) {
            if (value && !std::strcmp(value, "one")) o->fit = 1;
            else if (value && !std::strcmp(value, "two")) o->fit = 2;
            else return refuse("--fit takes one or two");
        } else if (!std::strcmp(arg, "--quality")) {
            ok = number(arg, value, 1, 100, &o->quality);
        } else if (arg[0] == '-' && arg[1]) {
            return refuse("picture has no option '%s'", tool_printable(arg).c_str());
        } else if (o->input) {
            return refuse("picture takes one input picture; '%s' is another", tool_printable(arg).c_str());
        } else {
            o->input = arg;
            continue;
        }
        if (!ok) return 0;
        i++;
    }
    if (!o->input) return refuse("picture needs the input picture's name");
    if (!o->output) return refuse("picture needs -o OUT, the output file's name");
    if (o->width && o->fit) return refuse("give --width or --fit, not both");
    if (output_format(o->output) == OUTPUT_NONE)
        return refuse("'%s': name the output .jpg, .jpeg (a JPEG) or .bmp (a 24-bit BMP)",
                      tool_printable(o->output).c_str());
    if (o->quality >= 0 && output_format(o->output) != OUTPUT_JPEG)
        return refuse("--quality is for JPEG output; '%s' is a BMP", tool_printable(o->output).c_str());
    if (o->fit) o->width = layout_sample_fit(o->fit);
    if (o->quality < 0) o->quality = 90;
    return 1;
}

// Red, green, blue rows, top row first, packed.
struct RgbPicture {
    int width, height;
    unsigned char* rgb;
};

// The source pixel (x, y) that lands at (tx, ty) when a picture of w x h stored
// pixels is shown as EXIF orientation `o` asks: 2 mirrored, 3 turned half round, 4
// flipped, 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 turned a
// quarter counter-clockwise.
void source_of(int o, int w, int h, int tx, int ty, int* x, int* y) {
    switch (o) {
        case 2: *x = w - 1 - tx, *y = ty; break;
        case 3: *x = w - 1 - tx, *y = h - 1 - ty; break;
        case 4: *x = tx, *y = h - 1 - ty; break;
        case 5: *x = ty, *y = tx; break;
        case 6: *x = ty, *y = h - 1 - tx; break;
        case 7: *x = w - 1 - ty, *y = h - 1 - tx; break;
        case 8: *x = w - 1 - ty, *y = tx; break;
        default: *x = tx, *y = ty; break;
    }
}

// The decoded picture upright, as red, green, blue bytes. 1, or 0 when memory is short.
int upright(const Bitmap* b, int orientation, RgbPicture* out) {
    int turned = orientation >= 5 && orientation <= 8;
    out->width = turned ? b->height : b->width;
    out->height = turned ? b->width : b->height;
    out->rgb = static_cast<unsigned char*>(mem_alloc((size_t)out->width * (size_t)out->height * 3));
    if (!out->rgb) return 0;
    unsigned char* p = out->rgb;
    for (int ty = 0; ty < out->height; ty++) {
        for (int tx = 0; tx < out->width; tx++) {
            int x = 0, y = 0;
            source_of(orientation, b->width, b->height, tx, ty, &x, &y);
            uint32_t v = b->pixels[(size_t)y * (size_t)b->width + (size_t)x];
            *p++ = (unsigned char)(v >> 16), *p++ = (unsigned char)(v >> 8), *p++ = (unsigned char)v;
        }
    }
    return 1;
}

// Scales the picture down to `width` pixels (the height in proportion, at least one
// row) with stb_image_resize's filter in sRGB; a picture no wider stays as it is.
// 1, or 0 when memory is short or the resampler fails.
int scale_down(RgbPicture* picture, int width) {
    if (width <= 0 || width >= picture->width) return 1;
    int height = (int)(((int64_t)picture->height * width + picture->width / 2) / picture->width);
    if (height < 1) height = 1;
    auto* scaled = static_cast<unsigned char*>(mem_alloc((size_t)width * (size_t)height * 3));
    if (!scaled) return 0;
    if (!stbir_resize_uint8_srgb(picture->rgb, picture->width, picture->height, 0, scaled, width, height, 0, 3,
                                 STBIR_ALPHA_CHANNEL_NONE, 0)) {
        mem_free(scaled);
        return 0;
    }
    mem_free(picture->rgb);
    picture->rgb = scaled;
    picture->width = width;
    picture->height = height;
    return 1;
}

void put_u16(unsigned char* p, uint32_t v) { p[0] = (unsigned char)v, p[1] = (unsigned char)(v >> 8); }
void put_u32(unsigned char* p, uint32_t v) { put_u16(p, v), put_u16(p + 2, v >> 16); }

// An uncompressed 24-bit BMP with the 40-byte header, bottom row first.
int write_bmp(FILE* file, const RgbPicture& picture) {
    uint32_t row_bytes = ((uint32_t)picture.width * 3 + 3) & ~3u;
    unsigned char header[54] = {'B', 'M'};
    put_u32(header + 2, 54 + row_bytes * (uint32_t)picture.height);
    put_u32(header + 10, 54);
    put_u32(header + 14, 40);
    put_u32(header + 18, (uint32_t)picture.width);
    put_u32(header + 22, (uint32_t)picture.height);
    put_u16(header + 26, 1);
    put_u16(header + 28, 24);
    put_u32(header + 34, row_bytes * (uint32_t)picture.height);
    put_u32(header + 38, 2835);
    put_u32(header + 42, 2835);
    if (std::fwrite(header, 1, sizeof header, file) != sizeof header) return 0;
    auto* row = static_cast<unsigned char*>(mem_alloc(row_bytes));
    if (!row) return 0;
    std::memset(row, 0, row_bytes);
    int ok = 1;
    for (int y = picture.height - 1; ok && y >= 0; y--) {
        const unsigned char* in = picture.rgb + (size_t)y * (size_t)picture.width * 3;
        for (int x = 0; x < picture.width; x++) {
            row[x * 3] = in[x * 3 + 2], row[x * 3 + 1] = in[x * 3 + 1], row[x * 3 + 2] = in[x * 3];
        }
        ok = std::fwrite(row, 1, row_bytes, file) == row_bytes;
    }
    mem_free(row);
    return ok;
}

// libjpeg reports an error by calling error_exit, which must not return: it jumps
// back to the encoder with the message kept.
struct JpegTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpeg_trap_exit(j_common_ptr cinfo) {
    JpegTrap* trap = reinterpret_cast<JpegTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// A baseline JPEG (sequential, Huffman tables, 4:2:0) at `quality`, written to the
// stream as it is encoded. 1, or 0 with the library's message in `why`.
int write_jpeg(FILE* file, const RgbPicture& picture, int quality, std::string* why) {
    jpeg_compress_struct cinfo;
    JpegTrap trap;
    trap.message[0] = 0;
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jpeg_trap_exit;
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&cinfo);
        *why = trap.message;
        return 0;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = (JDIMENSION)picture.width;
    cinfo.image_height = (JDIMENSION)picture.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = picture.rgb + (size_t)cinfo.next_scanline * (size_t)picture.width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return 1;
}

// The input as the loader reads a loose file: from its own folder, by its last name.
// 1 with the decoded picture and its orientation; 0 after saying why.
int read_input(const char* input, Bitmap** bitmap, int* orientation) {
    struct stat info;
    if (stat(input, &info) != 0)
        return refuse("cannot read '%s': no such file", tool_printable(input).c_str());
    if (!S_ISREG(info.st_mode))
        return refuse("cannot read '%s': not a regular file", tool_printable(input).c_str());
    std::string path = input;
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (chdir(folder.c_str()) != 0)
        return refuse("cannot enter the folder of '%s'", tool_printable(input).c_str());
    *bitmap = load_bitmap_quiet(name.c_str());
    if (!*bitmap) {
        std::fprintf(stderr, "quorle-tool: cannot read '%s': %s\n", tool_printable(input).c_str(),
                     picture_failure()[0] ? picture_failure() : "memory is short");
        return 0;
    }
    *orientation = picture_orientation(name.c_str());
    return 1;
}

}  // namespace

int tool_picture(int argc, char** argv) {
    if (argc == 1 && (!std::strcmp(argv[0], "--help") || !std::strcmp(argv[0], "-h"))) return usage(stdout, 0);
    PictureOptions options;
    if (!read_options(argc, argv, &options)) return usage(stderr, 2);
    // The output's folder is taken first, while the working directory is the caller's;
    // a symbolic link at the output's name is refused here, before anything is read.
    FileReplace out;
    if (!file_replace_begin(&out, options.output, 0666)) {
        std::fprintf(stderr, "quorle-tool: cannot write '%s': %s\n", tool_printable(options.output).c_str(),
                     file_write_reason(out.error));
        return 1;
    }
    Bitmap* bitmap = nullptr;
    int orientation = 0;
    RgbPicture picture = {0, 0, nullptr};
    std::string why;
    int ok = read_input(options.input, &bitmap, &orientation);
    if (ok && !(upright(bitmap, orientation, &picture) && scale_down(&picture, options.width))) {
        std::fprintf(stderr, "quorle-tool: memory is short for '%s'\n", tool_printable(options.input).c_str());
        ok = 0;
    }
    bitmap_free(bitmap);
    if (ok) {
        errno = 0;
        ok = output_format(options.output) == OUTPUT_JPEG ? write_jpeg(out.stream, picture, options.quality, &why)
                                                          : write_bmp(out.stream, picture);
        if (!ok)
            std::fprintf(stderr, "quorle-tool: cannot write '%s': %s\n", tool_printable(options.output).c_str(),
                         !why.empty() ? why.c_str() : file_write_reason(errno ? errno : EIO));
    }
    mem_free(picture.rgb);
    if (!ok) {
        file_replace_abort(&out);
        return 1;
    }
    if (!file_replace_commit(&out)) {
        std::fprintf(stderr, "quorle-tool: cannot %s '%s': %s\n", file_write_step_verb(out.failed),
                     tool_printable(options.output).c_str(), file_write_reason(out.error));
        return 1;
    }
    std::printf("%s: %d x %d\n", tool_printable(options.output).c_str(), picture.width, picture.height);
    return 0;
}
