// A completed tag: its text cut in place into the name and its attributes, then
// names upper-cased and quotes taken off values.
#include <cstring>

#include "markup/doc_pool.h"
#include "markup/pml_internal.h"

// The first c in s that lies outside double quotes (each '"' toggles), or none.
static char* find_outside_quotes(char* s, char c) {
    int quoted = 0;
    for (; *s; s++) {
        if (*s == '"') quoted = !quoted;
        else if (*s == c && !quoted) return s;
    }
    return nullptr;
}

static Attribute* append_attribute(Document* doc, Element* tag, char* name) {
    auto* attribute = static_cast<Attribute*>(doc_pool_carve(doc, sizeof(Attribute), alignof(Attribute)));
    if (!attribute) return nullptr;
    attribute->name = name;
    if (tag->attributes_last) tag->attributes_last->next = attribute;
    else tag->attributes = attribute;
    tag->attributes_last = attribute;
    return attribute;
}

// Attributes are separated by exactly one space; a second space starts the next
// name. An attribute without '=' takes the whole remainder as its name and ends
// the splitting. Spaces and '=' belong to a value only inside double quotes.
int pml_split_attributes(Document* doc, Element* tag) {
    tag->storage |= ELEMENT_ATTRIBUTES_POOLED;
    char* text = tag->text;
    if (!text || text[0] == '!') return 1;
    char* space = find_outside_quotes(text, ' ');
    if (!space || space == text) return 1;
    *space = 0;
    char* rest = space + 1;
    size_t length = std::strlen(rest);
    if (length > 0 && rest[length - 1] == ' ') rest[length - 1] = 0;
    for (;;) {
        Attribute* attribute = append_attribute(doc, tag, rest);
        if (!attribute) return 0;
        char* equals = find_outside_quotes(rest, '=');
        if (!equals) return 1;
        *equals = 0;
        attribute->value = equals + 1;
        char* gap = find_outside_quotes(attribute->value, ' ');
        if (!gap) return 1;
        *gap = 0;
        rest = gap + 1;
    }
}

static void to_upper(char* s) {
    for (; *s; s++) {
        if (*s >= 'a' && *s <= 'z') *s = (char)(*s - 'a' + 'A');
    }
}

// A value that begins with '"' loses its first and its last character, whatever the
// last one is. A lone '"' becomes empty.
static char* strip_quotes(char* value) {
    if (!value || value[0] != '"') return value;
    size_t length = std::strlen(value);
    if (length >= 2) value[length - 1] = 0;
    return value + 1;
}

void pml_fold_tag(Element* tag) {
    if (tag->text) to_upper(tag->text);
    for (Attribute* attribute = tag->attributes; attribute; attribute = attribute->next) {
        to_upper(attribute->name);
        attribute->value = strip_quotes(attribute->value);
    }
}
