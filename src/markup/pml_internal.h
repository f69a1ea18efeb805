// The PML parser's working state and its steps: tokenizing (its character source is
// in pml_source.h), and for each completed token the attribute splitting and case
// folding of a tag or the clean-up of a text run. Private to src/markup/.
#pragma once
#include <cstddef>
#include <cstdint>

#include "markup/document.h"
#include "vdisk/vdisk.h"

enum {
    PML_TOKEN_SIZE = 20240,  // 20,239 bytes of token and a terminating NUL
    PML_TAB_WIDTH = 8,
    PML_END_BYTE = 0xFF,  // how a loose file's end of input arrives from vfile_getc
};

struct DocSource;

// One parse's state, reset at the start of every doc_parse and meaningless after it.
// Lives on the caller's stack; only a grown token buffer is allocated. The input is
// the whole file in memory: an archive entry's own block, or a loose file read whole
// and followed by the byte 0xFF, as its end arrives through the stream calls.
struct PmlParser {
    Document* doc;
    const unsigned char* data;  // the first byte of the input
    const unsigned char* at;    // the next byte to read
    const unsigned char* end;
    int in_tag;        // the token being read is a tag
    int tag_pending;   // a '<' has been met and its '>' not yet
    int in_pre;        // preformatted mode
    int token_start;   // a token was just completed and no non-delimiter read since
    Element* last_text;
    int space_seen;    // flags of the latest delimiter test
    int line_seen;
    unsigned column;   // bytes delivered on the current line (only its value mod 8 matters)
    int tab_owed;      // spaces still owed for a tab
    // Where the token being read began, kept once per token for the spans: its first
    // byte and the column after that byte, and the '<' of the tag the parser is
    // reading.
    const unsigned char* token_first;
    unsigned token_column;
    const unsigned char* tag_open;
    DocSource* spans;      // where each element's span goes, or none (a normal parse)
    unsigned char* token;  // the fixed buffer, or a grown mem_alloc block
    size_t token_length;
    size_t token_capacity;  // usable bytes, not counting the NUL
    unsigned char fixed[PML_TOKEN_SIZE];
};

// Resets the state for a parse of doc from the `size` bytes at data.
void pml_reset(PmlParser* parser, Document* doc, const unsigned char* data, size_t size);
// Releases a grown token buffer.
void pml_release(PmlParser* parser);

// Reads the whole input into finished elements (and, with parser->spans, their spans).
// Returns 1, or 0 when memory runs out.
int pml_tokenize(PmlParser* parser);
// Records the span of the element about to be completed, whose text ends at `end`.
// Returns 1, or 0 when memory runs out for the table.
int pml_note_span(PmlParser* parser, const unsigned char* end);
// A tag element of doc without attributes: cuts its text into the name and
// attributes (records from the document's pool, and so marked). Returns 1, or 0
// when memory runs out for an attribute.
int pml_split_attributes(Document* doc, Element* tag);
// A tag element: upper-case names, quotes taken off values.
void pml_fold_tag(Element* tag);
// A text element of `length` bytes: trims a word and decodes entities in place.
void pml_clean_text(Element* text, size_t length);
// Decodes the five entities of a text in place, with the reader's historic rules.
void pml_decode_entities(char* text);
