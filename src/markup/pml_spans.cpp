// The spans of a parse: the side table the tokenizer fills when asked, and the text
// of an element read again from its span with the parser's own character source.
#include <cstring>

#include "base/memory.h"
#include "markup/pml_internal.h"
#include "markup/pml_source.h"
#include "markup/spans.h"

static const size_t k_first_capacity = 256;

static int grow_spans(DocSource* source) {
    size_t capacity = source->capacity ? source->capacity * 2 : k_first_capacity;
    if (capacity < source->capacity || capacity > (size_t)-1 / sizeof(DocSpan)) return 0;
    auto* grown = static_cast<DocSpan*>(mem_alloc(capacity * sizeof(DocSpan)));
    if (!grown) return 0;
    if (source->count) std::memcpy(grown, source->spans, source->count * sizeof(DocSpan));
    mem_free(source->spans);
    source->spans = grown;
    source->capacity = capacity;
    return 1;
}

// A tag points at the '<' whose tag the parser is reading; a text run at its first
// byte. The column kept is the one after the first byte; the one before it is wanted.
// Called before the element is completed, which may switch preformatted mode.
int pml_note_span(PmlParser* parser, const unsigned char* end) {
    DocSource* source = parser->spans;
    if (source->count == source->capacity && !grow_spans(source)) return 0;
    DocSpan* span = &source->spans[source->count++];
    span->text = (size_t)(parser->token_first - parser->data);
    span->start = parser->in_tag ? (size_t)(parser->tag_open - parser->data) : span->text;
    span->end = (size_t)(end - parser->data);
    span->column = parser->token_column - 1;
    span->pre = (uint8_t)parser->in_pre;
    return 1;
}

void doc_source_free(DocSource* source) {
    if (!source) return;
    mem_free(source->bytes);
    mem_free(source->spans);
    std::memset(source, 0, sizeof *source);
}

// Delivers the span's bytes again through the parser's character source, started in
// the state the parse had there, so a tab gives the blanks it gave then.
size_t doc_span_read(const DocSource* source, const DocSpan* span, char* text, size_t* places, size_t capacity) {
    if (!source || !span || span->text > span->end || span->end > source->size) return 0;
    PmlParser reader;
    pml_reset(&reader, nullptr, source->bytes + span->text, span->end - span->text);
    reader.column = span->column;
    reader.in_pre = span->pre;
    size_t count = 0;
    while (pml_more(&reader)) {
        // A blank still owed for a tab stands on the tab, the byte before `at`.
        size_t place = (size_t)(reader.at - source->bytes) - (reader.tab_owed > 0 ? 1 : 0);
        unsigned char c = pml_next_char(&reader);
        if (count < capacity && text) text[count] = (char)c;
        if (count < capacity && places) places[count] = place;
        count++;
    }
    return count;
}

int doc_span_closed(const DocSource* source, const DocSpan* span, int tag) {
    return tag && source && span && span->end < source->size && source->bytes[span->end] == '>';
}
