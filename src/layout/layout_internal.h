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

// No growing table has more entries than this, so every index and count fits an int.
enum : uint32_t {
    LAYOUT_TABLE_LIMIT = 1u << 30,
};
// No line ends below this y, so positions in the column, sums of them with a line's
// height and the scroll position stay inside 32 bits; a longer column stops the
// layout as a table that cannot grow does.
enum : int32_t {
    LAYOUT_PEN_LIMIT = 1 << 30,
};

// Makes the line, link and page tables at their starting sizes and sets the gap to 2
// the first time a document meets the layout. 1; 0 when memory runs out.
int layout_tables_ready(Document* doc);
// Room for one more line, link area or owned sprite, the table doubled when it is
// full. 1; 0 when memory runs out or the table is at LAYOUT_TABLE_LIMIT (it is then
// unchanged).
int layout_room_for_line(Document* doc);
int layout_room_for_link(Document* doc);
int layout_room_for_owned(Document* doc);
// Room for entry `entry` of the three page tables, which grow together. 1, or 0
// with the tables unchanged.
int layout_room_for_page(Document* doc, uint32_t entry);
// Frees the line, link and page tables; the counts become 0.
void layout_free_tables(Document* doc);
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
