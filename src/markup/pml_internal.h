// The PML parser's working state and the steps doc_parse runs in order: tokenizing
// (its character source is in pml_source.h), attribute splitting, case folding and
// the clean-up of text runs. Private to src/markup/.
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

// One parse's state, reset at the start of every doc_parse and meaningless after it.
// Lives on the caller's stack; only a grown token buffer is allocated.
struct PmlParser {
    Document* doc;
    VFile* file;
    int in_tag;        // the token being read is a tag
    int tag_pending;   // a '<' has been met and its '>' not yet
    int in_pre;        // preformatted mode
    int token_start;   // a token was just completed and no non-delimiter read since
    Element* last_text;
    int space_seen;    // flags of the latest delimiter test
    int line_seen;
    unsigned column;   // bytes delivered on the current line (only its value mod 8 matters)
    int tab_owed;      // spaces still owed for a tab
    unsigned char* token;  // the fixed buffer, or a grown mem_alloc block
    size_t token_length;
    size_t token_capacity;  // usable bytes, not counting the NUL
    unsigned char fixed[PML_TOKEN_SIZE];
};

// Resets the state for a parse of doc from file.
void pml_reset(PmlParser* parser, Document* doc, VFile* file);
// Releases a grown token buffer.
void pml_release(PmlParser* parser);

// First pass: reads the whole file into elements. Returns 1, or 0 when memory runs out.
int pml_tokenize(PmlParser* parser);
// Second pass over one tag element: cuts its text into the name and attributes.
// Returns 1, or 0 when memory runs out for an attribute.
int pml_split_attributes(Element* tag);
// Third pass over one tag element: upper-case names, quotes taken off values.
void pml_fold_tag(Element* tag);
// Third pass over one text element: trims words and decodes entities in place.
void pml_clean_text(Element* text);
// Decodes the five entities of a text in place, with the reader's historic rules.
void pml_decode_entities(char* text);
