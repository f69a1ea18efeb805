// Inside the web platform layer only: the page's dialog font, shared by both dialogs.
#pragma once

// The dialogs' text: a sans face at 11 pixels, as the desktop dialogs have it.
enum { WEB_DIALOG_FONT_SIZE = 11 };

// Width in pixels of a cp1250 text in the dialog font, measured by the page.
int web_dialog_text_width(const char* text_cp1250);
// The font's average character width as Windows computes it for dialog units, and
// its line height.
void web_dialog_font(int* average_width, int* line_height);
