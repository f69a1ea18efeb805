// The walk of the export over a parsed copy of an article: text elements go to the
// line writer, alignment and break tags end lines, DOTS inserts a dotted leader.
#include <cstring>

#include "base/memory.h"
#include "export/export_internal.h"
#include "markup/document.h"

namespace {

int is_tag(const Element* element, const char* name) {
    return element->kind == ELEMENT_TAG && element->text && std::strcmp(element->text, name) == 0;
}

// The dotted leader: dots filling the room behind the last word, less the words up to
// the closing DOTS and four characters of air. Returns 0 when memory runs out.
int insert_leader(Document* doc, ExportState* state, Element* tag) {
    int32_t sum = 0;
    Element* before_close = tag;
    for (Element* e = tag->next; e && !(e->text && std::strcmp(e->text, "DOTS") == 0); e = e->next) {
        if (e->text) sum += (int32_t)std::strlen(e->text);
        before_close = e;
    }
    before_close->space_after = 1;
    if (!state->last_text) return 1;
    if (state->last_text->space_after == 0) {
        state->last_text->space_after = 1;
        state->last_text->width += 1;
        state->after_last += 1;
    }
    int32_t count = state->after_last - sum - 4;
    if (count < 0) count = 0;
    Element* dots = doc_insert_element_after(doc, tag);
    if (!dots) return 0;
    dots->text = static_cast<char*>(mem_alloc((size_t)count + 1));
    if (!dots->text) return 0;
    std::memset(dots->text, '.', (size_t)count);
    dots->kind = ELEMENT_TEXT;
    dots->form = FORM_GENERATED;
    dots->align = 3;
    dots->space_after = 1;
    dots->height = 1;
    return 1;
}

void set_alignment_after_flush(ExportState* state, int32_t alignment) {
    export_flush_line(state);
    state->alignment = alignment;
}

// One tag, opening or closing. Returns 0 when memory runs out.
int walk_tag(Document* doc, ExportState* state, Element* tag) {
    int opening = tag->form == FORM_OPEN_TAG;
    if (tag->form != FORM_OPEN_TAG && tag->form != FORM_CLOSE_TAG) return 1;
    if (is_tag(tag, "J")) {
        if (opening) set_alignment_after_flush(state, EXPORT_JUSTIFY);
        else {
            // The last line of a justified block is written left-aligned.
            state->alignment = EXPORT_LEFT;
            export_flush_line(state);
        }
    } else if (is_tag(tag, "C")) {
        set_alignment_after_flush(state, opening ? EXPORT_CENTRE : EXPORT_LEFT);
    } else if (is_tag(tag, "R")) {
        set_alignment_after_flush(state, opening ? EXPORT_RIGHT : EXPORT_LEFT);
    } else if (is_tag(tag, "L")) {
        if (opening) set_alignment_after_flush(state, EXPORT_LEFT);
        else {
            state->alignment = EXPORT_LEFT;
            export_flush_line(state);
        }
    } else if (is_tag(tag, "PRE")) {
        export_flush_line(state);
        state->preformatted = opening;
    } else if (is_tag(tag, "P") || is_tag(tag, "B")) {
        export_flush_line(state);
    } else if (is_tag(tag, "LINE")) {
        if (state->alignment == EXPORT_JUSTIFY) state->alignment = EXPORT_LEFT;
        export_flush_line(state);
    } else if (is_tag(tag, "DOTS")) {
        if (opening) return insert_leader(doc, state, tag);
        export_flush_line(state);
    }
    return 1;
}

}  // namespace

int export_write_text(Document* copy, FILE* out) {
    if (!copy || !out) return 0;
    ExportState state;
    export_state_init(&state, out);
    for (Element* e = copy->first; e; e = e->next) {
        if (e->kind == ELEMENT_TEXT) {
            export_add_word(&state, e);
            if (state.preformatted == 1 && e->line_end == 1) export_flush_line(&state);
        } else if (e->kind == ELEMENT_TAG && !walk_tag(copy, &state, e)) {
            return 0;
        }
    }
    if (state.pending_count > 0) export_flush_line(&state);
    return state.failed ? 0 : 1;
}
