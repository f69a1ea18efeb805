// What the layout's files share and nobody else needs: the current font, the
// display fonts and pictures are made on, the failure step and small helpers.
#pragma once
#include <cstdint>
#include <cstdio>

#include "markup/document.h"

struct Display;
struct Sprite;

// The font in force while formatting and laying out. Process-wide: the formatter
// sets it to none at its start and the walk to white "font1.bmp" at its start.
extern Sprite* g_layout_font;

// Column edges, PAGE offsets and picture gaps taken from markup are kept within
// these bounds: no screen comes near them, and every sum and product of them stays
// far inside 32 bits.
enum {
    LAYOUT_COLUMN_LIMIT = 4096,
    LAYOUT_Y_LIMIT = 1 << 24,
    LAYOUT_GAP_LIMIT = 4096,
};

// The display fonts and pictures are made on (g_app.display), or none.
Display* layout_display();
// Makes the line and page tables and sets the gap to 2 the first time a document
// meets the layout. 1; 0 when memory runs out.
int layout_tables_ready(Document* doc);
// What every failed layout does: generated runs removed, paged and paged_allowed
// cleared.
void layout_fail(Document* doc);
// The trace stream of the walk, or none.
FILE* layout_trace();
// The advance of a blank in `font`; 0 for none.
int layout_space_width(const Sprite* font);
// A decimal attribute value (sign allowed, none or no digits give 0) kept within
// -limit..limit.
int32_t layout_decimal(const char* text, int32_t limit);
// x / 2 rounded toward minus infinity.
inline int32_t layout_half_down(int32_t x) { return x >= 0 ? x / 2 : -((-x + 1) / 2); }
inline int layout_is_text(const Element* e) { return e->kind == ELEMENT_TEXT; }
