// The layout walk: one pass over a formatted document's list, text runs and
// pictures to the line engine, and the tags that break, align and shape lines.
#include <cstdarg>
#include <cstring>

#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "layout/walk_internal.h"
#include "sprites/font.h"

void walk_trace(const char* format, ...) {
    FILE* stream = layout_trace();
    if (!stream) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stream, format, args);
    va_end(args);
}

static void reset_walk(Document* doc, int width) {
    doc->line_total = 0;
    doc->in_pre = 0;
    doc->column_left = doc->line_left = 0;
    doc->column_right = doc->line_right = width;
    doc->pending_count = 0;
    doc->pen_y = 0;
    doc->content_height = 0;
    doc->float_bottom = -1;
    doc->last_float = doc->last_text = nullptr;
    doc->remaining = width;
    doc->align = 0;
    doc->stay_value = 0;
    doc->in_link = 0;
    doc->link_target = doc->link_desc = nullptr;
    doc->has_stay = 0;
    // Pages of an earlier layout would point at lines that no longer stand.
    doc->page_count = 0;
    doc->page_first[0] = nullptr;
    doc->table_overflow = 0;
}

// White font1.bmp, found or made through the sprite layer (not owned).
static Sprite* default_font() {
    Display* display = layout_display();
    if (!display) return nullptr;
    Sprite* font = font_find(display, "font1.bmp", 0xFFFFFF);
    return font ? font : font_load(display, "font1.bmp", "font1.bmp", 0xFFFFFF, nullptr);
}

// Flush, then the alignment of an R, C, J or L block (J's end sets it first, so
// the last line of a justified block is left-aligned).
static void walk_align(Document* doc, const Element* tag, int align) {
    int closing = tag->form == FORM_CLOSE_TAG;
    if (align == 3 && closing) doc->align = 0;
    line_flush(doc);
    doc->align = closing ? 0 : align;
}

static void walk_link(Document* doc, const Element* tag) {
    if (tag->form == FORM_CLOSE_TAG) {
        doc->in_link = 0;
        doc->link_target = doc->link_desc = nullptr;
        return;
    }
    doc->link_desc = nullptr;
    for (const Attribute* a = tag->attributes; a; a = a->next) {
        if (!std::strcmp(a->name, "NAME")) {
            doc->in_link = 1;
            doc->link_target = a->value;
        } else if (!std::strcmp(a->name, "DESC")) {
            doc->link_desc = a->value;
        }
    }
}

// The walk's steps for each tag, all of one form: the tag at *at, the column width;
// 1 to go on, 0 when the layout stops.
static int walk_break(Document* doc, Element**, int) {
    line_flush(doc);
    return 1;
}

static int walk_face(Document*, Element** at, int) {
    g_layout_font = (*at)->font;
    return 1;
}

static int walk_rule_tag(Document* doc, Element** at, int) { return walk_rule(doc, at); }

static int walk_right(Document* doc, Element** at, int) {
    walk_align(doc, *at, 1);
    return 1;
}

static int walk_centre(Document* doc, Element** at, int) {
    walk_align(doc, *at, 2);
    return 1;
}

static int walk_justify(Document* doc, Element** at, int) {
    walk_align(doc, *at, 3);
    return 1;
}

static int walk_left(Document* doc, Element** at, int) {
    walk_align(doc, *at, 0);
    return 1;
}

static int walk_preformatted(Document* doc, Element** at, int) {
    line_flush(doc);
    doc->in_pre = (*at)->form != FORM_CLOSE_TAG;
    return 1;
}

static int walk_picture(Document* doc, Element** at, int) { return line_add(doc, *at); }

static int walk_link_tag(Document* doc, Element** at, int) {
    walk_link(doc, *at);
    return 1;
}

static int walk_section_tag(Document* doc, Element** at, int) {
    walk_section(doc, *at);
    return 1;
}

static int walk_dots(Document* doc, Element** at, int) {
    if ((*at)->form != FORM_CLOSE_TAG) return walk_leader(doc, *at);
    walk_trace("render line\n");
    line_flush(doc);
    return 1;
}

static int walk_page_tag(Document* doc, Element** at, int width) {
    if ((*at)->form != FORM_CLOSE_TAG) walk_page(doc, *at, width);
    return 1;
}

namespace {
// The tags the walk acts on, the attributes that act with each, and its step.
struct BlockTag {
    TagVocabulary words;
    int (*walk)(Document* doc, Element** at, int width);
};

const char* const k_no_attributes[] = {nullptr};
const char* const k_link[] = {"NAME", "DESC", nullptr};
const char* const k_section[] = {"NAME", nullptr};
const char* const k_page[] = {"START", "END", "Y", "STAY", nullptr};

const BlockTag k_block_tags[] = {
    {{"B", k_no_attributes}, walk_break},       {{"FONT", k_no_attributes}, walk_face},
    {{"LINE", k_no_attributes}, walk_rule_tag}, {{"R", k_no_attributes}, walk_right},
    {{"C", k_no_attributes}, walk_centre},      {{"J", k_no_attributes}, walk_justify},
    {{"L", k_no_attributes}, walk_left},        {{"PRE", k_no_attributes}, walk_preformatted},
    {{"IMG", k_no_attributes}, walk_picture},   {{"ANIM", k_no_attributes}, walk_picture},
    {{"LINK", k_link}, walk_link_tag},          {{"SECTION", k_section}, walk_section_tag},
    {{"DOTS", k_no_attributes}, walk_dots},     {{"PAGE", k_page}, walk_page_tag},
};

// The first letters are compared before the names, which mostly differ there.
const BlockTag* find_block_tag(const char* name) {
    for (const BlockTag& tag : k_block_tags) {
        if (name[0] == tag.words.name[0] && !std::strcmp(name, tag.words.name)) return &tag;
    }
    return nullptr;
}
}  // namespace

const TagVocabulary* layout_block_tag(const char* name) {
    const BlockTag* tag = name ? find_block_tag(name) : nullptr;
    return tag ? &tag->words : nullptr;
}

// Every other tag is the formatter's alone, or ignored.
static int walk_tag(Document* doc, Element** at, int width) {
    const BlockTag* tag = find_block_tag((*at)->text ? (*at)->text : "");
    return tag ? tag->walk(doc, at, width) : 1;
}

static int walk_text(Document* doc, Element* run) {
    g_layout_font = run->font;
    if (!line_add(doc, run)) return 0;
    if (doc->in_pre && run->line_end == 1) line_flush(doc);
    return 1;
}

static void mark_unplaced(Element* e) {
    if (e->kind == ELEMENT_TEXT || e->picture) e->y = LAYOUT_UNPLACED_Y;
}

// The walk stops at a table that cannot grow as at any failure.
static int stop_on_overflow(Document* doc) {
    if (!doc->table_overflow) return 0;
    layout_fail(doc);
    return 1;
}

int doc_layout(Document* doc, int width) {
    if (!doc || !layout_tables_ready(doc)) return 0;
    if (width < 0) width = 0;
    if (width > LAYOUT_COLUMN_LIMIT) width = LAYOUT_COLUMN_LIMIT;
    doc_remove_generated(doc);
    reset_walk(doc, width);
    g_layout_font = default_font();
    // What the walk does not place (after a failure, or above the top) stays out of
    // every view, whatever an earlier layout made of it. An element is marked when the
    // walk comes to it (it places nothing ahead of itself), and the rest when it stops,
    // so that a long article's list is read from memory once.
    for (Element* e = doc->first; e; e = e->next) {
        mark_unplaced(e);
        walk_trace("%s\n", e->text ? e->text : "");
        int ok = e->kind == ELEMENT_TEXT ? walk_text(doc, e) : e->kind == ELEMENT_TAG ? walk_tag(doc, &e, width) : 1;
        if (!ok || stop_on_overflow(doc)) {
            for (Element* rest = e->next; rest; rest = rest->next) mark_unplaced(rest);
            return 0;
        }
    }
    line_flush(doc);
    return stop_on_overflow(doc) ? 0 : 1;
}
