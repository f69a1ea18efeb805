// The keyboard link cursor: which links the view shows, and moving the cursor to a
// link under the mouse or to the first link of a new document.
#include "viewer/link_cursor.h"

#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "viewer/navigation.h"
#include "viewer/viewer_state.h"

// In paged layout the view shows two pages, view_page and the one after it, so each column gets
// its own first and last link. Otherwise one window starting at view_page is used, and -1 marks
// the right column as having no links. Without a document the old ranges stay as they were.
void update_visible_links() {
    Document* doc = nav_document();
    if (!doc) return;
    int p = g_view.view_page;
    if (doc->paged) {
        g_cursor.left_first = link_first_on_page(doc, p);
        g_cursor.left_last = link_last_on_page(doc, p);
        g_cursor.right_first = link_first_on_page(doc, p + 1);
        g_cursor.right_last = link_last_on_page(doc, p + 1);
    } else {
        g_cursor.left_first = link_first_in_window(doc, p);
        g_cursor.left_last = link_last_in_window(doc, p);
        g_cursor.right_first = g_cursor.right_last = -1;
    }
}

// The ranges are refreshed first so the choice sees the new view. The cursor goes to index 0 of
// the left column, or of the right column when the left page has no links. It is left unchanged
// when neither page has links.
void reset_link_cursor() {
    Document* doc = nav_document();
    update_visible_links();
    if (!doc) return;
    if (!doc->paged) {
        g_cursor.column = 0;
        g_cursor.index = 0;
    } else if (g_cursor.left_first != -1) {
        g_cursor.column = 0;
        g_cursor.index = 0;
    } else if (g_cursor.right_first != -1) {
        g_cursor.column = 1;
        g_cursor.index = 0;
    }
}

// In scrolled layout the index is the link number itself. In paged layout it is the offset from
// its column's first link: with left_first 4, link 6 gives column 0 and index 2. A link outside
// both ranges leaves the cursor unchanged.
void sync_link_cursor(int link) {
    Document* doc = nav_document();
    if (!doc || link == -1) return;
    if (!doc->paged) {
        g_cursor.index = link;
    } else if (link >= g_cursor.left_first && link <= g_cursor.left_last && g_cursor.left_first != -1) {
        g_cursor.column = 0;
        g_cursor.index = link - g_cursor.left_first;
    } else if (link >= g_cursor.right_first && link <= g_cursor.right_last && g_cursor.right_first != -1) {
        g_cursor.column = 1;
        g_cursor.index = link - g_cursor.right_first;
    }
}
