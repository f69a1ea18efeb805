// The link map's questions: the first and last link of a page or of the visible
// window, the last link, the nearest link across the spread, and the link under
// the mouse with its highlight rectangle.
#include <cstdlib>

#include "display/surface.h"
#include "layout/layout.h"

// Checks the count against the capacity as well as for zero, so every loop below that runs to
// link_count stays inside the links block.
static int has_links(const Document* doc) {
    return doc && doc->links && doc->link_count > 0 && doc->link_count <= doc->link_capacity;
}
static int valid_page(const Document* doc, int page) {
    // Rejects a negative page before the unsigned cast, and bounds it by both the page count and
    // the capacity of page_top.
    return doc->page_top && page >= 0 && (uint32_t)page < doc->page_count && (uint32_t)page < doc->page_capacity;
}
// Only areas with stay 0 take part in the keyboard walks below; areas of fixed regions are
// skipped.
static int scrolls(const LinkArea& link) { return link.stay == 0; }

int link_first_on_page(Document* doc, int page) {
    if (!has_links(doc) || !valid_page(doc, page)) return -1;
    for (uint32_t i = 0; i < doc->link_count; i++) {
        // The area's top relative to the page's top must fall in [0, view_height); its bottom may
        // run past the page. Example: page top 600 and view height 400 accept a link top of 950
        // (350) but not 1000 (400).
        int32_t top = doc->links[i].top - doc->page_top[page];
        if (scrolls(doc->links[i]) && top >= 0 && top < doc->view_height) return (int)i;
    }
    return -1;
}

int link_last_on_page(Document* doc, int page) {
    if (!has_links(doc) || !valid_page(doc, page)) return -1;
    for (int i = (int)doc->link_count - 1; i >= 0; i--) {
        const LinkArea& link = doc->links[i];
        // Unlike the first link on the page, the last one must fit whole, with its bottom at most
        // view_height below the page's top.
        int32_t top = link.top - doc->page_top[page], bottom = link.bottom - doc->page_top[page];
        if (scrolls(link) && top >= 0 && bottom <= doc->view_height) return i;
    }
    return -1;
}

int link_first_in_window(Document* doc, int window_top) {
    if (!has_links(doc)) return -1;
    for (uint32_t i = 0; i < doc->link_count; i++) {
        const LinkArea& link = doc->links[i];
        // The bottom is compared strictly here, while link_last_in_window accepts a bottom exactly
        // on the window's edge.
        if (scrolls(link) && link.top >= window_top && link.bottom < window_top + doc->view_height) return (int)i;
    }
    return -1;
}

int link_last_in_window(Document* doc, int window_top) {
    if (!has_links(doc)) return -1;
    for (int i = (int)doc->link_count - 1; i >= 0; i--) {
        const LinkArea& link = doc->links[i];
        if (scrolls(link) && link.top >= window_top && link.bottom <= window_top + doc->view_height) return i;
    }
    return -1;
}

int link_last(Document* doc) {
    if (!has_links(doc)) return -1;
    for (int i = (int)doc->link_count - 1; i >= 0; i--) {
        if (scrolls(doc->links[i])) return i;
    }
    return -1;
}

int link_nearest(Document* doc, int page_a, int page_b, int k) {
    if (!has_links(doc) || !valid_page(doc, page_a) || !valid_page(doc, page_b)) return -1;
    // k is checked against the count because links[k] is read before the loop.
    if (k < 0 || (uint32_t)k >= doc->link_count) return -1;
    // In 64 bits: in a long article a link far from the two pages can lie further
    // from them than 32 bits can tell.
    int64_t height = (int64_t)doc->links[k].top - doc->page_top[page_b];
    int best = -1;
    // Only distances under 10000 can win; when none does, the result is -1.
    int64_t best_distance = 10000;
    for (uint32_t i = 0; i < doc->link_count; i++) {
        if (!scrolls(doc->links[i])) continue;
        // Compares link k's offset below page_b's top with each link's offset below page_a's top.
        // Example: k at 1300 with page_b at 1200 gives 100; a link at 650 with page_a at 600 gives
        // 50, so their distance is 50.
        int64_t distance = std::llabs(height - ((int64_t)doc->links[i].top - doc->page_top[page_a]));
        if (distance < best_distance) {
            best_distance = distance;
            best = (int)i;
        }
    }
    return best;
}

// A point strictly inside the area, the area shifted by origin_x and moved up by `top`.
static int hits(const Document* doc, const LinkArea& link, int32_t rx, int32_t ry, int32_t top) {
    return rx > link.left + doc->origin_x && rx < link.right + doc->origin_x && ry > link.top - top &&
           ry < link.bottom - top;
}

static int link_at_page(Document* doc, int mouse_x, int mouse_y, int page, Rect* highlight) {
    if (!valid_page(doc, page)) return -1;
    int32_t top = doc->page_top[page];
    int32_t ry = mouse_y - doc->view_y, rx = mouse_x - doc->view_x;
    // The mouse is taken relative to the view, and a point below the page's height finds nothing.
    if (ry < 0 || ry > doc->page_bottom[page] - top) return -1;
    for (uint32_t i = 0; i < doc->link_count; i++) {
        const LinkArea& link = doc->links[i];
        if (!hits(doc, link, rx, ry, top)) continue;
        if (!highlight) return (int)i;
        // When a highlight is asked for, an area whose bottom lies below the view yields -1
        // instead of its index.
        if (link.bottom - top > doc->view_height) return -1;
        *highlight = {link.left + doc->origin_x + doc->view_x, link.top - top + doc->view_y,
                      link.right + doc->origin_x + doc->view_x, link.bottom - top + doc->view_y};
        return (int)i;
    }
    return -1;
}

static int link_at_scroll(Document* doc, int mouse_x, int mouse_y, int scroll, Rect* highlight) {
    if (mouse_y > doc->view_y + doc->view_height || mouse_y < doc->view_y) return -1;
    int32_t rx = mouse_x - doc->view_x;
    for (uint32_t i = 0; i < doc->link_count; i++) {
        const LinkArea& link = doc->links[i];
        // Areas of fixed (STAY 1) regions do not scroll.
        int32_t shift = link.stay == 1 ? 0 : scroll;
        if (!hits(doc, link, rx, mouse_y - doc->view_y + shift, 0)) continue;
        if (highlight) {
            int32_t top = link.top + doc->view_y - shift, bottom = link.bottom + doc->view_y - shift;
            // The highlight is clipped to the view. Example: view_y 20, height 400, scroll 500 and
            // a link from 480 to 530 give top 0, raised to 20, and bottom 50.
            if (top < doc->view_y) top = doc->view_y;
            if (bottom > doc->view_y + doc->view_height) bottom = doc->view_y + doc->view_height;
            *highlight = {link.left + doc->origin_x + doc->view_x, top, link.right + doc->origin_x + doc->view_x,
                          bottom};
        }
        return (int)i;
    }
    return -1;
}

int link_at(Document* doc, int mouse_x, int mouse_y, int position, Rect* highlight) {
    if (!has_links(doc)) return -1;
    // position is a page index when the document is paged, and a scroll offset otherwise.
    if (doc->paged) return link_at_page(doc, mouse_x, mouse_y, position, highlight);
    return link_at_scroll(doc, mouse_x, mouse_y, position, highlight);
}
