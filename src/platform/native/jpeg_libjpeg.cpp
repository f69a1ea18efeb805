// The JPEG decoder of the desktop and quorle-tool: libjpeg-turbo reading through the
// caller's reader, output in blue, green, red, pad order, and an error manager that
// hands failures back to us.
#include <csetjmp>
#include <cstdio>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/jpeg_decode.h"

enum { JPEG_INPUT_BUFFER = 4096 };

static_assert(JPEG_REASON_SIZE >= JMSG_LENGTH_MAX, "the reason holds the library's messages");

// The data source: the library's file source with the reads done by the caller's reader.
struct ArchiveSource {
    jpeg_source_mgr pub;
    const JpegInput* input;
    JOCTET* buffer;
    boolean start_of_file;
    boolean ended;   // the file gave nothing once: later fills do not ask it again
};

// Failures come back here by longjmp instead of ending the process.
struct ErrorTrap {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

static void init_source(j_decompress_ptr cinfo) {
    reinterpret_cast<ArchiveSource*>(cinfo->src)->start_of_file = TRUE;
}

static boolean fill_input_buffer(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<ArchiveSource*>(cinfo->src);
    long count = source->ended ? 0 : source->input->read(source->input->context, source->buffer, JPEG_INPUT_BUFFER);
    if (count <= 0) {
        source->ended = TRUE;
        if (source->start_of_file) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // A file that ends early is closed with an end-of-image marker.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = (JOCTET)0xFF;
        source->buffer[1] = (JOCTET)JPEG_EOI;
        count = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = (size_t)count;
    source->start_of_file = FALSE;
    return TRUE;
}

static void skip_input_data(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr* source = cinfo->src;
    if (count <= 0) return;
    while (count > (long)source->bytes_in_buffer) {
        count -= (long)source->bytes_in_buffer;
        fill_input_buffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

static void term_source(j_decompress_ptr) {}

static void install_source(j_decompress_ptr cinfo, const JpegInput* input) {
    auto* source = static_cast<ArchiveSource*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(ArchiveSource)));
    source->buffer = static_cast<JOCTET*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, JPEG_INPUT_BUFFER));
    source->input = input;
    source->ended = FALSE;
    source->pub.init_source = init_source;
    source->pub.fill_input_buffer = fill_input_buffer;
    source->pub.skip_input_data = skip_input_data;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = term_source;
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
    cinfo->src = &source->pub;
}

static void trap_error(j_common_ptr cinfo) {
    longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

// Warnings (damaged data the decoder works around) are not shown anywhere.
static void drop_message(j_common_ptr) {}

// Clears the byte the decoder fills beside blue, green and red, two pixels at a time,
// so a JPEG's pixels hold 0x00RRGGBB as a BMP's do.
static void clear_padding(uint32_t* pixels, size_t count) {
    size_t pairs = count / 2;
    for (size_t i = 0; i < pairs; i++) {
        uint64_t two;
        std::memcpy(&two, pixels + 2 * i, 8);
        two &= 0x00FFFFFF00FFFFFFull;
        std::memcpy(pixels + 2 * i, &two, 8);
    }
    if (count & 1) pixels[count - 1] &= 0x00FFFFFFu;
}

// Decodes every scanline straight into the caller's rows, four bytes a pixel. Returns
// 1, or 0 with `message` filled when the decoder gave up (empty when the caller
// refused the pixels).
int jpeg_decode(const JpegInput* input, JpegPixels pixels_for, void* pixels_context, char* message) {
    message[0] = 0;
    jpeg_decompress_struct cinfo;
    ErrorTrap trap;
    cinfo.err = jpeg_std_error(&trap.pub);
    trap.pub.error_exit = trap_error;
    trap.pub.output_message = drop_message;
    if (setjmp(trap.jump)) {
        (*cinfo.err->format_message)(reinterpret_cast<j_common_ptr>(&cinfo), message);
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_create_decompress(&cinfo);
    install_source(&cinfo, input);
    jpeg_read_header(&cinfo, TRUE);
    // Colour and greyscale pictures alike come out as blue, green, red and a pad byte.
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&cinfo);
    uint32_t* pixels = pixels_for(pixels_context, (int)cinfo.output_width, (int)cinfo.output_height);
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return 0;
    }
    jpeg_start_decompress(&cinfo);
    size_t width = cinfo.output_width;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + cinfo.output_scanline * width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    clear_padding(pixels, width * cinfo.output_height);
    return 1;
}
