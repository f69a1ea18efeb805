// Type set with FreeType for the asset generators: one face at one pixel size,
// glyph coverage bitmaps, and drawing UTF-8 strings onto a picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/image.h"

struct FaceData;

struct Face {
    FaceData* data = nullptr;
    int ascender = 0;   // pixels above the baseline, from the face's metrics
    int descender = 0;  // pixels below the baseline (positive)
};

// One rendered glyph: coverage 0..255, `left` and `top` place it relative to the
// pen on the baseline, `advance` is the pen step in whole pixels.
struct GlyphBitmap {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;
};

// The directory of the DejaVu fonts (set by the build).
std::string font_path(const char* file);

// Opens a font file at a pixel size. 1 on success, 0 after printing why.
int face_open(Face* face, const std::string& path, int pixel_size);
void face_close(Face* face);
// Renders the glyph of a Unicode code point. 0 when the face lacks it.
int face_glyph(Face* face, uint32_t code_point, GlyphBitmap* out);

// Decodes UTF-8 into code points (invalid bytes are skipped).
std::vector<uint32_t> utf8_decode(const std::string& text);
// Width of a UTF-8 string in pixels at the face's size.
int text_measure(Face* face, const std::string& text);
// Draws a UTF-8 string with its baseline at y, starting at x; returns the end x.
int text_draw_utf8(Image* img, Face* face, const std::string& text, int x, int y, uint32_t colour);
// Draws a string centred on cx.
void text_draw_centred(Image* img, Face* face, const std::string& text, int cx, int y, uint32_t colour);
