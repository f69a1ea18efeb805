// The shared pieces of the FLTK dialogs, and the dialog font's measures.
#include "platform/desktop/fltk_widgets.h"

#include <FL/fl_draw.H>

#include <cstdlib>

#include "platform/codepage.h"

int PushButton::handle(int event) {
    // A Return that no widget used comes back as FL_SHORTCUT. The default button takes it then
    // unless another PushButton holds the focus, since that button pressed itself on FL_KEYBOARD.
    int enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
    int focused = Fl::focus() == this;
    int other_push = dynamic_cast<PushButton*>(Fl::focus()) != nullptr && !focused;
    if ((event == FL_KEYBOARD && enter && focused) || (event == FL_SHORTCUT && enter && is_default && !other_push)) {
        // Shows the button pressed briefly before the callback runs.
        simulate_key_action();
        do_callback();
        return 1;
    }
    return Fl_Button::handle(event);
}

void PushButton::draw() {
    Fl_Button::draw();
    if (!is_default) return;
    fl_color(FL_FOREGROUND_COLOR);
    fl_rect(x(), y(), w(), h());
}

int dialog_display_open() {
    const char* display = std::getenv("DISPLAY");
    // Without DISPLAY the display is not opened, and 0 is returned.
    if (!display || !display[0]) return 0;
    fl_open_display();
    return 1;
}

int dialog_text_width(const char* text_cp1250) {
    fl_font(DIALOG_FONT, DIALOG_FONT_SIZE);
    return (int)fl_width(cp1250_to_utf8(text_cp1250).c_str());
}

void dialog_font_metrics(int* average_width, int* line_height) {
    fl_font(DIALOG_FONT, DIALOG_FONT_SIZE);
    // Halving the width of two letters and rounding: 52 letters 312 pixels wide give 312 / 26 =
    // 12, then (12 + 1) / 2 = 6.
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    *average_width = ((int)fl_width(alphabet) / 26 + 1) / 2;
    *line_height = fl_height();
}

void dialog_set_label(Fl_Widget* widget, const char* text_cp1250) {
    widget->copy_label(cp1250_to_utf8(text_cp1250).c_str());
    widget->labelfont(DIALOG_FONT);
    widget->labelsize(DIALOG_FONT_SIZE);
}

int dialog_capture_window(Fl_Window* window, std::vector<unsigned char>* rgb, int* width, int* height) {
    window->redraw();
    Fl::flush();
    window->make_current();
    // The buffer is allocated with new[] and freed below, after copying.
    unsigned char* pixels = fl_read_image(nullptr, 0, 0, window->w(), window->h());
    if (!pixels) return 0;
    *width = window->w();
    *height = window->h();
    // Three bytes per pixel, row after row.
    rgb->assign(pixels, pixels + (size_t)*width * (size_t)*height * 3);
    delete[] pixels;
    return 1;
}
