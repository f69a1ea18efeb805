// The tokenizer: reads the input byte by byte and turns each token (a word, a
// preformatted line or a tag) into a finished element. Runs of bytes that cannot end
// a token or change the state are taken in one step.
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/memory.h"
#include "markup/doc_pool.h"
#include "markup/pml_internal.h"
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
static int is_pre_name(const char* text, size_t length) {
    return length == 3 && (std::strcmp(text, "pre") == 0 || std::strcmp(text, "PRE") == 0);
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

// Makes an element of the first `length` bytes of the token. A tag loses its leading
// '/' (a closing tag) and switches preformatted mode when it is PRE.
static int complete_token(PmlParser* parser, size_t length, int line_end, int space_after) {
    Element* element = doc_pool_element(parser->doc);
    if (!element) return 0;
    Document* doc = parser->doc;
    element->prev = doc->last;
    if (doc->last) doc->last->next = element;
    else doc->first = element;
    doc->last = element;
    element->line_end = line_end;
    element->space_after = space_after;
    int closing = parser->in_tag && length > 0 && parser->token[0] == '/';
    size_t skip = closing ? 1 : 0;
    element->text = static_cast<char*>(doc_pool_carve(doc, length - skip + 1, 1));
    if (!element->text) return 0;
    element->storage = ELEMENT_TEXT_POOLED;
    std::memcpy(element->text, parser->token + skip, length - skip);
    if (!parser->in_tag) {
        element->kind = ELEMENT_TEXT;
        element->form = parser->in_pre ? FORM_PRE_LINE : FORM_WORD;
        parser->last_text = element;
    } else {
        element->kind = ELEMENT_TAG;
        element->form = closing ? FORM_CLOSE_TAG : FORM_OPEN_TAG;
        if (is_pre_name(element->text, length - skip)) parser->in_pre = !closing;
    }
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

namespace {
// Bytes that may end a token or change the source's state, per kind of token: a
// word, a tag, a preformatted line. Every other byte is simply kept.
enum : unsigned char { STOPS_WORD = 1, STOPS_TAG = 2, STOPS_PRE = 4, STOPS_ALL = 7 };

struct StopTable {
    unsigned char of[256];
    constexpr StopTable() : of{} {
        of[(unsigned char)'\t'] = of[(unsigned char)'\r'] = of[(unsigned char)'\n'] = STOPS_ALL;
        of[PML_END_BYTE] = of[(unsigned char)'>'] = STOPS_ALL;
        of[(unsigned char)' '] = STOPS_WORD;
        of[(unsigned char)'<'] = STOPS_WORD | STOPS_PRE;
    }
};
constexpr StopTable k_stops;
}  // namespace

// The end of the run of kept bytes that starts at `at`: the first byte that may stop
// the token (sixteen at a time where SSE2 is; the vector test also stops at other
// control bytes, which the byte-by-byte path then keeps as any byte).
static const unsigned char* plain_run_end(const unsigned char* at, const unsigned char* end, unsigned char mask) {
#if defined(__SSE2__)
    // Stops in every state: '>', 0xFF and the control bytes up to CR (tab, LF, CR);
    // a word also stops at a blank and below, a word or a line at '<'.
    const __m128i low = _mm_set1_epi8(mask == STOPS_WORD ? 0x20 : 0x0D);
    const __m128i open = _mm_set1_epi8(mask == STOPS_TAG ? '>' : '<');
    const __m128i close = _mm_set1_epi8('>'), all_ones = _mm_set1_epi8((char)0xFF);
    while (end - at >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i stops = _mm_cmpeq_epi8(_mm_min_epu8(bytes, low), bytes);
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, open));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, close));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, all_ones));
        unsigned found = (unsigned)_mm_movemask_epi8(stops);
        if (found) return at + __builtin_ctz(found);
        at += 16;
    }
#endif
    while (at < end && !(k_stops.of[*at] & mask)) at++;
    return at;
}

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

int pml_tokenize(PmlParser* parser) {
    while (pml_more(parser)) {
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
            if (!complete_token(parser, parser->token_length - 1, parser->line_seen, parser->space_seen)) return 0;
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
    return complete_token(parser, parser->token_length, 0, 0);
}
