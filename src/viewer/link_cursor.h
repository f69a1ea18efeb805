// Smooth scrolling and the keyboard link cursor: scroll requests either move the
// cursor among the visible links or start a scroll that advances a fixed step per
// frame tick, stopping at the next column boundary in two-column layout.
#pragma once

enum ScrollKind { SCROLL_PAGE = 0, SCROLL_LINE = 2, SCROLL_END = 3 };

// Requests, ignored while a scroll or a page turn runs or without a document.
// SCROLL_END backwards is "home".
void scroll_forward(int kind);
void scroll_backward(int kind);
// One tick of the smooth scroll (the frame tick's second step).
void scroll_step();
// Puts the cursor on link `link` when it is visible; nothing for -1.
void sync_link_cursor(int link);
// Recomputes the first and last links of the visible page or pages.
void update_visible_links();
// Puts the cursor on the first link of the view (a document was opened).
void reset_link_cursor();
