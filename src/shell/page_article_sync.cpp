// Compares the article on top of the back stack with the one last told, once a pass of
// the loop (a string comparison), and follows a link the page asked for as a click
// on it would: only while the viewer is ready for a new article.
#include "shell/page_article_sync.h"

#include <cstdio>
#include <cstring>

#include "markup/document.h"
#include "platform/page_article.h"
#include "viewer/navigation.h"

void page_article_sync() {
    static char told[NAV_NAME_SIZE];
    static uint32_t told_depth = 0;
    char target[PAGE_ARTICLE_NAME_SIZE];
    if (g_nav.ready && page_article_take_request(target, sizeof target)) open_link(target, 1);
    const NavEntry* entry = nav_current();
    const Document* doc = nav_document();
    if (!entry || !doc || !g_nav.ready) return;
    if (told_depth == g_nav.top && std::strcmp(told, entry->name) == 0) return;
    std::snprintf(told, sizeof told, "%s", entry->name);
    told_depth = g_nav.top;
    page_article_shown(entry->name, doc->title, (int)g_nav.top);
}
