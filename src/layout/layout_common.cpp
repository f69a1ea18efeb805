// The layout's shared pieces: the current font, the display, the tables made on
// first use, the failure step, the trace stream and reading decimal values.
#include <cstdlib>

#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "shell/app.h"
#include "shell/memory.h"
#include "sprites/sprite.h"

Sprite* g_layout_font = nullptr;

static FILE* s_trace = stdout;

Display* layout_display() { return g_app.display; }

int layout_tables_ready(Document* doc) {
    if (doc->tables_ready) return 1;
    doc->lines = static_cast<Element**>(mem_alloc(sizeof(Element*) * DOC_LINE_CAPACITY));
    doc->page_top = static_cast<int32_t*>(mem_alloc(sizeof(int32_t) * DOC_PAGE_MAX));
    doc->page_bottom = static_cast<int32_t*>(mem_alloc(sizeof(int32_t) * DOC_PAGE_MAX));
    doc->page_first = static_cast<Element**>(mem_alloc(sizeof(Element*) * DOC_PAGE_MAX));
    if (!doc->lines || !doc->page_top || !doc->page_bottom || !doc->page_first) {
        doc_release_layout(doc);
        return 0;
    }
    doc->line_capacity = DOC_LINE_CAPACITY;
    doc->gap = 2;
    doc->tables_ready = 1;
    return 1;
}

void layout_fail(Document* doc) {
    doc_remove_generated(doc);
    doc->paged = 0;
    doc->paged_allowed = 0;
}

void layout_set_trace(FILE* stream) { s_trace = stream; }
FILE* layout_trace() { return s_trace; }

int layout_space_width(const Sprite* font) { return font ? font->mode : 0; }

int32_t layout_decimal(const char* text, int32_t limit) {
    if (!text) return 0;
    long long value = std::strtoll(text, nullptr, 10);
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return (int32_t)value;
}
