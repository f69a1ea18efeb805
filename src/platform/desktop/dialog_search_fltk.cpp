// The search dialog as a modeless FLTK window: the form's controls in the pixels the
// program laid them out in, a three-state box, and the handlers that pass what the
// reader does to the program as commands (platform/dialogs.h).
#include "platform/dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <string>

#include "platform/codepage.h"
#include "platform/desktop/fltk_widgets.h"

namespace {

const int INDICATOR = DIALOG_INDICATOR;   // a radio circle or check box with its gap
const int CONTROL_COUNT = DIALOG_SEARCH_CONTROLS;

// The header picture: a band in the magazine's colours with its name.
class Header : public Fl_Box {
public:
    Header(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {}
    void draw() override {
        for (int row = 0; row < h(); row++) {
            // Row 0 gets shade 40 and the last row 120, so the band darkens upward; with h() = 21,
            // row 10 gives 40 + 800 / 20 = 80. A one-pixel band divides by 1 instead of 0.
            int shade = 40 + row * 80 / (h() > 1 ? h() - 1 : 1);
            fl_color(fl_rgb_color((uchar)(shade / 3), (uchar)(shade / 2), (uchar)shade));
            fl_xyline(x(), y() + row, x() + w() - 1);
        }
        fl_color(fl_rgb_color(230, 230, 160));
        // The title is two thirds as high as the band and drawn left-aligned, 8 pixels in from
        // each side.
        fl_font(FL_HELVETICA_BOLD_ITALIC, h() * 2 / 3);
        fl_draw("Quorle", x() + 8, y(), w() - 16, h(), FL_ALIGN_LEFT);
        fl_color(FL_DARK3);
        fl_rect(x(), y(), w(), h());
    }
};

// A check box with a third, indeterminate state: clicks go unchecked -> checked ->
// indeterminate -> unchecked; the indeterminate state shows a grey check.
class ThreeStateBox : public Fl_Widget {
public:
    // 0 unchecked, 1 checked, 2 indeterminate; set_boxes keeps any value it is given within 0..2.
    int state = 0;
    ThreeStateBox(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {}
    void draw() override {
        // The 13-pixel square is centred vertically, whatever the control's height.
        int size = 13, top = y() + (h() - size) / 2;
        fl_draw_box(FL_DOWN_BOX, x(), top, size, size, state == 2 ? FL_LIGHT2 : FL_BACKGROUND2_COLOR);
        if (state) {
            fl_color(state == 2 ? FL_DARK3 : FL_FOREGROUND_COLOR);
            // The tick is drawn twice, one pixel apart, to make it two pixels thick: a short
            // stroke down, then a longer one up.
            int cx = x() + 3, cy = top + 6;
            for (int i = 0; i < 2; i++) {
                fl_line(cx, cy + i, cx + 2, cy + 2 + i);
                fl_line(cx + 2, cy + 2 + i, cx + 7, cy - 3 + i);
            }
        }
        // The label starts INDICATOR pixels in, past the square.
        draw_label(x() + INDICATOR, y(), w() - INDICATOR, h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
        // The focus frame surrounds only the label, not the square.
        if (Fl::focus() == this) draw_focus(FL_NO_BOX, x() + INDICATOR - 2, y(), w() - INDICATOR + 2, h());
    }
    int handle(int event) override {
        switch (event) {
            // Returning 1 on the press makes this widget receive the release. The state changes
            // only if the pointer is released inside, so dragging off cancels the click.
            case FL_PUSH: if (Fl::visible_focus()) take_focus(); return 1;
            case FL_RELEASE:
                if (Fl::event_inside(this)) advance();
                return 1;
            case FL_FOCUS: case FL_UNFOCUS: redraw(); return 1;
            case FL_KEYBOARD:
                // Only space toggles; other keys return 0, so Tab, Return and Escape still reach
                // the window and its shortcuts.
                if (Fl::event_key() != ' ') return 0;
                advance();
                return 1;
            default: return Fl_Widget::handle(event);
        }
    }
    void advance() {
        // Advances 0 -> 1 -> 2 -> 0.
        state = state == 0 ? 1 : state == 1 ? 2 : 0;
        redraw();
        // The callback runs after the new state is set, so box_changed sends the new state.
        do_callback();
    }
};

// Declared ahead because ResultList calls them before Dialog is complete.
struct Dialog;
void command_find(Dialog* dialog);
void command_choose(Dialog* dialog, int double_click);

// The results list: Return opens the selected line, a double click opens the line.
class ResultList : public Fl_Hold_Browser {
public:
    Dialog* dialog = nullptr;
    ResultList(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
    int handle(int event) override {
        int enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
        if (event == FL_KEYBOARD && enter) {
            command_choose(dialog, 0);
            return 1;
        }
        // The browser handles the push first, so a clicked line is already selected when
        // command_choose reads list->value(). event_clicks() > 0 marks the second click of a
        // double click.
        int used = Fl_Hold_Browser::handle(event);
        if (event == FL_PUSH && Fl::event_clicks() > 0 && dialog) command_choose(dialog, 1);
        return used;
    }
    // The y of the middle of row `row` (from 0) as shown, or -1 when it is not shown.
    int row_y(int row) {
        // Only the pixel rows inside the box's border can show lines.
        int top = y() + Fl::box_dy(box()), bottom = y() + h() - Fl::box_dy(box());
        // Scans each pixel row from the top for the first one showing the item whose 1-based line
        // number is row + 1.
        for (int at = top; at < bottom; at++) {
            void* item = find_item(at);
            if (!item || lineno(item) != row + 1) continue;
            int below = at;
            while (below + 1 < bottom && find_item(below + 1) == item) below++;
            return (at + below) / 2;
        }
        return -1;
    }
};

// ids and widgets run parallel, in the order of form.controls. The named pointers refer to the
// same widgets, which the window owns and deletes.
struct Dialog {
    DialogSearchHandler handler;
    int ids[CONTROL_COUNT];
    Fl_Double_Window* window;
    Fl_Widget* widgets[CONTROL_COUNT];
    Fl_Input* text;
    ResultList* list;
    Fl_Round_Button* authors;
    Fl_Round_Button* all;
    ThreeStateBox* whole;
};

// The one dialog at a time, or null while none is shown; the public functions below do nothing
// without it.
Dialog* s_dialog = nullptr;

// Returns null when no control has that id.
Fl_Widget* widget_of(int id) {
    for (int i = 0; i < CONTROL_COUNT; i++)
        if (s_dialog->ids[i] == id) return s_dialog->widgets[i];
    return nullptr;
}

// Hands one command to the program with the boxes as shown. The program may hide the
// dialog meanwhile: nothing of it is touched afterwards.
void send(Dialog* dialog, int kind, const char* text = nullptr, int row = -1, int second = 0) {
    // The boxes are read at the moment of sending. text must stay valid only until the handler
    // returns.
    DialogSearchCommand command{kind, dialog->authors->value(), dialog->all->value(), dialog->whole->state, text,
                                row, second};
    dialog->handler(&command);
}

// Shared by both radio buttons and the three-state box.
void box_changed(Fl_Widget*, void* data) { send((Dialog*)data, DIALOG_SEARCH_BOXES); }

void fill_list(Dialog* dialog, const char* const* lines, int count) {
    dialog->list->clear();
    // Lines arrive in cp1250 and are stored as UTF-8; a count of 0 leaves the list empty.
    for (int i = 0; i < count; i++) dialog->list->add(cp1250_to_utf8(lines[i]).c_str());
}

void command_find(Dialog* dialog) {
    // The std::string keeps the converted text alive until send returns.
    std::string text = utf8_to_cp1250(dialog->text->value());
    send(dialog, DIALOG_SEARCH_FIND, text.c_str());
}

void command_choose(Dialog* dialog, int double_click) {
    // value() is 1-based and 0 when nothing is selected, so row is -1 with no selection.
    send(dialog, DIALOG_SEARCH_CHOOSE, nullptr, dialog->list->value() - 1, double_click);
}

// "Szukaj" (and Return): opens the selected result while the list has the focus,
// else searches.
void find_pressed(Fl_Widget*, void* data) {
    Dialog* dialog = (Dialog*)data;
    if (Fl::focus() == dialog->list) command_choose(dialog, 0);
    else command_find(dialog);
}

// second = 1 here, the same value window_callback passes for Escape.
void close_pressed(Fl_Widget*, void* data) { send((Dialog*)data, DIALOG_SEARCH_CLOSE, nullptr, -1, 1); }

// Escape saves and closes like "Zamknij"; the window manager's close does not save.
void window_callback(Fl_Widget*, void* data) {
    // Escape reaches the window as an unused key, that is as FL_SHORTCUT; the window manager's
    // close gives 0.
    send((Dialog*)data, DIALOG_SEARCH_CLOSE, nullptr, -1, Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape);
}

// Builds the widget for one control and records the ones the dialog reads later. Every id not
// named in the switch becomes a radio button: SEARCH_ID_AUTHORS fills authors, and any other fills
// all.
Fl_Widget* make_widget(Dialog* dialog, const DialogSearchControl& c, int text_max) {
    int x = c.x, y = c.y, w = c.w, h = c.h;
    switch (c.id) {
        case SEARCH_ID_HEADER: return new Header(x, y, w, h);
        case SEARCH_ID_TEXT: {
            Fl_Input* input = new Fl_Input(x, y, w, h);
            input->textfont(DIALOG_FONT);
            input->textsize(DIALOG_FONT_SIZE);
            // The form's text_max limits what can be typed.
            input->maximum_size(text_max);
            return dialog->text = input;
        }
        case SEARCH_ID_FIND:
        case SEARCH_ID_CLOSE: {
            // The last argument makes Find the default button, the one that answers Return.
            PushButton* button = new PushButton(x, y, w, h, c.id == SEARCH_ID_FIND);
            button->callback(c.id == SEARCH_ID_FIND ? find_pressed : close_pressed, dialog);
            return button;
        }
        case SEARCH_ID_WHOLE: {
            dialog->whole = new ThreeStateBox(x, y, w, h);
            dialog->whole->callback(box_changed, dialog);
            return dialog->whole;
        }
        case SEARCH_ID_LIST: {
            dialog->list = new ResultList(x, y, w, h);
            // Titles are shown as they are: a leading '@' is no formatting code.
            dialog->list->format_char(0);
            dialog->list->dialog = dialog;
            dialog->list->textfont(DIALOG_FONT);
            dialog->list->textsize(DIALOG_FONT_SIZE);
            return dialog->list;
        }
        default: {
            Fl_Round_Button* radio = new Fl_Round_Button(x, y, w, h);
            // Both radio buttons are in the window's group, so turning one on turns the other off.
            radio->type(FL_RADIO_BUTTON);
            radio->callback(box_changed, dialog);
            if (c.id == SEARCH_ID_AUTHORS) dialog->authors = radio;
            else dialog->all = radio;
            return radio;
        }
    }
}

void build(Dialog* dialog, const DialogSearchForm& form) {
    int width = form.width, height = form.height;
    // Centred on the screen's work area.
    dialog->window = new Fl_Double_Window(Fl::x() + (Fl::w() - width) / 2, Fl::y() + (Fl::h() - height) / 2,
                                          width, height);
    // No window-manager frame; the up box draws the dialog's own edge.
    dialog->window->border(0);
    dialog->window->box(FL_UP_BOX);
    dialog->window->callback(window_callback, dialog);
    for (int i = 0; i < CONTROL_COUNT; i++) {
        const DialogSearchControl& c = form.controls[i];
        // The window's group is current from its construction until end(), so each new widget
        // becomes its child.
        Fl_Widget* widget = make_widget(dialog, c, form.text_max);
        dialog_set_label(widget, c.text);
        dialog->ids[i] = c.id;
        dialog->widgets[i] = widget;
    }
    // The first control of the form is skipped by keyboard focus.
    dialog->widgets[0]->clear_visible_focus();
    dialog->window->end();
}

void set_boxes(Dialog* dialog, int bta, int btb, int btc) {
    dialog->authors->value(bta != 0);
    dialog->all->value(btb != 0);
    // An out-of-range value such as 3 or -1 becomes 0. The redraw is needed because state is a
    // plain field.
    dialog->whole->state = btc >= 0 && btc <= 2 ? btc : 0;
    dialog->whole->redraw();
}

// Fakes a left-button press and release at window coordinates by setting FLTK's event fields, then
// dispatching. clicks = 1 makes event_clicks() > 0, which ResultList takes as a double click.
void send_click(Fl_Window* window, int x, int y, int clicks) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x() + x;
    Fl::e_y_root = window->y() + y;
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    Fl::e_clicks = clicks;
    Fl::e_is_click = 1;
    Fl::e_state = FL_BUTTON1;
    Fl::handle(FL_PUSH, window);
    // The push may have run a handler that hid the dialog, so no release is sent to it.
    if (!s_dialog) return;   // the click ended the dialog
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, window);
    Fl::flush();
}

}  // namespace

int dialog_search_show(const DialogSearchForm* form, DialogSearchHandler handler) {
    // A second call only shows the window again; the new form and handler are ignored.
    if (s_dialog) {
        s_dialog->window->show();
        return 1;
    }
    if (!form || !handler || !dialog_display_open()) return 0;
    s_dialog = new Dialog{};
    s_dialog->handler = handler;
    // The boxes and list are filled only after build has created them, and focus is given only
    // once the window is shown.
    build(s_dialog, *form);
    set_boxes(s_dialog, form->bta, form->btb, form->btc);
    fill_list(s_dialog, form->lines, form->line_count);
    s_dialog->window->show();
    s_dialog->text->take_focus();
    // Handles pending events without waiting, so the window appears before returning.
    Fl::check();
    return 1;
}

int dialog_search_shown() { return s_dialog != nullptr; }

void dialog_search_pump() {
    // Runs also while any other FLTK window exists, so deferred deletions and other dialogs are
    // served after this one is hidden.
    if (s_dialog || Fl::first_window()) Fl::check();
}

void dialog_search_set_boxes(int bta, int btb, int btc) {
    if (s_dialog) set_boxes(s_dialog, bta, btb, btc);
}

// An empty list is drawn at once, so that it shows empty while a search runs.
void dialog_search_set_lines(const char* const* lines, int count) {
    if (!s_dialog) return;
    fill_list(s_dialog, lines, count);
    if (count == 0) Fl::flush();
}

void dialog_search_hide() {
    if (!s_dialog) return;
    // s_dialog is cleared first, so anything run during hide sees no dialog. delete_widget defers
    // freeing the window and its children, while Dialog itself is freed at once.
    Dialog* dialog = s_dialog;
    s_dialog = nullptr;
    dialog->window->hide();
    Fl::delete_widget(dialog->window);
    delete dialog;
}

int dialog_search_set_text(const char* text) {
    if (!s_dialog) return 0;
    s_dialog->text->value(cp1250_to_utf8(text).c_str());
    return 1;
}

// Clicks the centre of the control as a single click; 0 for an unknown id or no dialog.
int dialog_search_click(int id) {
    Fl_Widget* widget = s_dialog ? widget_of(id) : nullptr;
    if (!widget) return 0;
    send_click(s_dialog->window, widget->x() + widget->w() / 2, widget->y() + widget->h() / 2, 0);
    return 1;
}

int dialog_search_key(char key) {
    if (!s_dialog) return 0;
    // Static, because Fl::e_text still points at it after the call; text[1] stays the terminating
    // zero.
    static char text[2];
    text[0] = key;
    // Escape, Return and Tab map to FLTK's keys; any other byte is its own keysym, so ' ' gives
    // 32, which ThreeStateBox compares against.
    int keysym = key == '\x1b' ? FL_Escape : key == '\r' ? FL_Enter : key == '\t' ? FL_Tab : (unsigned char)key;
    Fl::e_keysym = Fl::e_original_keysym = keysym;
    Fl::e_text = text;
    Fl::e_length = 1;
    Fl::e_state = 0;
    // FLTK gives the key to the focused widget first, then as a shortcut to the others and the
    // window.
    Fl::handle(FL_KEYBOARD, s_dialog->window);
    Fl::e_length = 0;
    Fl::flush();
    return 1;
}

int dialog_search_click_row(int row, int double_click) {
    if (!s_dialog) return 0;
    // row is 0-based; rows scrolled out of view give 0.
    int y = s_dialog->list->row_y(row);
    if (y < 0) return 0;
    send_click(s_dialog->window, s_dialog->list->x() + s_dialog->list->w() / 2, y, double_click ? 1 : 0);
    return 1;
}

int dialog_search_lines(std::vector<std::string>* lines) {
    if (!s_dialog) return 0;
    lines->clear();
    // Browser lines are 1-based and converted back to cp1250.
    for (int i = 1; i <= s_dialog->list->size(); i++) lines->push_back(utf8_to_cp1250(s_dialog->list->text(i)));
    return 1;
}

int dialog_search_read_boxes(int* bta, int* btb, int* btc) {
    if (!s_dialog) return 0;
    *bta = s_dialog->authors->value();
    *btb = s_dialog->all->value();
    *btc = s_dialog->whole->state;
    return 1;
}

int dialog_search_focus() {
    // -1 also when the focus is on nothing of the dialog.
    if (!s_dialog) return -1;
    for (int i = 0; i < CONTROL_COUNT; i++)
        if (s_dialog->widgets[i] == Fl::focus()) return s_dialog->ids[i];
    return -1;
}

int dialog_search_capture(std::vector<unsigned char>* rgb, int* width, int* height) {
    // 0 when no dialog is shown.
    return s_dialog && dialog_capture_window(s_dialog->window, rgb, width, height);
}
