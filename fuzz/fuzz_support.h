// What the fuzz targets share: a private working directory entered for each input and
// left again, inputs cut into parts, and small pictures, fonts and archives made in memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Display;

// Each target is a function `int fuzz_NAME(const uint8_t* data, size_t size)`. FUZZ_MAIN
// makes it libFuzzer's entry point; the replay tests build the same sources with
// QUORLE_FUZZ_REPLAY and call the functions by name.
#ifdef QUORLE_FUZZ_REPLAY
#define FUZZ_MAIN(function)
#else
#define FUZZ_MAIN(function)                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {      \
        return function(data, size);                                               \
    }
#endif

// The parts of an input are cut at this pair of bytes (the dictionaries hold it).
#define FUZZ_SEPARATOR "\x01\x02"

// The process's private working directory (made on first use under $TMPDIR, else
// /dev/shm, else /tmp, and removed at exit), as an absolute path.
const std::string& fuzz_work_dir();
// The absolute path of `name` inside the working directory.
std::string fuzz_path(const char* name);
// Removes the working directory now, for a process that ends with _exit (atexit
// handlers do not run then); a later input makes a new one.
void fuzz_remove_work_dir();

// Enters the private working directory for one input and returns to the directory
// the process was in when it goes, so libFuzzer's relative paths keep working.
struct FuzzInWorkDir {
    int saved;  // descriptor of the directory to return to, -1 when none
    FuzzInWorkDir();
    ~FuzzInWorkDir();
};

// Cuts `size` bytes at every FUZZ_SEPARATOR into at most `max_parts` parts (the last
// part keeps the rest, separators included).
std::vector<std::string> fuzz_split(const uint8_t* data, size_t size, size_t max_parts);
// A 32-bit FNV-1a hash of the input: a seed for the choices a target makes.
uint32_t fuzz_hash(const uint8_t* data, size_t size);

// A 24-bit bottom-up BMP of width x height whose pixel (x, y), top row first, is pixel(x, y).
std::string fuzz_bmp(int width, int height, uint32_t (*pixel)(int x, int y));
// A bitmap font picture: 106 glyphs `glyph_width` pixels wide (the last column of each
// black, the separator), `height` rows, in `colour`.
std::string fuzz_font(int glyph_width, int height, uint32_t colour);
// A baseline JPEG of width x height in colour (components 3) or grey (1), or "" when
// the encoder fails.
std::string fuzz_jpeg(int width, int height, int components);

struct FuzzFile {
    std::string name;
    std::string data;
};
// The pictures and fonts the article corpus names, each small so an input stays quick
// (every font and colour an article names is decoded again for each document laid
// out): font2.bmp to font4.bmp, big.bmp (wider than the display), dosfont.bmp,
// a.bmp, b1.bmp, b2.bmp, tall.bmp, wide.bmp, logo.bmp, archive.bmp, infobox.bmp and
// lake.jpg. Every picture has a black column every fourth pixel, so any of them
// also reads as a font.
std::vector<FuzzFile> fuzz_article_pictures();
// Writes an archive of the files at `path`. Returns 1 or 0.
int fuzz_write_archive(const char* path, const std::vector<FuzzFile>& files);
// Writes bytes to a file. Returns 1 or 0.
int fuzz_write_file(const char* path, const void* data, size_t size);

// A new headless 640 x 480 display of 8, 16 or 32 bits per pixel with a small viewport
// (200 x 120 at 100, 80), title places and font1.bmp as its title font. Each target
// makes its own and keeps them for the run.
Display* fuzz_display(int bits_per_pixel);
// Deletes every sprite of the display made after `keep` (none: every sprite), so each
// input starts from the same list.
void fuzz_delete_sprites_after(Display* display, int keep_id);
