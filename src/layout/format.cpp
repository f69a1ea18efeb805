// The formatter's walk: empty runs removed, colours and link state, the font of
// every text run, and the NP, COLOR, LINK, TITLE and FONT tags.
#include <cstring>

#include "layout/format_internal.h"

#include "base/settings.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

enum : uint32_t {
    DEFAULT_TEXT_COLOUR = 0xFFFFFF,
    DEFAULT_LINK_COLOUR = 0x8F8F8F,
    DEFAULT_VISITED_COLOUR = 0x5F5F5F,
};

Sprite* format_keep(Document* doc, Display* display, Sprite* made) {
    if (!made || doc_own_sprite(doc, made)) return made;
    sprite_delete(display, made);
    return nullptr;
}

Sprite* format_font(Document* doc, const char* file, uint32_t colour) {
    Display* display = layout_display();
    if (!display || !file) return nullptr;
    Sprite* font = font_find(display, file, (int32_t)colour);
    if (font) return font;
    return format_keep(doc, display, font_load(display, file, file, (int32_t)colour, nullptr));
}

void format_note_size(Document* doc, const Element* element) {
    if ((uint32_t)element->width > doc->max_width) doc->max_width = (uint32_t)element->width;
    if ((uint32_t)element->height > doc->max_height) doc->max_height = (uint32_t)element->height;
    if (element->width > doc->view_width / 2) doc->paged_allowed = 0;
}

static int is_empty_run(const Element* element) {
    return element->kind == ELEMENT_TEXT && (!element->text || !element->text[0]);
}

// The current font in the colour in force (font1.bmp when there is none).
static Sprite* font_in_colour(Document* doc, uint32_t colour) {
    Sprite* font = g_layout_font;
    if (!font) return format_font(doc, "font1.bmp", colour);
    if ((uint32_t)font->color == colour) return font;
    Sprite* recoloured = format_font(doc, font->file, colour);
    return recoloured ? recoloured : font;
}

// The visited-link face last found in this pass, for the face and colour it was
// found for: every run of a link asks for the same one, and finding it anew each time
// was most of the formatter's time on a long article with many links.
struct VisitedFace {
    const Sprite* font;
    uint32_t colour;
    Sprite* visited;
};
static VisitedFace s_visited_face;

static Sprite* visited_font(Document* doc, const Sprite* font) {
    VisitedFace& last = s_visited_face;
    if (last.visited && last.font == font && last.colour == doc->visited_colour) return last.visited;
    last = {font, doc->visited_colour, format_font(doc, font->file, doc->visited_colour)};
    return last.visited;
}

static void format_text(Document* doc, Element* element, uint32_t colour) {
    g_layout_font = font_in_colour(doc, colour);
    Sprite* font = g_layout_font;
    element->font = font;
    element->visited_font = nullptr;
    if (doc->in_link && g_settings.history != 0 && font) element->visited_font = visited_font(doc, font);
    element->width = text_width(font, element->text);
    element->height = font ? font->height : 0;
    element->align = 0;
    format_note_size(doc, element);
}

static void format_colour(Document* doc, Element* element, uint32_t) {
    for (const Attribute* a = element->attributes; a; a = a->next) {
        if (!std::strcmp(a->name, "NAME") || !std::strcmp(a->name, "TEXT")) doc->text_colour = parse_colour(a->value);
        if (!std::strcmp(a->name, "LINK")) doc->link_colour = parse_colour(a->value);
        if (!std::strcmp(a->name, "ULINK")) doc->visited_colour = parse_colour(a->value);
    }
}

static void format_link(Document* doc, Element* element, uint32_t) {
    if (element->form == FORM_CLOSE_TAG) {
        doc->in_link = 0;
        doc->link_target = nullptr;
        return;
    }
    for (const Attribute* a = element->attributes; a; a = a->next) {
        if (std::strcmp(a->name, "NAME") != 0) continue;
        doc->in_link = 1;
        doc->link_target = a->value;
    }
}

static void format_title(Document* doc, Element* element, uint32_t) {
    for (const Attribute* a = element->attributes; a; a = a->next) {
        if (std::strcmp(a->name, "NAME") != 0) continue;
        doc->title = a->value;
        doc->title_width = 0;
        doc->title_scroll = 0;
    }
}

// A face that is not made yet is made only from a ".bmp" file name; otherwise the
// current font becomes none and the next run falls back to font1.bmp.
static void format_face(Document* doc, Element* element, uint32_t colour) {
    for (const Attribute* a = element->attributes; a; a = a->next) {
        if (std::strcmp(a->name, "NAME") != 0) continue;
        Display* display = layout_display();
        Sprite* font = display && a->value ? font_find(display, a->value, (int32_t)colour) : nullptr;
        if (!font && a->value && text_find(".bmp", a->value) >= 0) font = format_font(doc, a->value, colour);
        g_layout_font = font;
    }
    element->font = g_layout_font;
}

static void format_no_pages(Document* doc, Element*, uint32_t) { doc->paged_allowed = 0; }
static void format_image(Document* doc, Element* element, uint32_t) { format_picture(doc, element, 0); }
static void format_animation(Document* doc, Element* element, uint32_t) { format_picture(doc, element, 1); }

namespace {
// The tags the formatter acts on, the attributes that act with each, and its step
// (the tag, the colour in force).
struct FormatTag {
    TagVocabulary words;
    void (*format)(Document* doc, Element* element, uint32_t colour);
};

const char* const k_no_attributes[] = {nullptr};
const char* const k_name[] = {"NAME", nullptr};
const char* const k_colours[] = {"NAME", "TEXT", "LINK", "ULINK", nullptr};
const char* const k_picture[] = {"NAME", "ALIGN", "I", "S", nullptr};
const char* const k_animation[] = {"NAME", "ALIGN", "I", "S", "M", "F", nullptr};

const FormatTag k_format_tags[] = {
    {{"NP", k_no_attributes}, format_no_pages}, {{"COLOR", k_colours}, format_colour},
    {{"LINK", k_name}, format_link},            {{"TITLE", k_name}, format_title},
    {{"FONT", k_name}, format_face},            {{"IMG", k_picture}, format_image},
    {{"ANIM", k_animation}, format_animation},
};

// The first letters are compared before the names: most tags are none of these.
const FormatTag* find_format_tag(const char* name) {
    for (const FormatTag& tag : k_format_tags) {
        if (name[0] == tag.words.name[0] && !std::strcmp(name, tag.words.name)) return &tag;
    }
    return nullptr;
}
}  // namespace

const TagVocabulary* layout_format_tag(const char* name) {
    const FormatTag* tag = name ? find_format_tag(name) : nullptr;
    return tag ? &tag->words : nullptr;
}

// Every other tag is left to the layout walk or to other readers, or ignored.
static void format_tag(Document* doc, Element* element, uint32_t colour) {
    const FormatTag* tag = find_format_tag(element->text ? element->text : "");
    if (tag) tag->format(doc, element, colour);
}

static void reset_pass(Document* doc) {
    doc->paged = 0;
    doc->paged_allowed = 1;
    doc->text_colour = DEFAULT_TEXT_COLOUR;
    doc->link_colour = DEFAULT_LINK_COLOUR;
    doc->visited_colour = DEFAULT_VISITED_COLOUR;
    doc->max_width = doc->max_height = 0;
    doc->in_link = 0;
    doc->link_target = nullptr;
    g_layout_font = nullptr;
    s_visited_face = {};
    format_begin_pictures();
}

int doc_format(Document* doc) {
    if (!doc) return 0;
    layout_tables_ready(doc);
    reset_pass(doc);
    // Empty runs are removed in the same walk, before anything after them is
    // formatted: a long article's list is read from memory once instead of twice.
    for (Element* element = doc->first, *next; element; element = next) {
        next = element->next;
        if (is_empty_run(element)) {
            doc_remove_element(doc, element);
            continue;
        }
        uint32_t colour = doc->in_link ? doc->link_colour : doc->text_colour;
        element->align = 4;
        if (element->kind == ELEMENT_TEXT) format_text(doc, element, colour);
        else if (element->kind == ELEMENT_TAG) format_tag(doc, element, colour);
    }
    return 1;
}
