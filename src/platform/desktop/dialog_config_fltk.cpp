// The configuration dialog as an FLTK window: widgets for the form's controls, in the
// pixels the program laid them out in, and the modal loop that waits for a button.
#include "platform/dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/desktop/fltk_widgets.h"
#include "platform/signals.h"

namespace {

// Group box: an etched frame whose top line runs through the middle of its title.
class GroupFrame : public Fl_Widget {
public:
    GroupFrame(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}
    void draw() override {
        fl_font(labelfont(), labelsize());
        // Half a text line below the top, so the frame's upper line runs through the middle of the
        // title.
        int top = y() + fl_height() / 2;
        draw_box(FL_ENGRAVED_FRAME, x(), top, w(), h() - (top - y()), color());
        int text_w = (int)fl_width(label());
        fl_color(color());
        // Paints over the frame's line behind the title in the background colour, 2 pixels wider
        // on each side than the text drawn at x + 8.
        fl_rectf(x() + 6, y(), text_w + 4, fl_height());
        fl_color(labelcolor());
        fl_draw(label(), x() + 8, y() + fl_height() - fl_descent());
    }
};

// Static text: the label drawn from the top left corner, wrapped at the box's width.
class StaticText : public Fl_Box {
public:
    StaticText(Fl_Boxtype box, int x, int y, int w, int h) : Fl_Box(box, x, y, w, h, nullptr) {}
    void draw() override {
        draw_box();
        // Text sits 3 pixels inside a bordered box and flush with the corner when there is no box.
        int inset = box() == FL_NO_BOX ? 0 : 3;
        draw_label(x() + inset, y() + (inset ? 1 : 0), w() - 2 * inset, h(),
                   FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    }
};

// 1 when all `length` characters are ASCII digits, and also for an empty text.
int digits_only(const char* text, int length) {
    for (int i = 0; i < length; i++)
        if (text[i] < '0' || text[i] > '9') return 0;
    return 1;
}

// The number field: typed or pasted text other than digits is refused.
class DigitInput : public Fl_Input {
public:
    DigitInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}
    int handle(int event) override {
        // Keys held with Ctrl, Alt or Meta pass through so shortcuts keep working, and only
        // printable text is tested, so Backspace, Tab and arrows reach Fl_Input; returning 1
        // swallows the event. A paste with any non-digit is refused whole.
        int command = Fl::event_state() & (FL_CTRL | FL_ALT | FL_META);
        const char* text = Fl::event_text();
        int length = Fl::event_length();
        int printable = length > 0 && (unsigned char)text[0] >= 32 && text[0] != 127;
        if (event == FL_KEYBOARD && !command && printable && !digits_only(text, length)) return 1;
        if (event == FL_PASTE && !digits_only(text, length)) return 1;
        return Fl_Input::handle(event);
    }
};

// The dialog while it runs: widgets[i] is the widget built for form->controls[i].
struct OpenDialog {
    const DialogConfigForm* form;
    Fl_Double_Window* window;
    Fl_Widget* widgets[DIALOG_CONFIG_CONTROLS];
    int result;   // -1 while the dialog is open
};

// Points at dialog_config_run's local OpenDialog while its loop runs, null otherwise; every test
// entry below checks it first.
OpenDialog* s_open = nullptr;
DialogDriver s_driver = nullptr;
void* s_driver_data = nullptr;

// The loop in dialog_config_run stops once result is no longer negative; with no dialog open
// nothing happens.
void end_with(int result) {
    if (!s_open) return;
    s_open->result = result;
}

// The button's id rides in the callback's user data as an integer cast to a pointer.
void button_pressed(Fl_Widget*, void* id) { end_with((int)(intptr_t)id); }

// The window's callback: Escape (a shortcut) does nothing, the close box ends.
void window_callback(Fl_Widget*, void*) {
    // FLTK calls the window callback for Escape as well; returning keeps Escape from closing the
    // dialog.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    end_with(DIALOG_CLOSED);
}

// Creates the control's widget in FLTK's current group, the window or an open radio group; any
// kind not listed becomes framed static text.
Fl_Widget* make_widget(const DialogControl& c, const ConfigDialogState& state, int index) {
    Fl_Widget* widget = nullptr;
    switch (c.kind) {
    case DIALOG_DEFAULT_BUTTON:
    case DIALOG_BUTTON:
        widget = new PushButton(c.x, c.y, c.w, c.h, c.kind == DIALOG_DEFAULT_BUTTON);
        widget->callback(button_pressed, (void*)(intptr_t)c.id);
        break;
    case DIALOG_RADIO: {
        Fl_Round_Button* radio = new Fl_Round_Button(c.x, c.y, c.w, c.h);
        radio->type(FL_RADIO_BUTTON);
        // Radios and the number field start from the state at the same control index.
        radio->value(state.checked[index]);
        widget = radio;
        break;
    }
    case DIALOG_GROUP_BOX: widget = new GroupFrame(c.x, c.y, c.w, c.h); break;
    case DIALOG_NUMBER: {
        DigitInput* input = new DigitInput(c.x, c.y, c.w, c.h);
        input->textfont(DIALOG_FONT);
        input->textsize(DIALOG_FONT_SIZE);
        input->value(state.sleep_text);
        widget = input;
        break;
    }
    case DIALOG_STATIC: widget = new StaticText(FL_NO_BOX, c.x, c.y, c.w, c.h); break;
    default: widget = new StaticText(FL_THIN_DOWN_BOX, c.x, c.y, c.w, c.h); break;
    }
    dialog_set_label(widget, c.text);
    return widget;
}

// The pixel rectangle around the radio group that starts at control `first`.
void group_box(const DialogConfigForm& form, int first, int* x, int* y, int* w, int* h) {
    // Starts from the first radio's rectangle and grows it over the following radios of the same
    // group, stopping at the first control that is not one; for radios at (10,20,100,16) and
    // (10,40,120,16) the box is 10,20 with size 120 x 36.
    int left = form.controls[first].x, top = form.controls[first].y;
    int right = left + form.controls[first].w, bottom = top + form.controls[first].h;
    for (int i = first + 1; i < DIALOG_CONFIG_CONTROLS && form.controls[i].kind == DIALOG_RADIO &&
                            form.controls[i].group == first; i++) {
        const DialogControl& c = form.controls[i];
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x + c.w);
        bottom = std::max(bottom, c.y + c.h);
    }
    *x = left, *y = top, *w = right - left, *h = bottom - top;
}

// Builds every control in the form's order. Each radio group sits in its own Fl_Group
// so that a click unchecks only its own group; controls the reader cannot reach (off
// the dialog or hidden) cannot take the focus.
void build_controls(OpenDialog* dialog, const ConfigDialogState& state) {
    const DialogConfigForm& form = *dialog->form;
    Fl_Group* radio_group = nullptr;
    for (int i = 0; i < DIALOG_CONFIG_CONTROLS; i++) {
        const DialogControl& c = form.controls[i];
        // A radio whose group is its own index opens a new group.
        int starts_group = c.kind == DIALOG_RADIO && c.group == i;
        // The open group ends at any control that is not a radio, or at the first radio of the
        // next group, so later widgets go into the window itself.
        if (radio_group && (c.kind != DIALOG_RADIO || starts_group)) {
            radio_group->end();
            radio_group = nullptr;
        }
        if (starts_group) {
            int x, y, w, h;
            group_box(form, i, &x, &y, &w, &h);
            radio_group = new Fl_Group(x, y, w, h);
        }
        Fl_Widget* widget = make_widget(c, state, i);
        if (!c.shown) widget->hide();
        if (!c.reachable) widget->clear_visible_focus();
        dialog->widgets[i] = widget;
    }
    if (radio_group) radio_group->end();
}

// Starts from an empty state, then reads each radio and the number field; the field's UTF-8 text
// goes back to cp1250 and is cut to fit, leaving the reset's zero as its last byte.
void read_widgets(const OpenDialog& dialog, ConfigDialogState* state) {
    *state = ConfigDialogState{};
    for (int i = 0; i < DIALOG_CONFIG_CONTROLS; i++) {
        int kind = dialog.form->controls[i].kind;
        if (kind == DIALOG_RADIO) state->checked[i] = ((Fl_Round_Button*)dialog.widgets[i])->value() != 0;
        if (kind == DIALOG_NUMBER) {
            std::string text = utf8_to_cp1250(((Fl_Input*)dialog.widgets[i])->value());
            std::strncpy(state->sleep_text, text.c_str(), sizeof state->sleep_text - 1);
        }
    }
}

// Runs a test driver once, from the dialog's own loop after its first events, so that
// the loop sees at once whether the driver ended the dialog.
void run_driver() {
    // The driver is cleared before it runs, so each setting runs once; the short wait lets the
    // window show and take its first events.
    DialogDriver driver = s_driver;
    s_driver = nullptr;
    Fl::wait(0.05);
    if (driver && s_open) driver(s_driver_data);
}

}  // namespace

int dialog_config_run(const DialogConfigForm* form, ConfigDialogState* state) {
    if (!dialog_display_open()) return DIALOG_UNAVAILABLE;
    OpenDialog dialog{};
    dialog.form = form;
    dialog.result = -1;
    dialog.window = new Fl_Double_Window(form->width, form->height);
    // The form's title is cp1250 and the window wants UTF-8; copy_label keeps its own copy of the
    // converted text.
    dialog.window->copy_label(cp1250_to_utf8(form->title).c_str());
    dialog.window->position(form->x, form->y);
    dialog.window->callback(window_callback);
    dialog.window->set_modal();
    build_controls(&dialog, *state);
    // Closes the window's group so no later widget is added to it.
    dialog.window->end();
    // Set before show() so the driver and test entries can reach the widgets from the first event
    // on.
    s_open = &dialog;
    dialog.window->show();
    dialog.widgets[0]->take_focus();
    // A termination signal ends the dialog as its close box does.
    while (dialog.result < 0 && dialog.window->shown() && !signals_received()) {
        if (s_driver) run_driver();
        else Fl::wait();
    }
    // A loop left without a result (window hidden or a signal received) counts as closed.
    if (dialog.result < 0) dialog.result = DIALOG_CLOSED;
    // Widgets are read back only when a button ended the dialog; a closed dialog leaves *state as
    // it came.
    if (dialog.result != DIALOG_CLOSED) read_widgets(dialog, state);
    // Cleared before the window is deleted so no entry point reaches freed widgets.
    s_open = nullptr;
    dialog.window->hide();
    delete dialog.window;
    Fl::flush();
    return dialog.result;
}

void dialog_config_set_driver(DialogDriver driver, void* data) {
    s_driver = driver;
    s_driver_data = data;
}

// Fakes a left click at the control's centre: a push with button 1 held, then a release, in window
// coordinates with root coordinates offset by the window's position. Returns 0 with no dialog or
// an index out of range.
int dialog_config_click(int index) {
    if (!s_open || index < 0 || index >= DIALOG_CONFIG_CONTROLS) return 0;
    Fl_Widget* widget = s_open->widgets[index];
    Fl_Window* window = s_open->window;
    Fl::e_x = widget->x() + widget->w() / 2;
    Fl::e_y = widget->y() + widget->h() / 2;
    Fl::e_x_root = window->x() + Fl::e_x;
    Fl::e_y_root = window->y() + Fl::e_y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
    Fl::flush();
    return 1;
}

// Sends one key to the window as FL_KEYBOARD: Escape, Enter, Tab, Backspace and Delete map to
// FLTK's keys, any other character to its own code.
int dialog_config_key(char key) {
    if (!s_open) return 0;
    // Static so Fl::e_text still points at live text after this returns.
    static char text[2];
    text[0] = key;
    text[1] = 0;
    int keysym = (unsigned char)key;
    switch (key) {
    case '\x1b': keysym = FL_Escape; break;
    case '\r': keysym = FL_Enter; break;
    case '\t': keysym = FL_Tab; break;
    case '\b': keysym = FL_BackSpace; break;
    case '\x7f': keysym = FL_Delete; break;
    default: break;
    }
    Fl::e_keysym = Fl::e_original_keysym = keysym;
    Fl::e_text = text;
    Fl::e_length = 1;
    Fl::e_state = 0;
    Fl::handle(FL_KEYBOARD, s_open->window);
    Fl::e_length = 0;
    Fl::flush();
    return 1;
}

// The index of the control holding the focus, or -1 when none does or no dialog is open.
int dialog_config_focus() {
    if (!s_open) return -1;
    for (int i = 0; i < DIALOG_CONFIG_CONTROLS; i++)
        if (s_open->widgets[i] == Fl::focus()) return i;
    return -1;
}

// Sends FL_CLOSE to the window, as the close box does, which reaches window_callback and ends the
// dialog as closed.
int dialog_config_close_box() {
    if (!s_open) return 0;
    Fl::handle(FL_CLOSE, s_open->window);
    return 1;
}

// Reads the widgets' current values without ending the dialog.
int dialog_config_read(ConfigDialogState* state) {
    if (!s_open) return 0;
    read_widgets(*s_open, state);
    return 1;
}

// The control's rectangle in window coordinates; 0 with no dialog or an index out of range.
int dialog_config_control_box(int index, int* x, int* y, int* w, int* h) {
    if (!s_open || index < 0 || index >= DIALOG_CONFIG_CONTROLS) return 0;
    Fl_Widget* widget = s_open->widgets[index];
    *x = widget->x();
    *y = widget->y();
    *w = widget->w();
    *h = widget->h();
    return 1;
}

int dialog_config_size(int* width, int* height) {
    if (!s_open) return 0;
    *width = s_open->window->w();
    *height = s_open->window->h();
    return 1;
}

// 0 when no dialog is open or the capture fails.
int dialog_config_capture(std::vector<unsigned char>* rgb, int* width, int* height) {
    return s_open && dialog_capture_window(s_open->window, rgb, width, height);
}
