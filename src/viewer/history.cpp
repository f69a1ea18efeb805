// The reading history: the names of every document ever opened, across runs, kept in
// history.log and read back with the PML parser.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "markup/document.h"
#include "shell/settings.h"
#include "vdisk/vdisk.h"
#include "viewer/navigation.h"

// The history list: owned from start-up (when the history setting is on) to shutdown.
static Document* s_history = nullptr;
// 1 when history.log exists but could not be read whole (memory ran out): writing
// the part that was read would lose the rest, so the file is left as it is.
static int s_history_partial = 0;

void history_load() {
    history_free();
    if (!g_settings.history) return;
    // The reader's history lives in the working directory; an archive entry of the
    // same name must not replace it.
    s_history = doc_create("history.log");
    if (!s_history) return;
    int read = doc_parse_loose(s_history);
    // Every link drawn asks for its target, every frame: the names are indexed.
    doc_index_texts(s_history);
    if (read) return;
    VFile* file = vfile_open_loose("history.log");
    s_history_partial = file != nullptr;
    vfile_close(file);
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

// Written next to the old file and renamed over it, so an interrupted write never
// loses the history of earlier runs. Each name is written as a word the parser
// reads back as it was ('<' as &lt;, blanks as &nbsp;, ...); a name that no word
// can carry (a tab or a line end in it) is left out rather than written wrong.
int history_write() {
    if (!s_history) return 0;
    if (s_history_partial) {
        std::fprintf(stderr, "quorle: history.log could not be read whole; it is left as it was\n");
        return 0;
    }
    FILE* file = std::fopen("history.log.tmp", "wb");
    if (!file) {
        std::fprintf(stderr, "quorle: cannot write history.log: %s; the earlier one is kept\n", std::strerror(errno));
        return 0;
    }
    int ok = 1;
    std::vector<char> word;
    for (const Element* e = s_history->first; e; e = e->next) {
        // The parser ends the list with an empty run; written out it would add an
        // empty line to the file with every run.
        if (!e->text) continue;
        word.resize(std::strlen(e->text) * 6 + 1);
        if (!pml_encode_word(e->text, word.data(), word.size())) continue;
        size_t length = std::strlen(word.data());
        ok &= std::fwrite(word.data(), 1, length, file) == length;
        ok &= std::fwrite("\r\n", 1, 2, file) == 2;
    }
    ok &= std::fclose(file) == 0;
    if (!ok || std::rename("history.log.tmp", "history.log") != 0) {
        std::fprintf(stderr, "quorle: cannot write history.log: %s; the earlier one is kept\n", std::strerror(errno));
        std::remove("history.log.tmp");
        return 0;
    }
    return 1;
}

void history_free() {
    doc_free(s_history);
    s_history = nullptr;
    s_history_partial = 0;
}
