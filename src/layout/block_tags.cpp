// The walk's shaping tags: horizontal rules, named sections, dotted leaders and
// PAGE regions.
#include <cstdint>
#include <cstring>

#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "layout/walk_internal.h"
#include "sprites/font.h"

int walk_rule(Document* doc, Element** at) {
    if (doc->align == 3) doc->align = 0;
    if (doc->pending_count > 0) line_flush(doc);
    if (!insert_generated_run(doc, *at, '_', 1, g_layout_font, nullptr)) return 1;
    walk_trace("przeszlo...\n");
    *at = (*at)->next;
    if (!line_add(doc, *at)) return 0;
    line_flush(doc);
    return 1;
}

// The section list, made on first use with an index of its names; none when memory
// runs out.
static Document* section_list(Document* doc) {
    if (doc->section_list) return doc->section_list;
    doc->section_list = doc_create("dummy");
    // The document now holds a list of the layout's: doc_free must release it.
    if (doc->section_list) doc_set_layout_release(doc_release_layout);
    doc_index_texts(doc->section_list);
    return doc->section_list;
}

void walk_section(Document* doc, const Element* tag) {
    for (const Attribute* a = tag->attributes; a; a = a->next) {
        if (std::strcmp(a->name, "NAME") != 0 || !a->value) continue;
        Document* list = section_list(doc);
        if (!list) return;
        // The first definition of a name wins; memory running out lists nothing.
        if (doc_find_element(list, a->value)) continue;
        Element* section = doc_append_text(list, a->value, 0);
        if (section) section->section_y = doc->pen_y;
    }
}

int doc_section_y(const Document* doc, const char* name, int32_t* y) {
    const Element* section = doc && name ? doc_find_element(doc->section_list, name) : nullptr;
    if (!section) return 0;
    *y = section->section_y;
    return 1;
}

// The width of what follows a DOTS tag up to its closing tag (or the end).
static int64_t text_to_leader_end(const Element* tag) {
    int64_t sum = 0;
    for (const Element* e = tag->next; e; e = e->next) {
        if (e->text && !std::strcmp(e->text, "DOTS")) break;
        sum += e->width + (e->space_after == 1 ? layout_space_width(e->font) : 0);
    }
    return sum;
}

int walk_leader(Document* doc, Element* tag) {
    int64_t sum = text_to_leader_end(tag);
    Element* last = doc->last_text;
    if (!last) return 1;
    if (last->space_after == 0) {
        last->space_after = 1;
        walk_trace(">- %s\n", last->text ? last->text : "");
    }
    // A face without a '.' still advances by its blank; without a font there is no
    // width to fill with, and no leader.
    int32_t dot = text_width(last->font, ".");
    if (dot <= 0) return 1;
    int64_t count = (doc->remaining - sum - 4 * (int64_t)dot) / dot;
    walk_trace("dote %d\n", (int)(count < INT32_MIN ? INT32_MIN : count));
    if (count < 0) {
        walk_trace("exception!\n");
        layout_fail(doc);
        return 0;
    }
    if (insert_generated_run(doc, tag, '.', (int)count, g_layout_font, last->visited_font))
        walk_trace("przeszlo...\n");
    return 1;
}

// The new y of a PAGE's Y value: a section's y for "#name" (unknown names keep y),
// else the decimal value.
static int32_t page_y(const Document* doc, const char* value, int32_t y) {
    if (!value || value[0] != '#') return layout_decimal(value, LAYOUT_Y_LIMIT);
    doc_section_y(doc, value, &y);
    return y;
}

// W x value / 100, truncated toward zero, kept within the column limit.
static int32_t column_edge(int width, const char* value) {
    int64_t edge = (int64_t)width * layout_decimal(value, INT32_MAX) / 100;
    if (edge > LAYOUT_COLUMN_LIMIT) return LAYOUT_COLUMN_LIMIT;
    if (edge < -LAYOUT_COLUMN_LIMIT) return -LAYOUT_COLUMN_LIMIT;
    return (int32_t)edge;
}

void walk_page(Document* doc, const Element* tag, int width) {
    line_flush(doc);
    doc->stay_value = 0;
    int32_t y = doc->pen_y;
    for (const Attribute* a = tag->attributes; a; a = a->next) {
        if (!std::strcmp(a->name, "START")) doc->column_left = column_edge(width, a->value);
        else if (!std::strcmp(a->name, "END")) doc->column_right = column_edge(width, a->value);
        else if (!std::strcmp(a->name, "Y")) y = page_y(doc, a->value, y);
        else if (!std::strcmp(a->name, "STAY")) {
            doc->stay_value = layout_decimal(a->value, INT32_MAX);
            if (doc->stay_value == 1) doc->has_stay = 1;
        }
    }
    doc->pen_y = y;
    if (doc->column_right < doc->column_left) {
        int32_t swap = doc->column_right;
        doc->column_right = doc->column_left;
        doc->column_left = swap;
    }
    doc->line_left = doc->column_left;
    doc->line_right = doc->column_right;
    doc->remaining = doc->line_right - doc->line_left;
    doc->pending_count = 0;
    doc->in_pre = 0;
    doc->float_bottom = 0;
}
