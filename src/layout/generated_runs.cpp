// Runs the layout writes into the list itself (the '_' of a rule, the dots of a
// leader): inserting them, and removing them with every reference kept to them.
#include <cstring>

#include "base/memory.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

int insert_generated_run(Document* doc, Element* after, char character, int count, Sprite* font,
                         Sprite* visited_font) {
    if (!doc || !after || !font || count <= 0) return 0;
    auto* text = static_cast<char*>(mem_alloc((size_t)count + 1));
    if (!text) return 0;
    Element* run = doc_insert_element_after(doc, after);
    if (!run) {
        mem_free(text);
        return 0;
    }
    std::memset(text, character, (size_t)count);
    run->text = text;
    run->kind = ELEMENT_TEXT;
    run->form = FORM_GENERATED;
    run->align = 3;
    run->font = font;
    run->visited_font = visited_font;
    run->width = text_width_base(font, text);  // as it is drawn: with the 106 glyphs
    run->height = font->height;
    run->space_after = 1;
    run->y = LAYOUT_UNPLACED_Y;  // until its line is placed
    return 1;
}

static int is_generated(const Element* e) { return e && e->kind == ELEMENT_TEXT && e->form == FORM_GENERATED; }

// The line and page tables, the pending line and last_text must not keep a run
// that is about to go: lines that start with one are dropped from the table, and
// pages are forgotten when one starts with such a line.
static void forget_generated(Document* doc) {
    uint32_t kept = 0;
    for (uint32_t i = 0; doc->lines && i < doc->line_total; i++) {
        if (!is_generated(doc->lines[i])) doc->lines[kept++] = doc->lines[i];
    }
    doc->line_total = kept;
    for (uint32_t p = 0; doc->page_first && p < doc->page_count; p++) {
        if (!is_generated(doc->page_first[p])) continue;
        doc->page_count = 0;
        doc->page_first[0] = nullptr;
    }
    for (uint32_t i = 0; i < doc->pending_count; i++) {
        if (!is_generated(doc->pending[i])) continue;
        doc->pending_count = 0;
        doc->remaining = doc->line_right - doc->line_left;
    }
    if (is_generated(doc->last_text)) doc->last_text = nullptr;
}

// A list of parsed elements only holds no run: the walk over it is skipped.
void doc_remove_generated(Document* doc) {
    if (!doc || !doc_has_added_elements(doc)) return;
    forget_generated(doc);
    Element* e = doc->first;
    while (e) {
        Element* next = e->next;
        if (is_generated(e)) doc_remove_element(doc, e);
        e = next;
    }
}
