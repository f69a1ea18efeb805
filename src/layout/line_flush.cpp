// Finishing a line: its height, the place of every pending element by the
// alignment (justified lines in 16.16 fixed point), its link areas, the end of a
// float beside it, and its entry in the line table.
#include "layout/layout.h"
#include "layout/layout_internal.h"

// The blank after a text run that has one, else 0.
static int32_t blank_after(const Element* e) {
    return e->kind == ELEMENT_TEXT && e->space_after == 1 ? layout_space_width(e->font) : 0;
}

// The room kept after an element on right-aligned and centred lines.
static int32_t room_after(const Element* e) { return e->picture ? e->gap : blank_after(e); }

// Where the pen starts, from the left edge of the line.
static int32_t start_offset(const Document* doc, int32_t width) {
    if (doc->align != 1 && doc->align != 2) return 0;
    int32_t sum = 0;
    uint32_t last = doc->pending_count - 1;
    for (uint32_t i = 0; i < doc->pending_count; i++) {
        const Element* e = doc->pending[i];
        sum += e->width;
        if (doc->align == 2 || i != last) sum += room_after(e);
    }
    return doc->align == 1 ? width - sum : (width - sum) / 2;
}

// How far the pen moves past an element on a left, right or centred line.
static int32_t advance(const Document* doc, const Element* e, int is_last) {
    if (doc->align == 0) return e->width + (e->kind == ELEMENT_TEXT ? blank_after(e) : layout_half_down(e->gap));
    if (doc->align == 1 && is_last) return e->width;
    return e->width + (e->picture ? layout_half_down(e->gap) : blank_after(e));
}

// The stretch of one blank of a justified line, 16.16; sets the last element's
// space_after, which it keeps.
static uint32_t justify_stretch(Document* doc, int32_t width) {
    Element* last = doc->pending[doc->pending_count - 1];
    if (last->space_after == 0) last->space_after = 1;
    uint32_t blanks = 0;
    int32_t free_width = width;
    for (uint32_t i = 0; i < doc->pending_count; i++) {
        if (doc->pending[i]->space_after == 1) blanks++;
        free_width -= doc->pending[i]->width;
    }
    uint32_t stretch = (uint32_t)free_width * 65536u;
    return blanks > 1 ? stretch / (blanks - 1) : stretch;
}

// Records one link area, growing the table when it is full; when it cannot grow,
// the layout stops as it does for the line table.
static void add_link_area(Document* doc, const LinkArea& area) {
    if (!layout_room_for_link(doc)) {
        doc->table_overflow = 1;
        return;
    }
    doc->links[doc->link_count++] = area;
}

// Opens and closes the link runs of the line while its elements are placed.
struct LinkRun {
    int open;
    LinkArea area;
};

static void track_link(Document* doc, LinkRun* run, uint32_t i, int32_t left, int32_t bottom) {
    Element* e = doc->pending[i];
    if (!run->open && e->is_link) {
        run->open = 1;
        run->area = {left, doc->pen_y, 0, 0, e->link_target, e->link_desc, doc->stay_value};
    }
    if (!run->open) return;
    const Element* next = i + 1 < doc->pending_count ? doc->pending[i + 1] : nullptr;
    if (next && next->is_link && next->link_target == e->link_target) return;
    run->area.right = left + e->width;
    run->area.bottom = bottom;
    add_link_area(doc, run->area);
    run->open = 0;
}

static void place_elements(Document* doc, int32_t height) {
    int32_t width = doc->line_right - doc->line_left;
    int justified = doc->align == 3;
    uint32_t stretch = justified ? justify_stretch(doc, width) : 0;
    uint32_t pen = 0;  // justified lines: 16.16
    int32_t x = start_offset(doc, width);
    LinkRun run = {};
    for (uint32_t i = 0; i < doc->pending_count; i++) {
        Element* e = doc->pending[i];
        int is_last = i + 1 == doc->pending_count;
        int32_t left = doc->line_left + (justified ? (int32_t)(pen >> 16) : x);
        e->y = doc->pen_y + height - e->height;
        e->x = left + (e->kind != ELEMENT_TEXT && !justified ? layout_half_down(e->gap) : 0);
        track_link(doc, &run, i, left, doc->pen_y + height);
        if (justified) pen += (uint32_t)e->width * 65536u + (!is_last && e->space_after == 1 ? stretch : 0);
        else x += advance(doc, e, is_last);
    }
}

// Past the bottom of the float in effect the lines take the column again (keeping
// a right margin of the gap), and the float is centred beside the text it had.
static void end_float(Document* doc) {
    if (doc->float_bottom == -1 || doc->pen_y <= doc->float_bottom) return;
    doc->line_left = doc->column_left;
    doc->line_right = doc->column_right - doc->gap;
    doc->remaining = doc->line_right - doc->line_left;
    doc->float_bottom = -1;
    if (doc->last_float) {
        Element* f = doc->last_float;
        f->y += layout_half_down(doc->pen_y - f->height - f->y);
    }
    doc->last_float = nullptr;
}

// Appends the finished line, the table grown when full; a table that cannot grow
// (memory ran out) stops the layout instead.
static void record_line(Document* doc, Element* first, int32_t height) {
    first->line_height = height;
    if (!layout_room_for_line(doc)) {
        doc->table_overflow = 1;
        return;
    }
    doc->lines[doc->line_total++] = first;
}

int line_flush(Document* doc) {
    if (!doc || doc->pending_count == 0) return 0;
    int32_t height = 0;
    for (uint32_t i = 0; i < doc->pending_count; i++) {
        if (doc->pending[i]->height > height) height = doc->pending[i]->height;
    }
    // A line ending further down than any scroll position can reach stops the
    // layout as a table that cannot grow does; nothing changes.
    if ((int64_t)doc->pen_y + height > LAYOUT_PEN_LIMIT) {
        doc->table_overflow = 1;
        return 0;
    }
    doc->remaining = doc->line_right - doc->line_left;
    if (doc->pen_y + height > 0) place_elements(doc, height);
    Element* first = doc->pending[0];
    for (uint32_t i = 0; i < doc->pending_count; i++) doc->pending[i] = nullptr;
    doc->pending_count = 0;
    doc->pen_y += height;
    if (doc->stay_value == 0 && doc->pen_y > doc->content_height) doc->content_height = doc->pen_y;
    end_float(doc);
    record_line(doc, first, height);
    return 1;
}
