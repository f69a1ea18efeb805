// The export's line state, shared by the walk over the elements and the line writer.
#pragma once
#include <cstdint>
#include <cstdio>

#include "export/export.h"

struct Element;

enum ExportAlign { EXPORT_LEFT = 0, EXPORT_RIGHT = 1, EXPORT_CENTRE = 2, EXPORT_JUSTIFY = 3 };

// One instance per export, set up by export_state_init before the walk.
struct ExportState {
    FILE* out;
    int32_t column_left, column_right;   // the extent of every line: 0 and 79
    int32_t line_left, line_right;       // the extent of the line being filled
    int32_t remaining;                   // characters still free in that line
    int32_t alignment;                   // ExportAlign
    int32_t preformatted;                // 1 inside a PRE block
    Element* pending[EXPORT_PENDING_MAX];
    uint32_t pending_count;
    int32_t after_last;                  // room behind the last word, before its space
    Element* last_text;
    int failed;                          // 1 once a write failed
};

void export_state_init(ExportState* state, FILE* out);
// Gives a text element to the line being filled, ending the line first when the word
// does not fit; a word longer than a whole line is left out.
void export_add_word(ExportState* state, Element* element);
// Writes the pending words with the alignment in force and a line feed.
void export_flush_line(ExportState* state);
