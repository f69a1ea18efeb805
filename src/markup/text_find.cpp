// Naive left-to-right substring searches over code page 1250 text: exact, and with
// the ASCII letters folded.
#include "markup/document.h"

static unsigned char fold_ascii(unsigned char c) { return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 32) : c; }

// After a failed partial match the search restarts one position after where it began.
template <typename Same>
static int find_with(const char* needle, const char* text, Same same) {
    if (!needle || !text) return -1;
    for (int start = 0; text[start]; start++) {
        int i = 0;
        while (needle[i] && text[start + i] && same((unsigned char)needle[i], (unsigned char)text[start + i])) i++;
        if (!needle[i]) return start;
        if (!text[start + i]) return -1;
    }
    return needle[0] ? -1 : 0;
}

int text_find(const char* needle, const char* text) {
    return find_with(needle, text, [](unsigned char a, unsigned char b) { return a == b; });
}

int text_find_nocase(const char* needle, const char* text) {
    return find_with(needle, text, [](unsigned char a, unsigned char b) { return fold_ascii(a) == fold_ascii(b); });
}
