// The file chooser of a desktop launch: FLTK's native chooser (the desktop's own
// dialog where FLTK can use it, else FLTK's), modal, before the viewer's window opens.
#include <FL/Fl.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <cstring>

#include "platform/dialogs.h"

// The test driver and its data come from dialog_choose_set_driver; s_open is 1 only while
// chooser.show() runs, and the timeout and widget searches do nothing outside it.
static DialogDriver s_driver = nullptr;
static void* s_driver_data = nullptr;
static int s_open = 0;

// Timeout callback: calls the driver once, provided the chooser is still showing.
static void run_driver(void*) {
    if (s_open && s_driver) s_driver(s_driver_data);
}

// Returns 1 with the chosen path in *path, DIALOG_CLOSED when cancelled, and DIALOG_UNAVAILABLE
// with no display, a failed chooser, or a success with an empty name.
int dialog_choose_magazine(const char* title, const char* folder, std::string* path) {
    if (!dialog_display_open()) return DIALOG_UNAVAILABLE;
    // A driven chooser is FLTK's own, whose widgets the driver reaches.
    if (s_driver) Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title);
    chooser.filter("Magazines\t*.res\nAll files\t*");
    if (folder && folder[0]) chooser.directory(folder);
    s_open = 1;
    // The timeout is set before show() because show() blocks until the chooser closes; the driver
    // then acts from inside its loop.
    if (s_driver) Fl::add_timeout(0.3, run_driver);
    // 0: a file was chosen; 1: cancelled; -1: the chooser failed.
    int shown = chooser.show();
    s_open = 0;
    // Removed at once so a driver call still pending cannot fire after the chooser is gone.
    Fl::remove_timeout(run_driver);
    const char* chosen = shown == 0 ? chooser.filename() : nullptr;
    if (shown < 0 || (shown == 0 && (!chosen || !chosen[0]))) return DIALOG_UNAVAILABLE;
    if (shown != 0) return DIALOG_CLOSED;
    *path = chosen;
    return 1;
}

void dialog_choose_set_driver(DialogDriver driver, void* data) {
    s_driver = driver;
    s_driver_data = data;
}

// The first widget of the shown windows that `match` takes, searched depth first.
template <typename Match>
static Fl_Widget* find_widget(Fl_Group* group, Match match) {
    for (int i = 0; i < group->children(); i++) {
        Fl_Widget* child = group->child(i);
        if (match(child)) return child;
        if (Fl_Group* inner = child->as_group()) {
            if (Fl_Widget* found = find_widget(inner, match)) return found;
        }
    }
    return nullptr;
}

template <typename Match>
static Fl_Widget* find_shown(Match match) {
    if (!s_open) return nullptr;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
        if (Fl_Widget* found = find_widget(w, match)) return found;
    }
    return nullptr;
}

// The file-name field of FLTK's own chooser: the first Fl_File_Input found in a shown window.
static Fl_File_Input* field() {
    return static_cast<Fl_File_Input*>(
        find_shown([](Fl_Widget* w) { return dynamic_cast<Fl_File_Input*>(w) != nullptr; }));
}

// Copies the field's current text; 0 when no chooser field is showing.
int dialog_choose_field(std::string* text) {
    Fl_File_Input* input = field();
    if (!input) return 0;
    *text = input->value() ? input->value() : "";
    return 1;
}

// With a path, writes it into the field and presses the Return button; with none, presses the
// button labelled fl_cancel that is not a Return button. Returns 0 when the field or the button is
// not found.
int dialog_choose_answer(const char* path) {
    Fl_File_Input* input = field();
    if (!input) return 0;
    Fl_Widget* button = path ? find_shown([](Fl_Widget* w) { return dynamic_cast<Fl_Return_Button*>(w) != nullptr; })
                             : find_shown([](Fl_Widget* w) {
                                   return w->label() && std::strcmp(w->label(), fl_cancel) == 0 &&
                                          dynamic_cast<Fl_Return_Button*>(w) == nullptr;
                               });
    if (!button) return 0;
    if (path) input->value(path);
    button->do_callback();
    return 1;
}
