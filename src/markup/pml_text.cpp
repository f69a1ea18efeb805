// The clean-up of a completed text run: a word trimmed, and the five entities
// decoded in place with the historic rules readers' articles rely on.
#include <cstring>

#include "markup/pml_internal.h"

const PmlEntity g_pml_entities[PML_ENTITY_COUNT] = {
    {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&nbsp;", ' '},
};

static int is_trimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

static void trim(char* text, size_t length) {
    while (length > 0 && is_trimmed(text[length - 1])) text[--length] = 0;
    size_t lead = 0;
    while (lead < length && is_trimmed(text[lead])) lead++;
    if (lead > 0) std::memmove(text, text + lead, length - lead + 1);
}

// Whether head followed by tail up to semi is a leading part of name: a reference
// may be cut short ('&l;' reads as '&lt;', '&;' as '&quot;').
static int reference_matches(char head, const char* tail, const char* semi, const char* name) {
    if (head != name[0]) return 0;
    return std::strncmp(tail, name + 1, (size_t)(semi - tail)) == 0;
}

// Tries the five entities in order on the reference that starts with head and goes
// on at tail. Each match replaces the reference through its ';' by one character,
// which the comparisons after it then see. Returns 1 when any matched.
static int replace_reference(char* head, const char** tail) {
    int matched = 0;
    for (const PmlEntity& entity : g_pml_entities) {
        const char* semi = std::strchr(*tail, ';');
        if (!semi) break;
        if (!reference_matches(*head, *tail, semi, entity.name)) continue;
        *head = entity.replacement;
        *tail = semi + 1;
        matched = 1;
    }
    return matched;
}

// Decoding goes left to right and stops at the first reference that matches nothing
// or at a ';' before the next '&'. After a replacement the search goes on just past
// the new character, but when only a ';' lies ahead that character stands in for
// the '&' (so '&amp;lt;' ends as '<'). The text is compacted as it goes: `out` ends
// the decoded part and `in` starts the part not yet read, so long runs of
// references cost linear time.
void pml_decode_entities(char* text) {
    size_t out = 0;
    size_t in = 0;
    int replaced = 0;
    for (;;) {
        const char* amp = std::strchr(text + in, '&');
        const char* semi = std::strchr(text + in, ';');
        if (!semi || (amp && semi < amp) || (!amp && !replaced)) break;
        char head;
        const char* tail;
        if (amp) {
            size_t skipped = (size_t)(amp - (text + in));
            std::memmove(text + out, text + in, skipped);
            out += skipped;
            in += skipped;
            head = '&';
            tail = amp + 1;
            if (!replace_reference(&head, &tail)) break;
            text[out++] = head;
        } else {
            head = text[out - 1];
            tail = text + in;
            if (!replace_reference(&head, &tail)) break;
            text[out - 1] = head;
        }
        in = (size_t)(tail - text);
        replaced = 1;
    }
    if (in > out) std::memmove(text + out, text + in, std::strlen(text + in) + 1);
}

// Most runs are short words: a plain loop costs less than a library call for them.
static int has_semicolon(const char* text, size_t length) {
    if (length > 32) return std::memchr(text, ';', length) != nullptr;
    for (size_t i = 0; i < length; i++) {
        if (text[i] == ';') return 1;
    }
    return 0;
}

// The text ends at its first NUL byte, as every reader sees it. The tokenizer never
// keeps a blank in a word, so the trim is a check of its two ends (a NUL inside
// would end the text at a byte that is no blank either). Decoding needs a ';':
// without one the text stays as it is.
void pml_clean_text(Element* element, size_t length) {
    char* text = element->text;
    if (!text || length == 0) return;
    if (element->form == FORM_WORD && (is_trimmed(text[0]) || is_trimmed(text[length - 1])))
        trim(text, std::strlen(text));
    if (has_semicolon(text, length)) pml_decode_entities(text);
}
