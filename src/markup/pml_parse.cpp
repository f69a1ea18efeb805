// doc_parse: opens the document's file, takes its bytes into memory (an archive
// entry is there already) and runs the tokenizer, which finishes each element.
#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "markup/pml_internal.h"
#include "markup/spans.h"

namespace {
// The input of one parse: the entry's own block, or a loose file's bytes read whole.
struct Input {
    const unsigned char* data;
    size_t size;
    unsigned char* owned;  // a mem_alloc block to give back, or none
};

// A loose file's bytes followed by 0xFF, the byte in which its end arrives through
// vfile_getc (a read error ends it the same way). 0 when memory runs out.
int read_loose(VFile* file, Input* input) {
    size_t capacity = 1 << 14, used = 0;
    auto* buffer = static_cast<unsigned char*>(mem_alloc(capacity));
    while (buffer) {
        long got = vfile_read(buffer + used, 1, capacity - 1 - used, file);
        if (got <= 0) break;
        used += (size_t)got;
        if (capacity - 1 - used > 0) continue;
        auto* grown = static_cast<unsigned char*>(mem_alloc(capacity * 2));
        if (grown) std::memcpy(grown, buffer, used);
        mem_free(buffer);
        buffer = grown;
        capacity *= 2;
    }
    if (!buffer) return 0;
    buffer[used++] = PML_END_BYTE;
    *input = {buffer, used, buffer};
    return 1;
}

int read_input(VFile* file, Input* input) {
    if (file->loose) return read_loose(file, input);
    *input = {file->data, file->data ? file->size : 0, nullptr};
    return 1;
}

// A copy of the input for the spans to point into. 0 when memory runs out.
int keep_bytes(const Input& input, DocSource* source) {
    source->bytes = static_cast<unsigned char*>(mem_alloc(input.size));
    if (!source->bytes) return 0;
    if (input.size) std::memcpy(source->bytes, input.data, input.size);
    source->size = input.size;
    return 1;
}
}  // namespace

// The parse of an opened file (none: the file could not be opened), logged as
// "pml parse '<path>'... ok" while error logging is on. With a source, the input
// and the spans of the elements go into it.
static int parse_file(Document* doc, VFile* file, DocSource* source = nullptr) {
    if (!file) return 0;
    Input input;
    int ok = read_input(file, &input);
    if (ok && source && !keep_bytes(input, source)) {
        mem_free(input.owned);
        ok = 0;
    }
    if (ok) {
        PmlParser parser;
        pml_reset(&parser, doc, input.data, input.size);
        parser.spans = source;
        ok = pml_tokenize(&parser);
        if (source) {
            source->open_tag = parser.tag_pending;
            source->open_at = (size_t)(parser.tag_open - parser.data);
        }
        pml_release(&parser);
        mem_free(input.owned);
    }
    vfile_close(file);
    if (!ok) return 0;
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

int doc_parse_file(Document* doc, VFile* file) {
    if (!doc) {
        vfile_close(file);
        return 0;
    }
    log_start(doc);
    return parse_file(doc, file);
}

int doc_parse_with_spans(Document* doc, VFile* file, DocSource* source) {
    if (!doc || !source) {
        vfile_close(file);
        return 0;
    }
    std::memset(source, 0, sizeof *source);
    log_start(doc);
    return parse_file(doc, file, source);
}

int doc_parse_loose(Document* doc) {
    if (!doc) return 0;
    log_start(doc);
    return parse_file(doc, vfile_open_loose(doc->path));
}
