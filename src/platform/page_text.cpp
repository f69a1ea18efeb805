// The article's text and links passed on, as UTF-8, to the backend that listens.
#include "platform/page_text.h"

#include <string>
#include <vector>

#include "platform/codepage.h"

// Forwards an article's text and links to the one listener, converting every string from CP1250 to
// UTF-8 first; with no listener set nothing is converted.
static void (*s_listener)(const char*, const PageLink*, int) = nullptr;

void page_text_listen(void (*listener)(const char*, const PageLink*, int)) { s_listener = listener; }

int page_text_wanted() { return s_listener != nullptr; }

void page_text_shown(const char* text_cp1250, const PageLink* links_cp1250, int count) {
    if (!s_listener) return;
    if (count < 0 || !links_cp1250) count = 0;
    std::string text = cp1250_to_utf8(text_cp1250 ? text_cp1250 : "");
    // The converted strings live in `texts` (target at 2i, words at 2i+1) until this function
    // returns, so the UTF-8 PageLink pointers stay valid only during the listener call.
    std::vector<std::string> texts;
    texts.reserve((size_t)count * 2);
    for (int i = 0; i < count; i++) {
        texts.push_back(cp1250_to_utf8(links_cp1250[i].target ? links_cp1250[i].target : ""));
        texts.push_back(cp1250_to_utf8(links_cp1250[i].words ? links_cp1250[i].words : ""));
    }
    std::vector<PageLink> links((size_t)count);
    for (int i = 0; i < count; i++) links[(size_t)i] = {texts[(size_t)i * 2].c_str(), texts[(size_t)i * 2 + 1].c_str()};
    s_listener(text.c_str(), links.data(), count);
}
