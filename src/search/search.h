// The search over all articles of the archive: by a word of their text or by their
// author, the options that choose how, the remembered results, and the modeless
// dialog that shows them (its window is the backend's, platform/dialogs.h).
#pragma once
#include <cstddef>
#include <cstdint>

struct Document;
struct TagVocabulary;

enum {
    SEARCH_RESULT_MAX = 256,
    SEARCH_LABEL_SIZE = 128,
    SEARCH_TEXT_MAX = 255,
    SEARCH_AUTHOR_MAX = 1023,
    SEARCH_LINE_SIZE = SEARCH_TEXT_MAX + 32,
};

// The dialog's three boxes, kept in the registry as "bta", "btb" and "btc": check
// states, 0 unchecked, 1 checked, 2 indeterminate.
struct SearchOptions {
    int32_t bta;   // "przeszukuj tylko autorów": AUTHOR names are searched
    int32_t btb;   // "przeszukuj wszystko": the words of the text are searched
    int32_t btc;   // "całe wyrazy": 0 anywhere in a word, 1 the whole word, 2 words never match
};

// The results of the last search, shown again when the dialog reopens. Kept for the
// run; `files` point at the archive's own entry names.
struct SearchResults {
    int32_t count;
    char labels[SEARCH_RESULT_MAX][SEARCH_LABEL_SIZE];
    const char* files[SEARCH_RESULT_MAX];
};

// The options in force, loaded when the dialog opens and saved when it closes.
extern SearchOptions g_search_options;
extern SearchResults g_search_results;
// 1 while the search dialog is open: set by search_dialog_open, cleared by
// search_dialog_close; the loop never hides the pointer meanwhile. One for the
// process, 0 when it starts.
extern int g_search_open;

// The search's entry for a tag it reads (TITLE and AUTHOR, for their NAME); none for
// any other name.
const TagVocabulary* search_tag(const char* name);
// Whether one parsed article matches `text` under `options`. *label receives the
// value of the last TITLE NAME met before the first match, or none (it points into
// the document). Returns 1 on a match, 0 otherwise (and for an empty text).
int search_document(const Document* doc, const char* text, const SearchOptions* options, const char** label);
// Searches every archive entry whose name contains ".pml" or ".PML", in directory
// order, parsing one at a time, and lists each matching one once, under its title or
// else its name. At most SEARCH_RESULT_MAX are listed; labels are cut to 127 bytes.
// An empty text lists nothing. Returns the number listed.
int search_run(const char* text, const SearchOptions* options, SearchResults* results);
// The list's line for a search that found nothing: "'<text>' not found :(".
void search_not_found_line(const char* text, char* buffer, size_t capacity);

// Reads "bta", "btb" and "btc" from g_settings_store as decimal text (a missing value
// reads as 0). Does nothing without a store.
void search_options_load(SearchOptions* options);
// Writes the three as "%d". Does nothing without a store.
void search_options_save(const SearchOptions* options);
// Keeps the boxes consistent: whole words does not apply to the author search (the box
// goes indeterminate), and leaves the indeterminate state when the text is searched
// (the box is cleared). Returns 1 when btc changed.
int search_options_settle(SearchOptions* options);

// F7: opens the modeless search dialog (or raises it when it is open already) and
// sets the search dialog open flag. Does nothing when no dialog can be shown.
void search_dialog_open();
// Lets an open dialog handle its waiting events; called from the loop's idle pass.
// Never blocks.
void search_dialog_pump();

// Shows the dialog's window from the options and results in force, or raises it when
// it is open (search_dialog_window.cpp). Returns 1, or 0 when there is no display.
int search_dialog_show_window();
// Test hook: the boxes' states as the open dialog shows them. Returns 1, or 0 when no
// dialog is open.
int dialog_search_boxes(SearchOptions* options);

// The dialog's actions, called by its window. `find` runs a search for the text in
// the edit box into g_search_results. `choose` opens result `index` (when it is one)
// through navigation, saves the options and closes; returns 1 when it did. `close`
// ends the dialog, saving the options first when `save` is 1.
void search_dialog_find(const char* text);
int search_dialog_choose(int index, int save_first);
void search_dialog_close(int save);
