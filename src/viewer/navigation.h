// Navigation: the stack of opened documents with their positions, following links
// of every form, going back, and the reading history kept in history.log.
#pragma once
#include <cstdint>

struct Document;

enum {
    NAV_STACK_SIZE = 128,
    NAV_NAME_SIZE = 256,
    NAV_TARGET_MAX = 1023,
};

// One entry of the stack. Only the top entry holds its Document.
struct NavEntry {
    char name[NAV_NAME_SIZE];
    Document* doc;
    int32_t x_offset;    // two columns: pixels along the strip of columns
    int32_t y_offset;    // one column: pixels from the top
    int32_t paged;       // 1 when laid out in two columns
    int32_t link_index;  // the keyboard link cursor saved when the entry was left
    int32_t link_column;
};

// The stack: entry 0 is never used; the first document goes to entry 1.
struct NavStack {
    NavEntry entries[NAV_STACK_SIZE];
    uint32_t top;
    int32_t ready;  // 1 after a document switch completed; go_back needs it
};

extern NavStack g_nav;

// The top entry (the current article), or none before the first document.
// An offset worked out in 64 bits, held within the 32 bits an entry keeps: a view
// moved while nothing presents the page (a cover showing) can pass the article's end
// by any distance.
inline int32_t nav_offset(int64_t offset) {
    return (int32_t)(offset < INT32_MIN ? INT32_MIN : offset > INT32_MAX ? INT32_MAX : offset);
}

NavEntry* nav_current();
// The document shown now, or none.
Document* nav_document();

// Whether `target` is an external address handed to the desktop: one that starts
// with "mailto:", "http://", "https://" or "ftp://".
int nav_is_address(const char* target);
// Whether `target` names a music module: ".mo3" or ".xm" anywhere in it, or a name
// that ends in ".mod", ".s3m", ".it" or ".mptm" in any case.
int nav_is_module(const char* target);

// Follows a link: "pelmo://exit", an external address (nav_is_address), a music
// module (nav_is_module), or a document with an optional
// "#anchor". push 1 is a user link (a new entry); push 0 reloads the entry just
// above the top (used by go_back). Returns 0 for an empty or overlong target, for a
// module that does not play, and when neither the document nor "error.pml" loads.
int open_link(const char* target, int push);
// Returns to the previous entry, loading its document again at its saved place and
// link. 1, or 0 while a switch is incomplete.
int go_back();
// F5: reads the archive (or magazine folder) again, then the current article, keeping
// its layout, position and link cursor, for an author's save-and-look loop. An
// archive that fails its check is not taken: the open one stays, the log says why,
// and 0 is returned; 1 after a reload.
int nav_reload();
// Empties every entry (doc none, positions and layout 0) and the top index.
void reset_nav_positions();

// Whether the history list holds exactly `name`; 0 without a list or name.
int history_contains(const char* name);
// Appends `name` to the history list; nothing without a list.
void history_add(const char* name);
// Loads history.log of the working directory (never an archive entry) into the
// history list, when the history setting is on.
void history_load();
// Writes history.log in the working directory, each name followed by CR LF: under the
// lock of history.log.lock, the file as it is now (another viewer in the same folder
// may have added to it) and then this run's new names in their order, through a
// temporary file renamed over it. A file that cannot be written (a symbolic link at
// its name among the reasons) is skipped with a message. Returns 1 when written.
int history_write();
// Frees the history list.
void history_free();
