// The navigation stack: following links of every form, opening documents at their
// anchors, going back to where the reader was, and reloading the article shown.
#include "viewer/navigation.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/log.h"
#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "platform/page_article.h"
#include "platform/page_shape.h"
#include "platform/shell_open.h"
#include "platform/window.h"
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

static int ends_with_nocase(const char* text, const char* suffix) {
    size_t length = std::strlen(text), suffix_length = std::strlen(suffix);
    return length >= suffix_length && strcasecmp(text + length - suffix_length, suffix) == 0;
}

int nav_is_address(const char* target) {
    return starts_with(target, "mailto:") || starts_with(target, "http://") || starts_with(target, "https://") ||
           starts_with(target, "ftp://");
}

int nav_is_module(const char* target) {
    // The two names found anywhere are the magazine's own rule; the endings are the
    // other formats the module player reads, written as their files are named.
    if (std::strstr(target, ".mo3") || std::strstr(target, ".xm")) return 1;
    static const char* const endings[] = {".mod", ".s3m", ".it", ".mptm"};
    for (const char* ending : endings) {
        if (ends_with_nocase(target, ending)) return 1;
    }
    return 0;
}

// Positions for an anchor: the y of the section of that name (the section list
// holds each name once). 1 when one was found.
static int anchor_position(Document* doc, const char* anchor, int32_t* x_offset, int32_t* y_offset) {
    Display* d = g_viewer.display;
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

// The notice for the title area: the document and what is wrong with the file.
static void notice(const char* name, const DocLoadProblem* p) {
    static const char* const what[] = {"", "is missing", "cannot be read", "is too large", "has no glyphs"};
    char text[256];
    std::snprintf(text, sizeof text, "%s: %s %s", name, p->file, what[p->problem]);
    if (!presentation_show_notice(text)) {
        std::snprintf(text, sizeof text, "%s %s", p->file, what[p->problem]);
        presentation_show_notice(text);
    }
}

// The first problem of a document that cannot be shown, in words.
struct Refusal {
    char name[NAV_NAME_SIZE];
    char reason[PICTURE_FACTS_WHY + 1200];
};

static int keep_first(void* context, const DocLoadProblem* p) {
    auto* refusal = static_cast<Refusal*>(context);
    std::snprintf(refusal->reason, sizeof refusal->reason, "%s'%s': %s", p->title ? "the title font " : "", p->file,
                  p->text);
    notice(refusal->name, p);
    return 0;
}

// Whether a document can replace the one shown (`leaving`) without ending the run:
// every font and picture it will load can be made, as lint checks it. When not, *why
// holds the reason and the title area shows it for a moment.
static int can_replace(const Document* doc, const Document* leaving, Refusal* why) {
    Display* d = g_viewer.display;
    std::snprintf(why->name, sizeof why->name, "%s", doc->path ? doc->path : "");
    DocLoadCheck check = {d, leaving, g_settings.history, nullptr, nullptr, keep_first, why};
    if (d && !presentation_title_font_made()) check.title_font = d->title_font;
    return doc_check_loads(doc, &check);
}

// Says on the log and on standard error why a document was not taken, and what the
// reader sees instead.
static void say_refused(const char* what, const Refusal& why, const char* instead) {
    log_write("[%s] %s'%s' cannot be shown: %s; %s\n", log_now(), what, why.name, why.reason, instead);
    std::fprintf(stderr, "quorle: %s'%s' cannot be shown: %s; %s\n", what, why.name, why.reason, instead);
}

// Loads the named document, noting it in the history; "error.pml" stands in for a
// document that cannot be loaded. A name too long for an entry, or an empty one
// (which would match the archive's first file), is treated as missing. While a
// document is shown (`leaving`), whatever is loaded must also pass can_replace: a
// document that does not (or one that cannot be loaded) gives error.pml when
// `fallback` allows (a followed link, going back), and none when error.pml cannot be
// shown either or `fallback` is 0 (a reload): the article shown then stays.
// Start-up, with nothing shown, takes what it loads as the system always did.
static Document* load_document(const char* name, int refused, const Document* leaving, int fallback,
                               const char* what) {
    size_t length = std::strlen(name);
    Document* doc = (!refused && length > 0 && length < NAV_NAME_SIZE) ? doc_load(name) : nullptr;
    if (!refused && length > 0 && !history_contains(name)) history_add(name);
    if (!leaving || !g_viewer.display) return doc ? doc : doc_load("error.pml");
    Refusal why, error_page;
    int unusable = doc && !can_replace(doc, leaving, &why);
    if (unusable) {
        doc_free(doc);
        doc = nullptr;
        if (!fallback) {
            say_refused(what, why, "the article shown stays");
            return nullptr;
        }
    }
    if (doc) return doc;
    // A reload of an article that is gone (deleted, or renamed by an editor part-way
    // through a save) keeps the article shown, as any other failed reload does.
    if (!fallback) {
        std::snprintf(why.name, sizeof why.name, "%s", name);
        std::snprintf(why.reason, sizeof why.reason, "it is not in the magazine any more");
        say_refused(what, why, "the article shown stays");
        return nullptr;
    }
    doc = doc_load("error.pml");
    if (doc && can_replace(doc, leaving, &error_page)) {
        if (unusable) say_refused(what, why, "error.pml is shown instead");
        return doc;
    }
    if (doc) {
        say_refused(what, unusable ? why : error_page, "the article shown stays");
        doc_free(doc);
    } else if (!unusable) {
        std::snprintf(why.name, sizeof why.name, "%s", name);
        std::snprintf(why.reason, sizeof why.reason, "neither it nor error.pml is in the magazine");
        say_refused(what, why, "the article shown stays");
    } else {
        say_refused(what, why, "the article shown stays");
    }
    return nullptr;
}

// The view page the presentation will compute for the entry's position, clamped as
// it clamps. The link cursor is placed from it before the first frame is drawn, so
// it must not be the page of the document just left.
static int32_t entry_view_page(const NavEntry* entry, const Document* doc) {
    Display* d = g_viewer.display;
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

// Puts a loaded document into the entry above the top: a user's link (push: a new
// entry, at the anchor when there is one) or the entry reopened in place with its
// layout (going back, a reload).
static int place_document(Document* doc, int push, const char* anchor) {
    g_cursor.column = 0;
    g_cursor.index = 0;
    if (!doc) return 0;
    if (push) make_room();
    NavEntry* next = &g_nav.entries[g_nav.top + 1];
    std::snprintf(next->name, sizeof next->name, "%s", doc->path ? doc->path : "");
    // A new article opens as the settings choose, or in one column on a page held upright.
    int opening = page_shape_is_narrow() ? LAYOUT_ONE_COLUMN : LAYOUT_COLUMNS_CHOSEN;
    doc_prepare(doc, push ? opening : (next->paged ? LAYOUT_TWO_COLUMNS : LAYOUT_ONE_COLUMN));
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

// Follows a link to a document. While one is shown, the new one is loaded and checked
// first: when nothing can be shown in its place the article stays as it is.
static int open_document(const char* target) {
    DocumentTarget split;
    split_target(target, &split);
    const char* name = split.name;
    const char* anchor = split.has_anchor ? split.anchor : nullptr;

    NavEntry* top = nav_current();
    if (!split.refused && top && top->doc && std::strcmp(top->name, name) == 0) {
        if (anchor) anchor_position(top->doc, anchor, &top->x_offset, &top->y_offset);
        return 1;
    }
    Document* shown = top ? top->doc : nullptr;
    Document* doc = load_document(name, split.refused, shown, 1, "");
    if (!doc && shown) return 0;
    if (g_settings.pagefx == 1) {
        g_page_turn.running = 0;
        snapshot_before();
    }
    g_nav.ready = 0;
    reset_page_state();
    if (shown) {
        top->link_index = g_cursor.index;
        top->link_column = g_cursor.column;
        s_current = nullptr;
        doc_free(top->doc);
        top->doc = nullptr;
    }
    return place_document(doc, 1, anchor);
}

// Loads the document of the entry just above the top again, in place.
static int reopen_entry(const char* name) {
    DocumentTarget split;
    split_target(name, &split);
    g_nav.ready = 0;
    reset_page_state();
    return place_document(load_document(split.name, split.refused, nullptr, 1, ""), 0, nullptr);
}

int open_link(const char* target, int push) {
    g_view.view_page_valid = 0;
    if (!target || !target[0]) return 0;
    if (push) g_page_turn.direction = PAGE_TURN_FORWARD;
    if (std::strcmp(target, "pelmo://exit") == 0) {
        window_post_quit();
        return 1;
    }
    if (nav_is_address(target)) {
        shell_open_address(target);
        return 1;
    }
    if (nav_is_module(target)) {
        if (g_settings.music == 0) return 0;
        return music_play(target);
    }
    if (!push) return reopen_entry(target);
    // A page that shows the article's address shows its anchor too.
    page_article_opening(target);
    return open_document(target);
}

int go_back() {
    if (g_nav.top < 2) return 1;
    if (!g_nav.ready) return 0;
    // The document gone back to is loaded and checked before the one shown is let go:
    // when neither it nor error.pml can be shown, the reader stays where they are.
    NavEntry* back = &g_nav.entries[g_nav.top - 1];
    Document* doc = back->doc ? nullptr : load_document(back->name, 0, nav_current()->doc, 1, "");
    if (!back->doc && !doc && nav_current()->doc) return 0;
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
        g_nav.ready = 0;
        place_document(doc, 0, nullptr);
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
    if (!vdisk_reopen(g_viewer.archive_name, &check)) {
        char reason[VDISK_REASON_SIZE];
        vdisk_check_text(&check, reason, sizeof reason);
        log_write("[%s] reload: '%s' refused (%s); the open one is kept\n", log_now(), g_viewer.archive_name, reason);
        std::fprintf(stderr, "quorle: reload: '%s' refused (%s); the open one is kept\n", g_viewer.archive_name, reason);
        return 0;
    }
    // The article is loaded anew and checked before the one shown is let go: one whose
    // fonts or pictures cannot be made leaves the article as it is. It goes into its
    // own entry, keeping its layout, position and keyboard link cursor, as going back
    // to it does.
    char name[NAV_NAME_SIZE];
    std::snprintf(name, sizeof name, "%s", top->name);
    Document* doc = load_document(name, 0, top->doc, 0, "reload: ");
    if (!doc) return 0;
    int index = g_cursor.index, column = g_cursor.column;
    s_current = nullptr;
    doc_free(top->doc);
    top->doc = nullptr;
    reset_page_state();
    g_nav.top--;
    g_nav.ready = 0;
    int ok = place_document(doc, 0, nullptr);
    g_nav.top++;
    s_current = top->doc;
    g_cursor.index = index;
    g_cursor.column = column;
    update_visible_links();
    return ok;
}
