// Inside the desktop backend only: what both FLTK dialogs share: their font, the push
// button that answers Return the Windows way, code page 1250 labels, and reading a
// shown window back. The measures of platform/dialogs.h are in fltk_widgets.cpp.
#pragma once
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <vector>

#include "platform/dialogs.h"

// "HELV 8"-like text of the dialog templates, DIALOG_FONT_SIZE pixels high.
const Fl_Font DIALOG_FONT = FL_HELVETICA;

// Push button: Return presses the focused one; the default one also answers Return
// when no other push button has the focus, and wears a dark outline.
class PushButton : public Fl_Button {
public:
    int is_default;
    PushButton(int x, int y, int w, int h, int def) : Fl_Button(x, y, w, h), is_default(def) {}
    int handle(int event) override;
    void draw() override;
};

// Sets a widget's label from a cp1250 text, in the dialog font.
void dialog_set_label(Fl_Widget* widget, const char* text_cp1250);
// Reads a shown window back from the X server as rows of red, green, blue (for tests
// and screenshots). Returns 1, or 0 when nothing could be read.
int dialog_capture_window(Fl_Window* window, std::vector<unsigned char>* rgb, int* width, int* height);
