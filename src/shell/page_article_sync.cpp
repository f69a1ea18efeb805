// Compares the article on top of the back stack with the one last told, once a pass of
// the loop (a string comparison), and follows a link the page asked for as a click
// on it would: only while the viewer is ready for a new article. A page that keeps the
// article's text gets it with each change; a page that lets the reader skip the start
// covers learns while they show.
#include "shell/page_article_sync.h"

#include <cstdio>
#include <cstring>

#include "markup/document.h"
#include "platform/page_article.h"
#include "platform/page_covers.h"
#include "shell/page_text_publish.h"
#include "viewer/covers.h"
#include "viewer/navigation.h"

void page_article_sync() {
    static char told[(int)NAV_NAME_SIZE + (int)PAGE_ARTICLE_NAME_SIZE];
    static char told_article[NAV_NAME_SIZE];
    static uint32_t told_depth = 0;
    char target[PAGE_ARTICLE_NAME_SIZE];
    // The start covers end early when the page asks (its reader chose to skip them).
    if (page_covers_take_skip()) covers_skip_start();
    page_covers_showing(covers_starting());
    if (g_nav.ready && page_article_take_request(target, sizeof target)) open_link(target, 1);
    const NavEntry* entry = nav_current();
    const Document* doc = nav_document();
    if (!entry || !doc || !g_nav.ready) return;
    // The name with the anchor of the link that led to it ("readers.pml#history").
    char shown[(int)NAV_NAME_SIZE + (int)PAGE_ARTICLE_NAME_SIZE];
    std::snprintf(shown, sizeof shown, "%s%s", entry->name, page_article_anchor(entry->name));
    int same_article = std::strcmp(told_article, entry->name) == 0;
    if (told_depth == g_nav.top && std::strcmp(told, shown) == 0) return;
    std::snprintf(told, sizeof told, "%s", shown);
    std::snprintf(told_article, sizeof told_article, "%s", entry->name);
    int text_changed = told_depth != g_nav.top || !same_article;
    told_depth = g_nav.top;
    page_article_shown(shown, doc->title, (int)g_nav.top);
    // An anchor within the article shown changes the address, not the text.
    if (text_changed) page_text_publish(doc->path ? doc->path : entry->name);
}
