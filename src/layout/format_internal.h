// The formatter's files share these: making fonts owned by the document, noting
// element sizes, and the IMG and ANIM tags.
#pragma once
#include <cstdint>

#include "markup/document.h"

struct Display;
struct Sprite;

// A sprite the formatter has just made, recorded as the document's. When it cannot
// be recorded (memory ran out) it is deleted at once and none is returned, so no
// sprite outlives its document and no element keeps a deleted one.
Sprite* format_keep(Document* doc, Display* display, Sprite* made);
// The face `file` in `colour`: found, or made and recorded as owned. None without a
// display, or when a made face cannot be recorded.
Sprite* format_font(Document* doc, const char* file, uint32_t colour);
// Raises max_width/max_height to the element's size; clears paged_allowed when it is
// wider than half of view_width.
void format_note_size(Document* doc, const Element* element);
// Forgets the picture name of the previous pass.
void format_begin_pictures();
// An IMG (animation 0) or ANIM (animation 1) tag: its picture, placement and gap.
void format_picture(Document* doc, Element* element, int animation);
