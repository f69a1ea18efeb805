// Filling the line: each measured element claims its width, floating pictures
// narrow the lines beside them, and an element that does not fit ends the line.
#include "layout/layout.h"
#include "layout/layout_internal.h"

static int is_float(const Element* e) { return e->kind == ELEMENT_TAG && (e->align == 0 || e->align == 1); }

// The width an element takes from the line: a text run with its trailing blank, a
// picture or other tag with its gap.
static int32_t claimed_width(const Element* e) {
    if (e->kind == ELEMENT_TEXT) return e->width + (e->space_after == 1 ? layout_space_width(e->font) : 0);
    return e->width + e->gap;
}

// A floating picture narrows the line: left ones move line_left, right ones
// line_right. Only one float is in effect at a time.
static void start_float(Document* doc, Element* e, int32_t w) {
    int32_t used = (doc->line_right - doc->line_left) - doc->remaining;
    int32_t half_gap = layout_half_down(e->gap);
    if (e->align == 0) {
        if (e->picture) {
            e->x = doc->line_left + half_gap;
            e->y = doc->pen_y;
        }
        doc->line_left = doc->column_left + w + half_gap;
        doc->line_right = doc->column_right - doc->gap;
        doc->remaining = doc->line_right - doc->line_left - used;
    } else {
        doc->line_right = doc->line_right - w - half_gap;
        doc->line_left = doc->column_left;
        doc->remaining = doc->line_right - doc->line_left - used;
        if (e->picture) {
            e->x = doc->line_right + half_gap;
            e->y = doc->pen_y;
        }
    }
    doc->float_bottom = doc->pen_y + e->height;
    doc->last_float = e;
}

// The element and the line state it is given.
static void take_element(Document* doc, Element* e) {
    if (!e->font) e->font = g_layout_font;
    e->stay = (uint8_t)doc->stay_value;
    if (e->kind == ELEMENT_TEXT) doc->last_text = e;
    e->is_link = doc->in_link;
    e->link_target = doc->link_target;
    e->link_desc = doc->link_desc;
}

// The line state a float changes, kept so that a float that must wait for the next
// line narrows that line once, from the edges it would have had anyway.
struct LineEdges {
    int32_t line_left, line_right, remaining, float_bottom;
    Element* last_float;
};

static LineEdges save_edges(const Document* doc) {
    return {doc->line_left, doc->line_right, doc->remaining, doc->float_bottom, doc->last_float};
}

static void restore_edges(Document* doc, const LineEdges& edges) {
    doc->line_left = edges.line_left;
    doc->line_right = edges.line_right;
    doc->remaining = edges.remaining;
    doc->float_bottom = edges.float_bottom;
    doc->last_float = edges.last_float;
}

int line_add(Document* doc, Element* e) {
    if (!doc || !e) return 0;
    // One pass, or two when the element needs a fresh line: after a flush with
    // pending elements the line is empty, so the second pass fits or fails.
    for (int pass = 0; pass < 2; pass++) {
        take_element(doc, e);
        int32_t w = claimed_width(e);
        LineEdges edges = save_edges(doc);
        if (is_float(e)) start_float(doc, e, w);
        if (doc->remaining - w < 0) {
            if (w > doc->line_right - doc->line_left) break;
            if (is_float(e)) restore_edges(doc, edges);
            if (!line_flush(doc) || doc->table_overflow) break;
            continue;
        }
        if (is_float(e)) return 1;
        // A line holds at most DOC_PENDING_MAX elements (narrow ones, such as
        // pictures without a file, can be more): the line ends early and the element
        // starts the next one, so nothing is left out.
        if (doc->pending_count >= DOC_PENDING_MAX) {
            if (!line_flush(doc) || doc->table_overflow) break;
            continue;
        }
        doc->pending[doc->pending_count++] = e;
        doc->remaining -= w;
        return 1;
    }
    layout_fail(doc);
    return 0;
}
