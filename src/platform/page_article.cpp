// The article shown, passed on to the backend that listens, and the one article a
// backend asked for, kept until the program's next turn.
#include "platform/page_article.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"

// Holds three pieces of state shared across calls: the listener a backend set, a one-slot request
// mailbox and the last link target followed. Titles are converted from CP1250 before the listener
// sees them. A new request overwrites one not yet taken. The recorded link target lets
// page_article_anchor return its '#' part once that article shows.
static void (*s_listener)(const char*, const char*, int) = nullptr;
static char s_request[PAGE_ARTICLE_NAME_SIZE];
static char s_opening[PAGE_ARTICLE_NAME_SIZE];

void page_article_listen(void (*listener)(const char*, const char*, int)) { s_listener = listener; }

void page_article_shown(const char* name, const char* title_cp1250, int depth) {
    if (!s_listener || !name) return;
    std::string title = title_cp1250 ? cp1250_to_utf8(title_cp1250) : std::string();
    s_listener(name, title.c_str(), depth);
}

void page_article_request(const char* target) {
    if (!target) return;
    std::snprintf(s_request, sizeof s_request, "%s", target);
}

int page_article_pending() { return s_request[0] != 0; }

int page_article_take_request(char* target, int capacity) {
    if (!s_request[0] || !target || capacity <= 0) return 0;
    std::snprintf(target, (size_t)capacity, "%s", s_request);
    // Emptying the slot makes page_article_pending return 0 and a second take return 0 until the
    // next request.
    s_request[0] = 0;
    return 1;
}

void page_article_opening(const char* target) {
    std::snprintf(s_opening, sizeof s_opening, "%s", target ? target : "");
}

// With s_opening "Rome#history", name "Rome" gets "#history"; "Romes", or a target without '#',
// gets "".
const char* page_article_anchor(const char* name) {
    const char* hash = std::strchr(s_opening, '#');
    if (!name || !hash) return "";
    size_t length = (size_t)(hash - s_opening);
    return std::strlen(name) == length && std::strncmp(name, s_opening, length) == 0 ? hash : "";
}
