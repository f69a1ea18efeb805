// The line writer of the export: words gathered into a line of 79 characters and
// written left, right, centred or justified, each with its own small write.
#include <cstring>

#include "export/export_internal.h"
#include "markup/document.h"

namespace {

int32_t word_length(const Element* element) {
    return element->text ? (int32_t)std::strlen(element->text) : 0;
}

void write_spaces(ExportState* state, int32_t count) {
    for (int32_t i = 0; i < count; i++)
        if (std::fputc(' ', state->out) == EOF) state->failed = 1;
}

void write_word(ExportState* state, const Element* element) {
    size_t length = (size_t)word_length(element);
    if (length && std::fwrite(element->text, 1, length, state->out) != length) state->failed = 1;
}

// Each word followed by one space, after `indent` spaces.
void write_spaced(ExportState* state, int32_t indent) {
    write_spaces(state, indent);
    for (uint32_t i = 0; i < state->pending_count; i++) {
        write_word(state, state->pending[i]);
        write_spaces(state, 1);
    }
}

// The last word ends at the line's right edge; the room left over is spread in 8.8
// fixed point over the gaps behind words that were followed by whitespace.
void write_justified(ExportState* state) {
    uint32_t count = state->pending_count;
    if (count == 0) return;
    Element* last = state->pending[count - 1];
    if (last->space_after == 0) {
        last->space_after = 1;
        last->width += 1;
    }
    int32_t width = state->line_right - state->line_left;
    int32_t gaps = 0, total = 0;
    for (uint32_t i = 0; i < count; i++) {
        if (state->pending[i]->space_after == 1) gaps++;
        total += word_length(state->pending[i]);
    }
    if (gaps == 0) gaps = 1;
    int32_t stretch = gaps > 1 ? ((width - total) * 256) / (gaps - 1) : (width - total) * 256;
    int32_t position = 0, column = 0;
    for (uint32_t i = 0; i < count; i++) {
        Element* word = state->pending[i];
        int32_t start = state->line_left + (position >> 8);
        if (i == count - 1) start = width - word_length(word);
        if (column < start) {
            write_spaces(state, start - column);
            column = start;
        }
        write_word(state, word);
        column += word_length(word);
        position += word_length(word) * 256;
        if (word->space_after == 1) position += stretch;
    }
}

int32_t pending_span(const ExportState* state) {
    int32_t sum = 0;
    for (uint32_t i = 0; i < state->pending_count; i++) sum += word_length(state->pending[i]) + 1;
    return sum;
}

}  // namespace

void export_state_init(ExportState* state, FILE* out) {
    *state = ExportState{};
    state->out = out;
    state->column_left = 0;
    state->column_right = EXPORT_LINE_WIDTH;
    state->line_left = 0;
    state->line_right = EXPORT_LINE_WIDTH;
    state->remaining = EXPORT_LINE_WIDTH;
}

void export_flush_line(ExportState* state) {
    state->remaining = state->line_right - state->line_left;
    int32_t span = pending_span(state);
    switch (state->alignment) {
        case EXPORT_CENTRE: {
            int32_t indent = (state->column_right - state->column_left) - span;
            // Halved toward minus infinity; only a positive indent is written.
            write_spaced(state, indent > 0 ? indent >> 1 : 0);
            break;
        }
        case EXPORT_RIGHT: {
            int32_t indent = state->column_right - span;
            write_spaced(state, indent > 0 ? indent : 0);
            break;
        }
        case EXPORT_JUSTIFY: write_justified(state); break;
        default: write_spaced(state, 0); break;
    }
    if (std::fputc('\n', state->out) == EOF) state->failed = 1;
    state->pending_count = 0;
    state->line_left = state->column_left;
    state->line_right = state->column_right;
    state->remaining = state->line_right - state->line_left;
}

void export_add_word(ExportState* state, Element* element) {
    int32_t length = word_length(element);
    for (int attempt = 0; attempt < 2; attempt++) {
        state->last_text = element;
        state->after_last = state->remaining - length;
        if (state->after_last >= 0 && state->pending_count < EXPORT_PENDING_MAX) {
            state->pending[state->pending_count++] = element;
            state->remaining -= length + 1;
            return;
        }
        // Too long for a whole line: left out of the export.
        if (length > state->line_right - state->line_left) return;
        export_flush_line(state);
    }
}
