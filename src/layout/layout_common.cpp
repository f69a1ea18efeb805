// The layout's shared pieces: the current font, the display, the failure step, the
// trace stream and reading decimal values.
#include <cstdlib>

#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "sprites/sprite.h"

Sprite* g_layout_font = nullptr;

static FILE* s_trace = stdout;

// Set by whoever owns the display the layout works for (start-up, the tool, lint).
static Display* s_display = nullptr;

void layout_use_display(Display* display) { s_display = display; }
Display* layout_display() { return s_display; }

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
