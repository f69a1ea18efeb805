// The tokenizer: reads the input byte by byte and turns each token (a word, a
// preformatted line or a tag) into a finished element. Runs of bytes that cannot end
// a token or change the state are taken in one step, and the common tokens (a word
// between blanks, a tag without tabs or line ends) straight from the input.
#include <cstdint>
#include <cstring>

#include "base/memory.h"
#include "markup/doc_pool.h"
#include "markup/pml_internal.h"
#include "markup/pml_scan.h"
#include "markup/pml_source.h"

void pml_reset(PmlParser* parser, Document* doc, const unsigned char* data, size_t size) {
    parser->doc = doc;
    parser->data = data;
    parser->at = data;
    parser->end = data + size;
    parser->in_tag = 0;
    parser->tag_pending = 0;
    parser->in_pre = 0;
    parser->token_start = 1;
    parser->last_text = nullptr;
    parser->space_seen = 0;
    parser->line_seen = 0;
    parser->column = 0;
    parser->tab_owed = 0;
    parser->token_first = data;
    parser->token_column = 0;
    parser->tag_open = data;
    parser->spans = nullptr;
    parser->token = parser->fixed;
    parser->token_length = 0;
    parser->token_capacity = PML_TOKEN_SIZE - 1;
}

void pml_release(PmlParser* parser) {
    if (parser->token != parser->fixed) mem_free(parser->token);
    parser->token = parser->fixed;
    parser->token_capacity = PML_TOKEN_SIZE - 1;
}

// The fixed buffer holds 20,239 bytes. A longer word, line or tag is kept whole: the
// buffer doubles into a mem_alloc block rather than cutting the token or writing past.
static int token_reserve(PmlParser* parser, size_t extra) {
    if (parser->token_capacity - parser->token_length >= extra) return 1;
    size_t capacity = parser->token_capacity;
    while (capacity - parser->token_length < extra) {
        if (capacity * 2 < capacity) return 0;
        capacity *= 2;
    }
    auto* grown = static_cast<unsigned char*>(mem_alloc(capacity + 1));
    if (!grown) return 0;
    std::memcpy(grown, parser->token, parser->token_length);
    if (parser->token != parser->fixed) mem_free(parser->token);
    parser->token = grown;
    parser->token_capacity = capacity;
    return 1;
}

static int token_push(PmlParser* parser, unsigned char c) {
    if (!token_reserve(parser, 1)) return 0;
    parser->token[parser->token_length++] = c;
    return 1;
}

// Only the exact spellings switch preformatted mode; '<Pre>' or '<PRE WIDTH=80>' do not.
// The text is NUL-terminated, so its four bytes compare as the whole name.
static int is_pre_name(const char* text, size_t length) {
    return length == 3 && (std::memcmp(text, "pre", 4) == 0 || std::memcmp(text, "PRE", 4) == 0);
}

// Copies `length` bytes; most tokens are short words, which two overlapping moves
// copy without the call a general copy costs.
static inline void copy_token(char* to, const unsigned char* from, size_t length) {
    if (length >= 8 && length <= 16) {
        uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + length - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + length - 8, &tail, 8);
    } else if (length >= 4 && length < 8) {
        uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + length - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + length - 4, &tail, 4);
    } else if (length < 4) {
        for (size_t i = 0; i < length; i++) to[i] = (char)from[i];
    } else {
        std::memcpy(to, from, length);
    }
}

// A text run is trimmed and decoded; a tag is cut into its name and attributes and
// folded. `length` is the length of the element's text.
static int finish_element(PmlParser* parser, Element* element, size_t length) {
    if (element->kind == ELEMENT_TEXT) {
        pml_clean_text(element, length);
        return 1;
    }
    if (!pml_split_attributes(parser->doc, element)) return 0;
    pml_fold_tag(element);
    return 1;
}

// Makes an element of the `length` bytes of a token. A tag loses its leading '/' (a
// closing tag) and switches preformatted mode when it is PRE. `clean` 0: a text run
// known to need no clean-up (no blank at either end, no ';').
static int complete_token(PmlParser* parser, const unsigned char* token, size_t length, int line_end,
                          int space_after, int clean = 1) {
    Element* element = doc_pool_element(parser->doc);
    if (!element) return 0;
    Document* doc = parser->doc;
    element->prev = doc->last;
    if (doc->last) doc->last->next = element;
    else doc->first = element;
    doc->last = element;
    element->line_end = line_end;
    element->space_after = space_after;
    int closing = parser->in_tag && length > 0 && token[0] == '/';
    size_t skip = closing ? 1 : 0;
    element->text = static_cast<char*>(doc_pool_carve(doc, length - skip + 1, 1));
    if (!element->text) return 0;
    element->storage = ELEMENT_TEXT_POOLED;
    copy_token(element->text, token + skip, length - skip);
    if (!parser->in_tag) {
        element->kind = ELEMENT_TEXT;
        element->form = parser->in_pre ? FORM_PRE_LINE : FORM_WORD;
        parser->last_text = element;
    } else {
        element->kind = ELEMENT_TAG;
        element->form = closing ? FORM_CLOSE_TAG : FORM_OPEN_TAG;
        if (is_pre_name(element->text, length - skip)) parser->in_pre = !closing;
    }
    if (!clean && element->kind == ELEMENT_TEXT) return 1;
    return finish_element(parser, element, length - skip);
}

// At the start of a token outside preformatted mode, runs of delimiters are skipped;
// whitespace right after a completed token (a tag included) is credited to the last
// text run, also when it ends the data, as it is in a loose file. Leaves the first
// byte kept in *c and returns whether it is a delimiter (only possible at the end of
// the data), judged once. A '>' skipped here closes an empty tag ('x<>y'), so what
// follows is text again instead of the rest of the file becoming one endless tag.
static int skip_delimiters(PmlParser* parser, unsigned char* c) {
    for (;;) {
        int pending = parser->tag_pending;
        int delimiter = pml_is_delimiter(parser, *c);
        if (pending && !parser->tag_pending) parser->in_tag = 0;
        if (!delimiter) return 0;
        if (*c == '<') parser->tag_open = parser->at - 1;
        if (!parser->in_tag && parser->token_start && parser->space_seen) {
            if (parser->last_text) parser->last_text->space_after = 1;
            parser->token_start = 0;
        }
        if (!pml_more(parser)) return 1;
        *c = pml_next_char(parser);
        parser->token[0] = *c;
    }
}

using namespace pml_scan;

// Inside a token, with no tab owing spaces: keeps every byte up to the next one that
// needs the byte-by-byte path.
static int take_plain_run(PmlParser* parser) {
    unsigned char mask = parser->in_tag ? STOPS_TAG : parser->in_pre ? STOPS_PRE : STOPS_WORD;
    const unsigned char* start = parser->at;
    const unsigned char* at = plain_run_end(start, parser->end, mask);
    size_t run = (size_t)(at - start);
    if (run == 0) return 1;
    if (!token_reserve(parser, run)) return 0;
    std::memcpy(parser->token + parser->token_length, start, run);
    parser->token_length += run;
    parser->column += (unsigned)run;
    parser->at = at;
    return 1;
}

// Outside preformatted mode and outside a tag, at the start of a token: skips blanks,
// line ends, tabs and the spaces a tab still owes, as the delimiter skipping does (the
// first of them credits the last text run with the space after it), and a 0xFF among
// them (first, it would end an empty run). The input's last byte is left to the
// byte-by-byte path, which makes an empty run of a blank there.
static void skip_blanks(PmlParser* parser) {
    const unsigned char* at = parser->at;
    const unsigned char* last = parser->end - 1;
    if (at > last) return;
    unsigned column = parser->column + (unsigned)parser->tab_owed;
    int skipped = parser->tab_owed > 0;
    parser->tab_owed = 0;
    for (; at < last; at++) {
        unsigned char c = *at;
        if (c == ' ' || c == '\r' || (c == PML_END_BYTE && skipped)) column++;
        else if (c == '\n') column = 0;
        else if (c == '\t') column += PML_TAB_WIDTH - column % PML_TAB_WIDTH;
        else break;
        skipped = 1;
    }
    parser->at = at;
    parser->column = column;
    if (skipped && parser->token_start) {
        if (parser->last_text) parser->last_text->space_after = 1;
        parser->token_start = 0;
    }
}

// A word ended by a blank, a line end, a tab, '<' or 0xFF, taken from the input as
// the byte-by-byte path would gather it. 1 when taken (2 when a tag follows), 0 when
// that path must read it (it begins with a delimiter, or ends the input), -1 when
// memory runs out.
static int take_word(PmlParser* parser) {
    const unsigned char* start = parser->at;
    if (k_ends.of[*start] & ENDS_WORD) return 0;
    int semicolon;
    const unsigned char* stop = word_end(start + 1, parser->end, &semicolon);
    if (stop == parser->end) return 0;
    unsigned char c = *stop;
    size_t length = (size_t)(stop - start);
    unsigned column = parser->column + (unsigned)length;
    parser->token_start = 0;
    if (!complete_token(parser, start, length, 0, c != '<' && c != PML_END_BYTE, semicolon || *start == ';')) return -1;
    parser->at = stop + 1;
    if (c == '\t') parser->tab_owed = PML_TAB_WIDTH - 1 - (int)(column % PML_TAB_WIDTH);
    parser->column = c == '\n' ? 0 : column + 1;
    if (c == '<') {
        parser->tag_pending = 1;
        parser->tag_open = stop;
    }
    parser->in_tag = c == '<';
    parser->token_start = 1;
    return c == '<' ? 2 : 1;
}

// A '<' at the start of a token, followed by a byte that goes into the tag: read as
// the delimiter skipping reads it, so the tag's text starts next. 0 (nothing read)
// when the byte after it needs the byte-by-byte path.
static int open_tag(PmlParser* parser) {
    const unsigned char* at = parser->at;
    if (parser->end - at < 2 || k_ends.of[at[1]] != 0) return 0;
    parser->tag_open = at;
    parser->tag_pending = 1;
    parser->in_tag = 1;
    parser->token_start = 0;
    parser->column++;
    parser->at = at + 1;
    return 1;
}

// A tag's text up to its '>', without tabs or line ends, taken from the input. 1 when
// taken, 0 when the byte-by-byte path must read it, -1 when memory runs out.
static int take_tag(PmlParser* parser) {
    const unsigned char* start = parser->at;
    if (start >= parser->end || (k_ends.of[*start] & ENDS_TAG)) return 0;
    const unsigned char* stop = tag_end(start + 1, parser->end);
    if (stop == parser->end || *stop != '>') return 0;
    size_t length = (size_t)(stop - start);
    parser->token_start = 0;
    parser->tag_pending = 0;
    if (!complete_token(parser, start, length, 0, 0)) return -1;
    parser->at = stop + 1;
    parser->column += (unsigned)length + 1;
    parser->in_tag = 0;
    parser->token_start = 1;
    return 1;
}

// At the start of a token: words and tags read whole from the input, one after the
// other, for as long as they can be (words outside preformatted mode only). Whether
// the next token is a tag is carried along rather than read back from the state just
// written. Returns 0 when the byte-by-byte path must read on, -1 when memory runs out.
static int take_whole_tokens(PmlParser* parser) {
    int tag = parser->in_tag;
    if (tag ? !parser->tag_pending || parser->tab_owed > 0 : parser->tag_pending) return 0;
    for (;;) {
        if (!tag) {
            if (parser->in_pre) return 0;
            skip_blanks(parser);
            if (parser->at >= parser->end) return 0;
            if (*parser->at != '<') {
                int taken = take_word(parser);
                if (taken <= 0) return taken;
                tag = taken == 2;
                continue;
            }
            if (!open_tag(parser)) return 0;
        }
        int taken = take_tag(parser);
        if (taken <= 0) return taken;
        tag = 0;
    }
}

int pml_tokenize(PmlParser* parser) {
    // The spans need the byte-by-byte path's note of where each token began.
    int whole = !parser->spans;
    while (pml_more(parser)) {
        if (whole && parser->token_length == 0) {
            if (take_whole_tokens(parser) < 0) return 0;
            if (!pml_more(parser)) break;
        }
        unsigned char c = pml_next_char(parser);
        if (!token_push(parser, c)) return 0;
        int delimiter;
        if (parser->token_length == 1) {
            delimiter = c != PML_END_BYTE && !parser->in_pre ? skip_delimiters(parser, &c) : pml_is_delimiter(parser, c);
            parser->token_first = parser->at - 1;
            parser->token_column = parser->column;
        } else {
            delimiter = pml_is_delimiter(parser, c);
        }
        parser->token_start = 0;
        if (delimiter) {
            if (parser->spans && !pml_note_span(parser, parser->at - 1)) return 0;
            if (!complete_token(parser, parser->token, parser->token_length - 1, parser->line_seen,
                                parser->space_seen))
                return 0;
            if (c == '<') parser->tag_open = parser->at - 1;
            parser->in_tag = c == '<';
            parser->token_length = 0;
            parser->token_start = 1;
        }
        if (parser->tag_pending) parser->in_tag = 1;
        if (!delimiter && parser->tab_owed == 0 && !take_plain_run(parser)) return 0;
    }
    if (parser->token_length == 0) return 1;
    if (parser->spans && !pml_note_span(parser, parser->at)) return 0;
    return complete_token(parser, parser->token, parser->token_length, 0, 0);
}
