// The layout walk's tags that do more than switch a state: rules, sections, dotted
// leaders and page regions. Each returns 1 to go on and 0 when the layout failed
// (the failure step has run).
#pragma once
#include <cstdarg>

#include "markup/document.h"

// Writes a trace line to the walk's trace stream (none: nothing).
void walk_trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// LINE: a line of its own holding one generated '_' run. `*at` moves on to the run.
int walk_rule(Document* doc, Element** at);
// SECTION: records each NAME with the top of the line being filled.
void walk_section(Document* doc, const Element* tag);
// DOTS, opening: a leader of dots filling the line up to the text before the
// closing DOTS.
int walk_leader(Document* doc, Element* tag);
// PAGE, opening: a new region: column edges, y and STAY value.
void walk_page(Document* doc, const Element* tag, int width);
