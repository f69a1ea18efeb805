// The document's geometry and the cutting of its line table into pages.
#include <cstdint>

#include "layout/layout.h"
#include "layout/layout_internal.h"

int doc_set_geometry(Document* doc, int origin_x, int origin_y, int view_x, int view_y, int view_width,
                     int view_height) {
    if (!doc) return 0;
    doc->origin_x = origin_x;
    doc->origin_y = origin_y;
    doc->view_x = view_x;
    doc->view_y = view_y;
    doc->view_width = view_width;
    doc->view_height = view_height;
    return layout_tables_ready(doc);
}

// A line above the top (its elements not placed) counts from 0, as the y of a
// freshly parsed element.
static int32_t line_top(const Element* first) { return first->y == LAYOUT_UNPLACED_Y ? 0 : first->y; }
static int32_t line_bottom(const Element* first) { return line_top(first) + first->line_height; }

// Floating pictures stand in no line, so a float met just before a page's first line
// would lie outside every page's walk and never be drawn. A page therefore starts at
// the earliest float among the tags right before its first line (the walk back stops
// at text, an in-line picture, and the previous page's start).
static Element* page_start(Document* doc, uint32_t p, Element* first_of_line) {
    Element* limit = p > 0 ? doc->page_first[p - 1] : nullptr;
    Element* start = first_of_line;
    for (Element* e = first_of_line->prev; e && e != limit && e->kind == ELEMENT_TAG; e = e->prev) {
        if (!e->picture) continue;
        if (e->align != 0 && e->align != 1) break;
        start = e;
    }
    return start;
}

// A page takes its first line and every following line that ends at most
// `height` below the page's top (compared unsigned, so a line above the top ends
// the page too). Returns the index after the page's last line.
static uint32_t cut_page(Document* doc, uint32_t p, uint32_t i, uint32_t height) {
    doc->page_top[p] = line_top(doc->lines[i]);
    doc->page_first[p] = page_start(doc, p, doc->lines[i]);
    i++;
    while (i < doc->line_total && (uint32_t)((int64_t)line_bottom(doc->lines[i]) - doc->page_top[p]) <= height) i++;
    doc->page_bottom[p] = line_bottom(doc->lines[i < doc->line_total ? i : i - 1]);
    return i;
}

// Room for page p and the terminator after it, with the strip of p + 1 pages of
// half a view each still inside 32 bits for the viewer's positions along it.
static int room_for_page(Document* doc, uint32_t p) {
    int64_t view = doc->view_width > 0 ? doc->view_width : 1;
    if ((int64_t)(p + 1) * view > INT32_MAX) return 0;
    return layout_room_for_page(doc, p + 1);
}

int doc_paginate(Document* doc) {
    if (!doc || !doc->paged_allowed || !doc->tables_ready) return 0;
    uint32_t p = 0, i = 0;
    // The page tables grow with the pages; when they cannot, no pages stand and the
    // callers lay the document out in one column.
    while (i < doc->line_total) {
        if (!room_for_page(doc, p)) {
            doc->page_count = 0;
            doc->page_first[0] = nullptr;
            return 0;
        }
        i = cut_page(doc, p, i, (uint32_t)doc->view_height);
        p++;
    }
    doc->page_first[p] = nullptr;
    doc->page_count = p;
    doc->paged = 1;
    return 1;
}

void doc_clear_links(Document* doc) {
    if (doc) doc->link_count = 0;
}
