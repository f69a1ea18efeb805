// The fuzz targets' shared helpers: the working directory, input parts, pictures,
// fonts, archives and the headless displays.
#include "fuzz_support.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "display/display.h"
#include "shell/fatal_steps.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk_write.h"

namespace {

// Absolute path of the current work directory; it is empty before the first fuzz_work_dir call and
// after fuzz_remove_work_dir.
std::string s_work_dir;

// The fatal path shuts down what the viewer's start-up would have it shut down.
const int s_fatal_steps = (app_register_fatal_steps(), 0);

// nftw callback: std::remove deletes files and empty directories, and a nonzero result stops the
// walk.
int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

int writable_dir(const char* path) { return path && path[0] == '/' && access(path, W_OK | X_OK) == 0; }

}  // namespace

void fuzz_remove_work_dir() {
    if (s_work_dir.empty()) return;
    // FTW_DEPTH visits a directory's contents before the directory itself, so it is already empty
    // when removed; FTW_PHYS removes symbolic links rather than following them.
    nftw(s_work_dir.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    s_work_dir.clear();
}

const std::string& fuzz_work_dir() {
    if (!s_work_dir.empty()) return s_work_dir;
    const char* base = std::getenv("TMPDIR");
    // TMPDIR is used when it is an absolute, writable and enterable path, then /dev/shm, then
    // /tmp. mkdtemp replaces the XXXXXX in place, and failing to make the directory aborts the
    // run.
    if (!writable_dir(base)) base = writable_dir("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/quorle-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    s_work_dir = pattern;
    // The static initialiser registers the removal only once, even when a later call makes a fresh
    // directory after an earlier one was removed.
    static int removed_at_exit = std::atexit(fuzz_remove_work_dir);
    (void)removed_at_exit;
    return s_work_dir;
}

std::string fuzz_path(const char* name) { return fuzz_work_dir() + "/" + name; }

FuzzInWorkDir::FuzzInWorkDir() {
    // The previous directory is held as a descriptor so the destructor can return to it; if it
    // cannot be opened, saved is negative and the destructor stays in the work directory.
    saved = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (chdir(fuzz_work_dir().c_str()) != 0) std::abort();
}

FuzzInWorkDir::~FuzzInWorkDir() {
    if (saved >= 0) {
        if (fchdir(saved) != 0) std::abort();
        close(saved);
    }
}

std::vector<std::string> fuzz_split(const uint8_t* data, size_t size, size_t max_parts) {
    std::vector<std::string> parts;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // Gives at most max_parts parts, and the last one takes the rest with any separators left in
    // it. For example, max_parts 3 over four pieces gives the first two, then the last two still
    // joined. A part is always pushed, so back() is valid even for empty input.
    while (parts.size() + 1 < max_parts) {
        size_t at = text.find(FUZZ_SEPARATOR, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

uint32_t fuzz_hash(const uint8_t* data, size_t size) {
    // 32-bit FNV-1a: start from the offset basis, then xor in each byte and multiply by the prime;
    // empty input hashes to the basis.
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; i++) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

std::string fuzz_bmp(int width, int height, uint32_t (*pixel)(int x, int y)) {
    int row = (width * 3 + 3) & ~3;
    std::string s(54 + (size_t)row * height, '\0');
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) s[at + i] = (char)(v >> (8 * i));
    };
    s[0] = 'B';
    s[1] = 'M';
    put(2, (uint32_t)s.size());
    put(10, 54);
    put(14, 40);
    put(18, (uint32_t)width);
    put(22, (uint32_t)height);
    s[26] = 1;
    s[28] = 24;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, height - 1 - y);
            for (int c = 0; c < 3; c++) s[54 + (size_t)y * row + x * 3 + c] = (char)(v >> (8 * c));
        }
    return s;
}

std::string fuzz_font(int glyph_width, int height, uint32_t colour) {
    // Must equal fuzz_bmp's padded row width; for a glyph width of 3 that is 954 bytes rounded up
    // to 956.
    int row = (106 * glyph_width * 3 + 3) & ~3;
    std::string s = fuzz_bmp(106 * glyph_width, height, [](int, int) { return 0u; });
    for (int y = 0; y < height; y++)
        for (int x = 0; x < 106 * glyph_width; x++) {
            // Writes straight into file rows, so y counts from the bottom. The last column of each
            // glyph and the pixels where x + y is 4 mod 5 stay black.
            if (x % glyph_width == glyph_width - 1 || (x + y) % 5 == 4) continue;
            for (int c = 0; c < 3; c++) s[54 + (size_t)y * row + x * 3 + c] = (char)(colour >> (8 * c));
        }
    return s;
}

std::string fuzz_jpeg(int width, int height, int components) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = components;
    // in_color_space must be set before jpeg_set_defaults, which reads it; one component gives
    // greyscale, and any other count is declared RGB.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 75, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)width * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (size_t i = 0; i < row.size(); i++) row[i] = (unsigned char)(i * 7 + cinfo.next_scanline * 13);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // jpeg_mem_dest allocates the output with malloc, so it is copied into the string and then
    // freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

static uint32_t stripes(int x, int y) {
    return x % 4 == 3 ? 0u : (uint32_t)((x * 40 + 3) << 16 | (y * 20) << 8 | 0x80);
}

std::vector<FuzzFile> fuzz_article_pictures() {
    return {
        {"font2.bmp", fuzz_font(3, 6, 0xFFD870)},
        {"font3.bmp", fuzz_font(2, 4, 0x8F8F8F)},
        {"font4.bmp", fuzz_font(2, 3, 0xC8D8FF)},
        {"big.bmp", fuzz_font(7, 6, 0xFFFF00)},
        {"dosfont.bmp", fuzz_bmp(4, 256 * 2, [](int x, int y) { return (x + y) % 3 ? 0xFFFFFFu : 0u; })},
        {"a.bmp", fuzz_bmp(60, 40, stripes)},
        {"b1.bmp", fuzz_bmp(20, 20, stripes)},
        {"b2.bmp", fuzz_bmp(20, 20, [](int x, int) { return x % 4 == 3 ? 0u : 0x00FF00u; })},
        {"tall.bmp", fuzz_bmp(12, 300, stripes)},
        {"wide.bmp", fuzz_bmp(250, 8, stripes)},
        {"logo.bmp", fuzz_bmp(30, 12, stripes)},
        {"archive.bmp", fuzz_bmp(16, 16, stripes)},
        {"infobox.bmp", fuzz_bmp(40, 20, stripes)},
        {"lake.jpg", fuzz_jpeg(24, 16, 3)},
    };
}

int fuzz_write_archive(const char* path, const std::vector<FuzzFile>& files) {
    std::vector<VDiskSource> sources;
    for (const FuzzFile& f : files) {
        auto* bytes = reinterpret_cast<const unsigned char*>(f.data.data());
        sources.push_back({f.name.c_str(), bytes, (uint32_t)f.data.size()});
    }
    char error[256];
    return vdisk_write(path, sources.data(), (int)sources.size(), error, sizeof error);
}

int fuzz_write_file(const char* path, const void* data, size_t size) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return 0;
    // An empty write skips fwrite; the result is 1 only if both the write and the close succeed.
    int ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return (std::fclose(file) == 0) && ok;
}

Display* fuzz_display(int bits_per_pixel) {
    // Depths other than 8 and 16 become 32. The viewport rectangle's right and bottom are x +
    // width and y + height: 100 + 200 = 300 and 80 + 120 = 200.
    int bits = bits_per_pixel == 8 || bits_per_pixel == 16 ? bits_per_pixel : 32;
    Display* d = display_create(DISPLAY_HEADLESS, 640, 480, bits, 1);
    if (!d) std::abort();
    d->viewport_x = 100;
    d->viewport_y = 80;
    d->viewport_width = 200;
    d->viewport_height = 120;
    d->viewport_rect = {100, 80, 300, 200};
    d->title_x = 100;
    d->title_y = 40;
    d->title_right = 300;
    d->title_bottom = 60;
    std::snprintf(d->title_font, sizeof d->title_font, "font1.bmp");
    return d;
}

void fuzz_delete_sprites_after(Display* display, int keep_id) {
    Sprite* sprite = display->first_sprite;
    while (sprite) {
        // The next link is read before sprite_delete can unlink or free the current sprite; only
        // sprites with ids above keep_id are deleted.
        Sprite* next = sprite->next;
        if (sprite->id > keep_id) sprite_delete(display, sprite);
        sprite = next;
    }
}
