// The file chooser of a desktop launch: FLTK's native chooser (the desktop's own
// dialog where FLTK can use it, else FLTK's), modal, before the viewer's window opens.
#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>

#include "platform/dialogs.h"

int dialog_choose_magazine(const char* title, const char* folder, std::string* path) {
    if (!dialog_display_open()) return DIALOG_UNAVAILABLE;
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title);
    chooser.filter("Magazines\t*.res\nAll files\t*");
    if (folder && folder[0]) chooser.directory(folder);
    // 0: a file was chosen; 1: cancelled; -1: the chooser failed.
    int shown = chooser.show();
    const char* chosen = shown == 0 ? chooser.filename() : nullptr;
    if (shown < 0 || (shown == 0 && (!chosen || !chosen[0]))) return DIALOG_UNAVAILABLE;
    if (shown != 0) return DIALOG_CLOSED;
    *path = chosen;
    return 1;
}
