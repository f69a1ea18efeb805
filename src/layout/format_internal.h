// The formatter's files share these: making fonts owned by the document, noting
// element sizes, and the IMG and ANIM tags.
#pragma once
#include <cstdint>

#include "markup/document.h"

struct Sprite;

// The face `file` in `colour`: found, or made and recorded as owned. None without a
// display, or when the document's table of owned sprites is full.
Sprite* format_font(Document* doc, const char* file, uint32_t colour);
// Raises max_width/max_height to the element's size; clears paged_allowed when it is
// wider than half of view_width.
void format_note_size(Document* doc, const Element* element);
// Forgets the picture name of the previous pass.
void format_begin_pictures();
// An IMG (animation 0) or ANIM (animation 1) tag: its picture, placement and gap.
void format_picture(Document* doc, Element* element, int animation);
