// The reading history: the names of every document ever opened, across runs, kept in
// history.log and read back with the PML parser.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"
#include "markup/document.h"
#include "platform/file_write.h"
#include "vdisk/vdisk.h"
#include "viewer/navigation.h"

// The history list: owned from start-up (when the history setting is on) to shutdown.
static Document* s_history = nullptr;
// The last element read from history.log at start-up: those after it were opened in
// this run, and are what shutdown adds to the file as it is then.
static Element* s_last_loaded = nullptr;
// 1 when history.log exists but could not be read whole (memory ran out): writing
// the part that was read would lose the rest, so the file is left as it is.
static int s_history_partial = 0;

static const char* const HISTORY_FILE = "history.log";
// Beside the history, held while one viewer merges its names into the file, so two
// viewers closing at once in one folder both keep theirs.
static const char* const HISTORY_LOCK = "history.log.lock";

// Parses history.log of the working directory into doc. Returns 1, or 0 when the
// file exists but could not be read whole.
static int read_history_file(Document* doc) {
    if (doc_parse_loose(doc)) return 1;
    VFile* file = vfile_open_loose(HISTORY_FILE);
    vfile_close(file);
    return file == nullptr;
}

void history_load() {
    history_free();
    if (!g_settings.history) return;
    // The reader's history lives in the working directory; an archive entry of the
    // same name must not replace it.
    s_history = doc_create(HISTORY_FILE);
    if (!s_history) return;
    s_history_partial = !read_history_file(s_history);
    // Every link drawn asks for its target, every frame: the names are indexed.
    doc_index_texts(s_history);
    s_last_loaded = s_history->last;
}

int history_contains(const char* name) {
    if (!name || !s_history) return 0;
    return doc_find_text(s_history, name);
}

void history_add(const char* name) {
    if (!name || !s_history) return;
    Element* element = doc_append_text(s_history, name, 3);
    if (element) element->kind = ELEMENT_TEXT;
}

// Writes one name as a word the parser reads back as it was ('<' as &lt;, blanks as
// &nbsp;, ...), followed by CR LF; a name that no word can carry (a tab or a line end
// in it) is left out rather than written wrong.
static void write_name(FILE* file, const char* name, std::vector<char>* word) {
    word->resize(std::strlen(name) * 6 + 1);
    if (!pml_encode_word(name, word->data(), word->size())) return;
    std::fputs(word->data(), file);
    std::fputs("\r\n", file);
}

// The file as it is now, then this run's names that it does not hold yet, in the
// order they were opened. The parser ends a list with an empty run, which is skipped.
static void write_merged(FILE* file, const Document* on_disk) {
    std::unordered_set<std::string> written;
    std::vector<char> word;
    for (const Element* e = on_disk->first; e; e = e->next) {
        if (!e->text) continue;
        write_name(file, e->text, &word);
        written.insert(e->text);
    }
    const Element* first_new = s_last_loaded ? s_last_loaded->next : s_history->first;
    for (const Element* e = first_new; e; e = e->next) {
        if (e->text && written.insert(e->text).second) write_name(file, e->text, &word);
    }
}

// Says why history.log is left as it was; a refused link also goes to the log.
static int say_not_written(const char* reason, int error = 0) {
    if (error == ELOOP) log_write("[%s] cannot write history.log: %s; the earlier one is kept\n", log_now(), reason);
    std::fprintf(stderr, "quorle: cannot write history.log: %s; the earlier one is kept\n", reason);
    return 0;
}

// Under the lock: reads history.log again, adds this run's names and replaces the file
// through a temporary file (a link at its name is refused), so an interrupted write
// never loses the history of earlier runs.
static int merge_into_file() {
    FileReplace out;
    if (!file_replace_begin(&out, HISTORY_FILE, 0666)) return say_not_written(file_write_reason(out.error), out.error);
    // Read again quietly: the log records the history read at start-up only.
    int logging = g_error_logging;
    g_error_logging = 0;
    Document* on_disk = doc_create(HISTORY_FILE);
    int read = on_disk && read_history_file(on_disk);
    g_error_logging = logging;
    if (!read) {
        doc_free(on_disk);
        file_replace_abort(&out);
        return say_not_written("it could not be read again whole");
    }
    write_merged(out.stream, on_disk);
    doc_free(on_disk);
    if (!file_replace_commit(&out)) return say_not_written(file_write_reason(out.error), out.error);
    return 1;
}

int history_write() {
    if (!s_history) return 0;
    if (s_history_partial) {
        std::fprintf(stderr, "quorle: history.log could not be read whole; it is left as it was\n");
        return 0;
    }
    int lock = file_open_in_place(HISTORY_LOCK);
    if (lock < 0) {
        char reason[256];
        int error = errno;
        std::snprintf(reason, sizeof reason, "its lock file '%s' cannot be opened: %s", HISTORY_LOCK,
                      file_write_reason(error));
        return say_not_written(reason, error);
    }
    // Where the file system has no locks, the merge runs unguarded, as a single
    // viewer's always did.
    file_lock(lock, 1);
    int written = merge_into_file();
    close(lock);
    return written;
}

void history_free() {
    doc_free(s_history);
    s_history = nullptr;
    s_last_loaded = nullptr;
    s_history_partial = 0;
}
