// The one place where the layout's steps are combined for the viewer: opening a
// document in one or two columns, the F1 switch between them, and the start-up
// information document.
#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"

// The display's viewport as the document's geometry, origin 0, 0.
static int viewport_geometry(Document* doc) {
    Display* display = layout_display();
    if (!display) return doc_set_geometry(doc, 0, 0, 0, 0, 0, 0);
    return doc_set_geometry(doc, 0, 0, display->viewport_x, display->viewport_y, display->viewport_width,
                            display->viewport_height);
}

static int one_column(Document* doc) {
    doc->paged = 0;
    return doc_layout(doc, doc->view_width);
}

// Two columns when the half-width layout takes the whole list, the document has no
// STAY region (those are never paginated) and pagination is allowed; otherwise the
// scrolling layout at the full width.
static int two_columns_or_one(Document* doc) {
    if (doc_layout(doc, doc->view_width / 2) && !doc->has_stay && doc_paginate(doc)) return 1;
    doc_clear_links(doc);
    return one_column(doc);
}

int doc_prepare(Document* doc, int columns) {
    if (!doc) return 0;
    viewport_geometry(doc);
    doc_format(doc);
    int try_two = columns == LAYOUT_TWO_COLUMNS ||
                  (columns == LAYOUT_COLUMNS_CHOSEN && g_settings.format == 1 && doc->paged_allowed == 1);
    return try_two ? two_columns_or_one(doc) : one_column(doc);
}

int doc_switch_columns(Document* doc) {
    if (!doc || doc->paged_allowed != 1) return 0;
    int was_paged = doc->paged;
    doc_remove_generated(doc);
    viewport_geometry(doc);
    doc_clear_links(doc);
    if (was_paged) one_column(doc);
    else two_columns_or_one(doc);
    return 1;
}

int doc_prepare_info(Document* doc) {
    if (!doc) return 0;
    viewport_geometry(doc);
    doc_format(doc);
    return doc_layout(doc, doc->view_width / 2);
}
