// Layout checks: an article laid out as the viewer lays it out for a reader who chose
// two columns, on the viewport of the layout's display. Why it falls back to one column (unless
// NP asks for that), where even one column stops, and PAGE regions placed from
// SECTION places that the first layout measured at another width.
#include <cstdlib>
#include <cstring>

#include "base/settings.h"
#include "display/display.h"
#include "layout/column_fit.h"
#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

namespace {

using Places = std::unordered_map<const Element*, size_t>;

// A fresh copy of the article, parsed, placed on the file's tokens and formatted at
// the display's viewport.
struct Copy {
    Document* doc;
    Places places;
};

Copy formatted_copy(const LintFile& file) {
    Copy copy = {doc_load(file.source.name.c_str()), {}};
    if (!copy.doc) return copy;
    lint_place(file, copy.doc, &copy.places);
    Display* d = layout_display();
    doc_set_geometry(copy.doc, 0, 0, d->viewport_x, d->viewport_y, d->viewport_width, d->viewport_height);
    doc_format(copy.doc);
    return copy;
}

int has_tag(const Document* doc, const char* name) {
    for (const Element* e = doc->first; e; e = e->next) {
        if (lint_is_tag(e, name)) return 1;
    }
    return 0;
}

// Lays out only the elements up to `last` (the rest unhooked meanwhile). 1 when that
// fails; *column then holds the width the failing line had.
int prefix_fails(Document* doc, Element* last, int width, int* column) {
    Element* rest = last->next;
    Element* end = doc->last;
    last->next = nullptr;
    doc->last = last;
    doc_clear_links(doc);
    int ok = doc_layout(doc, width);
    *column = doc->line_right - doc->line_left;
    doc_remove_generated(doc);
    last->next = rest;
    doc->last = end;
    return !ok;
}

// The element at which the layout of `doc` at `width` stops: the first one such that
// the list up to it cannot be laid out (the walk goes forward only, so the lists up
// to earlier elements can). *column: the width of the line that could not take it.
const Element* failing_element(Document* doc, int width, int* column) {
    doc_remove_generated(doc);
    std::vector<Element*> list;
    for (Element* e = doc->first; e; e = e->next) list.push_back(e);
    if (list.empty()) return nullptr;
    size_t low = 0, high = list.size() - 1;
    if (!prefix_fails(doc, list[high], width, column)) return nullptr;
    while (low < high) {
        size_t middle = (low + high) / 2;
        int ignored = 0;
        if (prefix_fails(doc, list[middle], width, &ignored)) high = middle;
        else low = middle + 1;
    }
    prefix_fails(doc, list[low], width, column);
    return list[low];
}

// The width an element claims in a line, as the line engine counts it.
int claimed_width(const Element* e) {
    if (e->kind == ELEMENT_TEXT) return e->width + (e->space_after == 1 ? text_width(e->font, " ") : 0);
    return e->picture ? e->width + e->gap : 0;
}

// The opening DOTS whose leader was being laid out at `e` (e itself, or an open one
// before it), or none.
const Element* open_leader(const Element* e) {
    for (; e; e = e->prev) {
        if (lint_is_tag(e, "DOTS")) return e->form == FORM_OPEN_TAG ? e : nullptr;
    }
    return nullptr;
}

// Why the layout stopped at `e`, and where to say it.
struct Reason {
    const Element* at;
    std::string text;
};

// What would fit instead of a picture too wide for its line (`column` pixels, in a
// column `full` pixels wide): the widest picture that fits here and in the sample
// skins' columns, and the command that makes such a copy.
std::string fit_advice(const Element* e, int column, int full) {
    int line = column < full - e->gap ? column : full - e->gap;
    int here = line - e->gap > 0 ? line - e->gap : 0;
    return lint_format("at most %d pixels fit here, %d one column and %d two columns of both sample skins; %s (or "
                       "--fit one|two) makes a copy that fits", here, layout_sample_fit(1), layout_sample_fit(2),
                       lint_picture_command(lint_attribute(e, "NAME"), "-fit",
                                            lint_format("--width %d", here > 0 ? here : 1)).c_str());
}

Reason failure_reason(const Element* e, int column, int full) {
    const char* face = e->font && e->font->name ? e->font->name : "";
    if (e->kind == ELEMENT_TEXT && claimed_width(e) > column)
        return {e, lint_format("%s '%s'%s %d pixels wide in %s, wider than the %d-pixel column",
                               e->form == FORM_PRE_LINE ? "preformatted line" : "word", lint_quote(e->text).c_str(),
                               e->space_after == 1 ? " and the blank after it are" : " is", claimed_width(e), face,
                               column)};
    // A floating picture narrows the line before it is measured against it.
    if (e->kind == ELEMENT_TAG && e->picture && claimed_width(e) > column && (e->align == 0 || e->align == 1))
        return {e, lint_format("floating picture '%s' is %d pixels wide with its gap, more than the %d pixels it "
                               "leaves beside itself: keep it narrower than a third of the column",
                               lint_quote(lint_attribute(e, "NAME")).c_str(), claimed_width(e), column)};
    if (e->kind == ELEMENT_TAG && e->picture && claimed_width(e) > column)
        return {e, lint_format("picture '%s' is %d pixels wide with its gap, wider than the %d-pixel column: %s",
                               lint_quote(lint_attribute(e, "NAME")).c_str(), claimed_width(e), column,
                               fit_advice(e, column, full).c_str())};
    if (const Element* dots = open_leader(e))
        return {dots, lint_format("the dotted leader has no room: the text after DOTS and the words before it "
                                  "fill the %d-pixel column", column)};
    return {e, "the layout's tables are full here"};
}

// The copy of a picture that would fit one of two columns of the viewport.
std::string two_column_advice(const Element* e, int width) {
    int fit = layout_picture_fit(layout_column_width(width, 2), e->gap);
    return lint_format("; %s makes a copy that fits two columns",
                       lint_picture_command(lint_attribute(e, "NAME"), "-fit",
                                            lint_format("--width %d", fit > 0 ? fit : 1)).c_str());
}

// Why a document that may be paged is not: the first thing wider than half the
// viewport, the half-width layout stopping, a STAY region, or pagination.
Reason why_one_column(Copy* copy, int width) {
    for (const Element* e = copy->doc->first; !copy->doc->paged_allowed && e; e = e->next) {
        if ((e->kind == ELEMENT_TEXT || e->picture) && e->width > width / 2)
            return {e, lint_format("%s '%s' is %d pixels wide, more than half of the %d-pixel viewport%s",
                                   e->kind == ELEMENT_TEXT ? "word" : "picture",
                                   lint_quote(e->kind == ELEMENT_TEXT ? e->text : lint_attribute(e, "NAME")).c_str(),
                                   e->width, width, e->kind == ELEMENT_TEXT ? "" : two_column_advice(e, width).c_str())};
    }
    if (!copy->doc->paged_allowed) return {nullptr, "the formatter allows no pages"};
    int column = 0;
    if (const Element* e = failing_element(copy->doc, width / 2, &column)) return failure_reason(e, column, width / 2);
    doc_clear_links(copy->doc);
    doc_layout(copy->doc, width / 2);
    for (const Element* e = copy->doc->first; copy->doc->has_stay && e; e = e->next) {
        const char* stay = lint_is_tag(e, "PAGE") ? lint_attribute(e, "STAY") : nullptr;
        if (stay && std::atoi(stay) == 1)
            return {e, "PAGE STAY=1 makes a fixed region, which is never paged"};
    }
    return {nullptr, "the article is too long to be cut into pages"};
}

void explain_one_column(LintContext* ctx, const LintFile& file, int width) {
    Copy copy = formatted_copy(file);
    if (!copy.doc) return;
    Reason r = why_one_column(&copy, width);
    std::string message = r.text + ": the article is shown in one column; write NP if that is meant";
    lint_report_element(ctx, file, copy.places, r.at, LINT_WARNING, message);
    doc_free(copy.doc);
}

void explain_cut(LintContext* ctx, const LintFile& file, int width) {
    Copy copy = formatted_copy(file);
    if (!copy.doc) return;
    int column = 0;
    const Element* e = failing_element(copy.doc, width, &column);
    if (e) {
        Reason r = failure_reason(e, column, width);
        lint_report_element(ctx, file, copy.places, r.at, LINT_ERROR,
                            r.text + " even in one column: the article ends here, nothing after it is shown");
    }
    doc_free(copy.doc);
}

// The y the layout recorded for a section name, as PAGE takes it.
int section_y(const Document* doc, const char* name, int* y) { return doc_section_y(doc, name, y); }

const char* region_place(const Element* e) {
    const char* y = lint_is_tag(e, "PAGE") ? lint_attribute(e, "Y") : nullptr;
    return y && y[0] == '#' ? y : nullptr;
}

// PAGE Y=#name regions of a document shown in one column, now (`paged` 0) or after
// F1 (`paged` 1), against the places the SECTION tags have in a layout made directly
// at the full width. The section list is made by the first layout and kept, so a
// layout tried at half width first leaves its places behind.
void check_regions(LintContext* ctx, const LintFile& file, const Document* shown, const Places& places, int paged) {
    Copy fresh = formatted_copy(file);
    if (!fresh.doc) return;
    doc_layout(fresh.doc, shown->view_width);
    for (const Element* e = shown->first; e; e = e->next) {
        const char* y = region_place(e);
        int was = 0, meant = 0;
        if (!y || !section_y(shown, y, &was) || !section_y(fresh.doc, y, &meant) || was == meant) continue;
        lint_report_element(ctx, file, places, e, LINT_WARNING,
                            lint_format("%sthis region starts %d pixels %s SECTION %s in one column: that place "
                                        "was measured at half width, for two columns, and is kept; write NP to "
                                        "lay the article out in one column only", paged ? "after F1, " : "",
                                        was > meant ? was - meant : meant - was, was > meant ? "below" : "above",
                                        lint_quote(y).c_str()));
    }
    doc_free(fresh.doc);
}

int has_region_places(const Document* doc) {
    for (const Element* e = doc->first; e; e = e->next) {
        if (region_place(e)) return 1;
    }
    return 0;
}

}  // namespace

void lint_layout(LintContext* ctx, LintFile* file) {
    Display* d = layout_display();
    if (!d || d->viewport_width <= 0 || d->viewport_height <= 0) return;
    int width = d->viewport_width;
    Places places;
    Document* doc = doc_load(file->source.name.c_str());
    if (!doc) return;
    lint_place(*file, doc, &places);
    int format = g_settings.format;
    g_settings.format = 1;
    int whole = doc_prepare(doc, LAYOUT_COLUMNS_CHOSEN);
    g_settings.format = format;
    if (!doc->paged && !has_tag(doc, "NP")) explain_one_column(ctx, *file, width);
    if (!whole) explain_cut(ctx, *file, width);
    if (has_region_places(doc)) check_regions(ctx, *file, doc, places, doc->paged);
    doc_free(doc);
}
