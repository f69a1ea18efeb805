// The navigation stack: following links of every form, opening documents at their
// anchors, going back to where the reader was, and reloading the article shown.
#include "viewer/navigation.h"

#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "platform/shell_open.h"
#include "platform/window.h"
#include "shell/app.h"
#include "vdisk/vdisk.h"
#include "viewer/link_cursor.h"
#include "viewer/music.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"

NavStack g_nav;

// The document drawn now: normally the top entry's, none while a switch runs.
static Document* s_current = nullptr;

NavEntry* nav_current() { return g_nav.top > 0 ? &g_nav.entries[g_nav.top] : nullptr; }
Document* nav_document() { return s_current; }

void reset_nav_positions() {
    for (NavEntry& e : g_nav.entries) {
        e.doc = nullptr;
        e.x_offset = e.y_offset = e.paged = 0;
    }
    g_nav.top = 0;
    g_nav.ready = 0;
    s_current = nullptr;
}

static int starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Positions for an anchor: the y of the section of that name (the section list
// holds each name once). 1 when one was found.
static int anchor_position(Document* doc, const char* anchor, int32_t* x_offset, int32_t* y_offset) {
    Display* d = g_app.display;
    int32_t y = 0;
    if (!d || d->viewport_height <= 0 || !doc_section_y(doc, anchor, &y)) return 0;
    *x_offset = (y / d->viewport_height) * (d->viewport_width / 2);
    *y_offset = y;
    return 1;
}

// A full stack drops its oldest entry (entry 1) so that a push always has room.
static void make_room() {
    if (g_nav.top + 1 < NAV_STACK_SIZE) return;
    std::memmove(&g_nav.entries[1], &g_nav.entries[2], sizeof(NavEntry) * (NAV_STACK_SIZE - 2));
    g_nav.entries[NAV_STACK_SIZE - 1] = NavEntry{};
    g_nav.top--;
}

// Loads the named document, noting it in the history; "error.pml" stands in for a
// document that cannot be loaded. A name too long for an entry, or an empty one
// (which would match the archive's first file), is treated as missing.
static Document* load_document(const char* name, int refused) {
    size_t length = std::strlen(name);
    Document* doc = (!refused && length > 0 && length < NAV_NAME_SIZE) ? doc_load(name) : nullptr;
    if (!refused && length > 0 && !history_contains(name)) history_add(name);
    return doc ? doc : doc_load("error.pml");
}

// The view page the presentation will compute for the entry's position, clamped as
// it clamps. The link cursor is placed from it before the first frame is drawn, so
// it must not be the page of the document just left.
static int32_t entry_view_page(const NavEntry* entry, const Document* doc) {
    Display* d = g_app.display;
    if (!d || d->viewport_width <= 0 || d->viewport_height <= 0) return 0;
    int w = d->viewport_width, h = d->viewport_height;
    if (!entry->paged) {
        int32_t y = entry->y_offset;
        if (y > doc->content_height - h) y = doc->content_height - h;
        return y < 0 ? 0 : y;
    }
    int32_t x = entry->x_offset;
    int32_t last = doc->page_count < 2 ? 0 : nav_offset((int64_t)(doc->page_count - 2) * w / 2);
    if (x > last) x = last;
    if (x < 0) x = 0;
    return 2 * (x / w) + (x % w != 0);
}

// A document target split at its first '#' into the name and the anchor ('#'
// included). Both are copies: the target usually lies in the document that opening
// another one frees.
struct DocumentTarget {
    char name[NAV_TARGET_MAX + 1];
    char anchor[NAV_TARGET_MAX + 1];
    int has_anchor;
    int refused;  // longer than a target may be: treated as a missing document
};

static void split_target(const char* target, DocumentTarget* out) {
    out->refused = std::strlen(target) > NAV_TARGET_MAX;
    std::snprintf(out->name, sizeof out->name, "%s", target);
    char* hash = std::strchr(out->name, '#');
    out->has_anchor = hash != nullptr;
    std::snprintf(out->anchor, sizeof out->anchor, "%s", hash ? hash : "");
    if (hash) *hash = 0;
}

static int open_document(const char* target, int push) {
    DocumentTarget split;
    split_target(target, &split);
    const char* name = split.name;
    const char* anchor = split.has_anchor ? split.anchor : nullptr;
    int refused = split.refused;

    NavEntry* top = nav_current();
    if (!refused && top && top->doc && std::strcmp(top->name, name) == 0) {
        if (anchor) anchor_position(top->doc, anchor, &top->x_offset, &top->y_offset);
        return 1;
    }
    if (push && g_settings.pagefx == 1) {
        g_page_turn.running = 0;
        snapshot_before();
    }
    g_nav.ready = 0;
    reset_page_state();
    Document* doc = load_document(name, refused);
    if (push && top && top->doc) {
        top->link_index = g_cursor.index;
        top->link_column = g_cursor.column;
        s_current = nullptr;
        doc_free(top->doc);
        top->doc = nullptr;
    }
    g_cursor.column = 0;
    g_cursor.index = 0;
    if (!doc) return 0;
    if (push) make_room();
    NavEntry* next = &g_nav.entries[g_nav.top + 1];
    std::snprintf(next->name, sizeof next->name, "%s", doc->path ? doc->path : "");
    doc_prepare(doc, push ? LAYOUT_COLUMNS_CHOSEN : (next->paged ? LAYOUT_TWO_COLUMNS : LAYOUT_ONE_COLUMN));
    next->doc = doc;
    if (push) {
        next->x_offset = next->y_offset = 0;
        if (anchor) anchor_position(doc, anchor, &next->x_offset, &next->y_offset);
    }
    // The layout that stands decides, also on a reload: an entry marked paged over a
    // document that could not be paginated would show no page at all.
    next->paged = doc->paged;
    g_view.view_page = entry_view_page(next, doc);
    if (push) {
        g_nav.top++;
        s_current = doc;
        reset_link_cursor();
        if (g_settings.pagefx == 1) snapshot_after();
    }
    update_visible_links();
    g_nav.ready = 1;
    return 1;
}

int open_link(const char* target, int push) {
    g_view.view_page_valid = 0;
    if (!target || !target[0]) return 0;
    if (push) g_page_turn.direction = PAGE_TURN_FORWARD;
    if (std::strcmp(target, "pelmo://exit") == 0) {
        window_post_quit();
        return 1;
    }
    if (starts_with(target, "mailto:") || starts_with(target, "http://") || starts_with(target, "ftp://")) {
        shell_open_address(target);
        return 1;
    }
    if (std::strstr(target, ".mo3") || std::strstr(target, ".xm")) {
        if (g_settings.music == 0) return 0;
        return music_play(target);
    }
    return open_document(target, push);
}

int go_back() {
    if (g_nav.top < 2) return 1;
    if (!g_nav.ready) return 0;
    if (g_settings.pagefx == 1) {
        g_page_turn.running = 0;
        g_page_turn.direction = PAGE_TURN_BACKWARD;
        snapshot_before();
    }
    g_nav.top--;
    s_current = nullptr;
    NavEntry* left = &g_nav.entries[g_nav.top + 1];
    doc_free(left->doc);
    left->doc = nullptr;
    reset_page_state();
    NavEntry* top = &g_nav.entries[g_nav.top];
    if (!top->doc) {
        g_nav.top--;
        open_link(top->name, 0);
        g_nav.top++;
    }
    s_current = top->doc;
    g_cursor.index = top->link_index;
    g_cursor.column = top->link_column;
    if (g_settings.pagefx == 1) {
        snapshot_after();
        g_page_turn.direction = PAGE_TURN_BACKWARD;
        g_page_turn.running = 1;
    }
    update_visible_links();
    return 1;
}

int nav_reload() {
    NavEntry* top = nav_current();
    if (!top || !g_nav.ready) return 0;
    // The archive (or folder) is read again first; one that fails its check is not
    // taken, and the article stays as it is.
    VDiskCheck check;
    if (!vdisk_reopen(g_app.archive_name, &check)) {
        char reason[VDISK_REASON_SIZE];
        vdisk_check_text(&check, reason, sizeof reason);
        log_write("[%s] reload: '%s' refused (%s); the open one is kept\n", log_now(), g_app.archive_name, reason);
        std::fprintf(stderr, "quorle: reload: '%s' refused (%s); the open one is kept\n", g_app.archive_name, reason);
        return 0;
    }
    // The article is loaded anew into its own entry, keeping its layout, position
    // and keyboard link cursor, as going back to it does.
    int index = g_cursor.index, column = g_cursor.column;
    s_current = nullptr;
    doc_free(top->doc);
    top->doc = nullptr;
    reset_page_state();
    char name[NAV_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", top->name);
    g_nav.top--;
    int ok = open_link(name, 0);
    g_nav.top++;
    s_current = top->doc;
    g_cursor.index = index;
    g_cursor.column = column;
    update_visible_links();
    return ok;
}
