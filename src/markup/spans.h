// Where the parser found each element of a document in its file: a side table that a
// parse fills only when its caller asks for it (the authors' checker does), so that a
// normal parse records nothing.
#pragma once
#include <cstddef>
#include <cstdint>

#include "markup/document.h"

// One element's place, as byte offsets into DocSource::bytes. The span is
// [start, end): `start` is where a finding about the element points (a tag's '<', the
// one whose tag the parser was reading, or a text run's first byte) and `end` is past
// the last byte of its text; the byte that ended the element, if any, stands at `end`
// (a tag's '>', or the blank or '<' after a word). `text` is the first byte its text
// was read from (after a tag's '<' and any blanks the parser skipped there); `column`
// and `pre` are the character source's state there, which decide how the text was
// read (how many blanks each tab gave, whether a line end in a tag stayed one). An
// empty text (the parser makes some) has `text` = `end`, at the byte that ended it.
struct DocSpan {
    size_t start;
    size_t end;
    size_t text;
    uint32_t column;
    uint8_t pre;
};

// The file as one parse read it, and the span of every element the parse made.
struct DocSource {
    unsigned char* bytes;  // every byte, a loose file's with the byte 0xFF its end arrives as
    size_t size;
    DocSpan* spans;        // one per element, in the order the parse made them
    size_t count;
    size_t capacity;
    int open_tag;          // 1 when the file ends inside a tag (no '>' after its '<')
    size_t open_at;        // that tag's '<'
};

// doc_parse_file that also fills `source`, which is overwritten (pass an empty one).
// Takes the file and closes it. 1 on success; 0 as doc_parse_file fails, or when memory runs out for the table
// (the document then keeps the elements made so far, and `source` the spans of those
// it could record). Release `source` with doc_source_free either way.
int doc_parse_with_spans(Document* doc, VFile* file, DocSource* source);
// Gives back the bytes and the table, and empties the record.
void doc_source_free(DocSource* source);

// The text of an element as the parser read it, byte by byte: its bytes go into
// text[0 .. capacity-1] and the source offset of each into places[0 .. capacity-1]
// (either may be none). A tab gives several blanks, each placed on the tab; a closing
// tag's text begins with its '/'; no NUL is added. Returns the length of that text
// (so a call with capacity 0 measures it).
size_t doc_span_read(const DocSource* source, const DocSpan* span, char* text, size_t* places, size_t capacity);
// 1 when the element is a tag that its '>' ended (not the end of the file or a byte
// 0xFF). `tag` says whether the element is a tag.
int doc_span_closed(const DocSource* source, const DocSpan* span, int tag);
