// doc_parse: opens the document's file and runs the three passes of the parse:
// tokens into elements, then attributes and case for tags, clean-up for text runs.
#include "markup/pml_internal.h"
#include "shell/log.h"

static int finish_elements(Document* doc) {
    for (Element* element = doc->first; element; element = element->next) {
        if (element->kind == ELEMENT_TAG) {
            if (!pml_split_attributes(element)) return 0;
            pml_fold_tag(element);
        } else {
            pml_clean_text(element);
        }
    }
    return 1;
}

// The parse of an opened file (none: the file could not be opened), logged as
// "pml parse '<path>'... ok" while error logging is on.
static int parse_file(Document* doc, VFile* file) {
    if (!file) return 0;
    PmlParser parser;
    pml_reset(&parser, doc, file);
    int ok = pml_tokenize(&parser);
    pml_release(&parser);
    vfile_close(file);
    if (!ok || !finish_elements(doc)) return 0;
    if (g_error_logging > 0) log_write("ok\n");
    return 1;
}

static void log_start(const Document* doc) {
    if (g_error_logging > 0) log_write("[%s] pml parse '%s'... ", log_now(), doc->path);
}

int doc_parse(Document* doc) {
    if (!doc) return 0;
    log_start(doc);
    return parse_file(doc, vfile_open(doc->path));
}

int doc_parse_loose(Document* doc) {
    if (!doc) return 0;
    log_start(doc);
    return parse_file(doc, vfile_open_loose(doc->path));
}
