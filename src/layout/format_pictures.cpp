// The formatter's IMG and ANIM tags: placement, gap, transparency, and the picture
// found among the sprites or made (and owned) from the named files.
#include <cstdint>
#include <cstring>

#include "layout/format_internal.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "sprites/sprite.h"

enum { ARTICLE_PICTURE_GROUP = 257 };

// The NAME of the most recent IMG or ANIM of the running pass: a later IMG or ANIM
// without NAME shows the same picture. Points into that tag's attribute.
static const char* s_picture_name = nullptr;

void format_begin_pictures() { s_picture_name = nullptr; }

const char* layout_picture_name(const Element* tag, const char** carried) {
    for (const Attribute* a = tag->attributes; a; a = a->next) {
        if (!std::strcmp(a->name, "NAME")) *carried = a->value;
    }
    return *carried;
}

struct PictureRequest {
    int mode;    // ANIM's M
    int delay;   // ANIM's F
};

static void read_picture_attributes(Document* doc, Element* element, PictureRequest* request) {
    for (const Attribute* a = element->attributes; a; a = a->next) {
        const char* value = a->value ? a->value : "";
        if (!std::strcmp(a->name, "NAME")) {
            element->align = 4;
        } else if (!std::strcmp(a->name, "ALIGN")) {
            if (!std::strcmp(value, "none")) element->align = 4;
            else if (!std::strcmp(value, "left")) element->align = 0;
            else if (!std::strcmp(value, "right")) element->align = 1;
        } else if (!std::strcmp(a->name, "I")) {
            if (!std::strcmp(value, "1")) element->picture_flag = 1;
        } else if (!std::strcmp(a->name, "S")) {
            element->gap = layout_decimal(a->value, LAYOUT_GAP_LIMIT);
            doc->gap = element->gap;
        } else if (!std::strcmp(a->name, "M")) {
            request->mode = layout_decimal(a->value, INT32_MAX);
        } else if (!std::strcmp(a->name, "F")) {
            request->delay = layout_decimal(a->value, INT32_MAX);
        }
    }
}

// A still picture: any sprite of that name (not owned), else the file made into a
// picture and owned. A list of files (a ',') is no still picture.
static Sprite* still_picture(Document* doc, Display* display, const char* name, int transparent) {
    Sprite* picture = sprite_find(display, name);
    if (picture) return picture;
    if (std::strchr(name, ',')) return nullptr;
    return format_keep(doc, display,
                       sprite_add_bitmap(display, name, name, 0, 0, transparent, ARTICLE_PICTURE_GROUP, nullptr));
}

// An animation is always made anew, one frame per file of the list, and owned.
static Sprite* animation(Document* doc, Display* display, const char* list, int transparent,
                         const PictureRequest* request) {
    return format_keep(doc, display,
                       sprite_add_animation(display, list, list, 0, 0, transparent, ARTICLE_PICTURE_GROUP,
                                            request->mode, request->delay, nullptr));
}

void format_picture(Document* doc, Element* element, int is_animation) {
    element->picture = nullptr;
    element->width = element->height = 0;
    element->picture_flag = 0;
    element->gap = 2;
    doc->gap = 2;
    PictureRequest request = {0, 1};
    read_picture_attributes(doc, element, &request);
    Display* display = layout_display();
    // A NAME without a value, or an empty one, names no file.
    const char* name = layout_picture_name(element, &s_picture_name);
    if (!display || !name || !name[0]) return;
    Sprite* picture = is_animation ? animation(doc, display, name, element->picture_flag, &request)
                                   : still_picture(doc, display, name, element->picture_flag);
    if (!picture) return;
    element->picture = picture;
    // The page presentation draws the article's own pictures, not the panel refresh.
    // A sprite the article found (the skin's background, a button) stays the
    // panel's: it is drawn in the article as well, never taken away from the panel.
    if (doc_owns_sprite(doc, picture)) picture->panel = 0;
    element->width = picture->width;
    element->height = picture->height;
    format_note_size(doc, element);
}
