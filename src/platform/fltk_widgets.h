// What both FLTK dialogs share: their font, the push button that answers Return the
// Windows way, and labels and widths of code page 1250 texts.
#pragma once
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>

#include <vector>

// "HELV 8"-like text of the dialog templates.
const Fl_Font DIALOG_FONT = FL_HELVETICA;
const int DIALOG_FONT_SIZE = 11;
// A radio circle or check box with its gap before the text.
const int DIALOG_INDICATOR = DIALOG_FONT_SIZE + 6;

// Push button: Return presses the focused one; the default one also answers Return
// when no other push button has the focus, and wears a dark outline.
class PushButton : public Fl_Button {
public:
    int is_default;
    PushButton(int x, int y, int w, int h, int def) : Fl_Button(x, y, w, h), is_default(def) {}
    int handle(int event) override;
    void draw() override;
};

// Width in pixels of a cp1250 text in the dialog font.
int dialog_text_width(const char* text_cp1250);
// The font's average character width as Windows computes it for dialog units.
int dialog_average_char_width();
// Sets a widget's label from a cp1250 text, in the dialog font.
void dialog_set_label(Fl_Widget* widget, const char* text_cp1250);
// Reads a shown window back from the X server as rows of red, green, blue (for tests
// and screenshots). Returns 1, or 0 when nothing could be read.
int dialog_capture_window(Fl_Window* window, std::vector<unsigned char>* rgb, int* width, int* height);
