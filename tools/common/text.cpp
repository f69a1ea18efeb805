// FreeType behind the generators' type setting.
#include "common/text.h"

#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

// Each Face gets its own FreeType library together with its face, and face_close releases both.
struct FaceData {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

std::string font_path(const char* file) {
    return std::string(QUORLE_FONT_DIR) + "/" + file;
}

int face_open(Face* face, const std::string& path, int pixel_size) {
    face->data = new FaceData;
    // On any failed step, face_close frees whatever had been created, because it checks each
    // pointer before releasing it.
    if (FT_Init_FreeType(&face->data->library) != 0 ||
        FT_New_Face(face->data->library, path.c_str(), 0, &face->data->face) != 0 ||
        FT_Set_Pixel_Sizes(face->data->face, 0, pixel_size) != 0) {
        std::fprintf(stderr, "cannot open the font %s at %d px\n", path.c_str(), pixel_size);
        face_close(face);
        return 0;
    }
    // The metrics are 26.6 fixed point. Adding 63 and shifting by 6 rounds up to whole pixels. The
    // descender is negative in FreeType, so it is negated into a positive depth.
    face->ascender = (int)((face->data->face->size->metrics.ascender + 63) >> 6);
    face->descender = (int)((-face->data->face->size->metrics.descender + 63) >> 6);
    return 1;
}

void face_close(Face* face) {
    if (!face->data) return;
    if (face->data->face) FT_Done_Face(face->data->face);
    if (face->data->library) FT_Done_FreeType(face->data->library);
    delete face->data;
    face->data = nullptr;
}

int face_glyph(Face* face, uint32_t code_point, GlyphBitmap* out) {
    FT_Face f = face->data->face;
    FT_UInt index = FT_Get_Char_Index(f, code_point);
    // Index 0 means the font has no glyph for the code point, and the function returns 0 so that
    // callers skip it.
    if (index == 0 || FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return 0;
    FT_GlyphSlot slot = f->glyph;
    out->width = (int)slot->bitmap.width;
    out->rows = (int)slot->bitmap.rows;
    out->left = slot->bitmap_left;
    out->top = slot->bitmap_top;
    // The 26.6 advance is rounded to the nearest pixel.
    out->advance = (int)((slot->advance.x + 32) >> 6);
    out->coverage.assign((size_t)out->width * out->rows, 0);
    for (int y = 0; y < out->rows; y++)
        for (int x = 0; x < out->width; x++)
            out->coverage[(size_t)y * out->width + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    return 1;
}

std::vector<uint32_t> utf8_decode(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = text[i];
        // The lead byte gives the count of continuation bytes that follow. A stray continuation
        // byte or invalid lead gives -1 and is skipped, as is a sequence cut off at the end of the
        // text.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            i++;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F and 0x07 for 1, 2 and 3 extra
        // bytes. For example, C3 A9 decodes to 0x03 << 6 | 0x29, which is 0xE9.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; k++) cp = cp << 6 | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

int text_measure(Face* face, const std::string& text) {
    int width = 0;
    GlyphBitmap g;
    for (uint32_t cp : utf8_decode(text))
        if (face_glyph(face, cp, &g)) width += g.advance;
    return width;
}

int text_draw_utf8(Image* img, Face* face, const std::string& text, int x, int y, uint32_t colour) {
    GlyphBitmap g;
    for (uint32_t cp : utf8_decode(text)) {
        if (!face_glyph(face, cp, &g)) continue;
        for (int j = 0; j < g.rows; j++)
            for (int i = 0; i < g.width; i++)
                image_blend(img, x + g.left + i, y - g.top + j, colour, g.coverage[(size_t)j * g.width + i] / 255.0);
        x += g.advance;
    }
    // The returned value is the pen position after the last glyph, so a caller can keep drawing
    // from there.
    return x;
}

void text_draw_centred(Image* img, Face* face, const std::string& text, int cx, int y, uint32_t colour) {
    // The text is centred on its summed advances, with the half width rounded toward zero.
    text_draw_utf8(img, face, text, cx - text_measure(face, text) / 2, y, colour);
}
