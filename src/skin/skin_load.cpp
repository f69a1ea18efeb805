// Loading an SDL skin: each tag of the file is one skin element, read in file order.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/log.h"
#include "display/display.h"
#include "markup/document.h"
#include "skin/skin.h"
#include "skin/skin_internal.h"
#include "sprites/sprite.h"

namespace {

// Static storage starts zeroed, so every slot reads "" until a BUTTON's MUSIC fills it; load_skin
// never clears the slots.
char s_music[SKIN_MUSIC_SLOTS][SKIN_MUSIC_NAME_SIZE];

// Base 10 and stops at the first non-digit: "12px" reads 12, and "" or "abc" read 0.
int read_number(const char* text) { return text ? (int)std::strtol(text, nullptr, 10) : 0; }

// Always ends the text, cutting it to size - 1 characters; none becomes "".
void copy_text(char* field, size_t size, const char* text) {
    std::snprintf(field, size, "%s", text ? text : "");
}

// A BUTTON's MUSIC fills the slot of the NAME read so far in this element.
void assign_music_slot(const char* name, const char* file) {
    static const char* const slots[SKIN_MUSIC_SLOTS] = {"music01", "music02", "music03", "music04",
                                                         "music05", "music06", "music07", "music08"};
    // All eight names are compared with no early exit. Example: NAME "music03" with MUSIC "a.mod"
    // fills s_music[2], while a NAME of "" matches no slot.
    for (int i = 0; i < SKIN_MUSIC_SLOTS; i++) {
        if (std::strcmp(name, slots[i]) == 0) copy_text(s_music[i], SKIN_MUSIC_NAME_SIZE, file);
    }
}

}  // namespace

SkinValues skin_read_values(const Element* element, int assign_music) {
    // Every element starts from empty FILE and NAME and zero numbers, so a missing attribute reads
    // as these.
    SkinValues v = {"", "", 0, 0, 0, 0, 0, 0, 0, 0};
    for (const Attribute* a = element->attributes; a; a = a->next) {
        const char* key = a->name;
        // An attribute with no value reads as "". FILE and NAME point into the element's
        // attributes and are valid only while its document lives.
        const char* value = a->value ? a->value : "";
        if (std::strcmp(key, "FILE") == 0) v.file = value;
        else if (std::strcmp(key, "NAME") == 0) v.name = value;
        else if (std::strcmp(key, "X") == 0) v.x = read_number(value);
        else if (std::strcmp(key, "Y") == 0) v.y = read_number(value);
        else if (std::strcmp(key, "T") == 0) v.t = read_number(value);
        else if (std::strcmp(key, "G") == 0) v.g = read_number(value);
        else if (std::strcmp(key, "W") == 0) v.w = read_number(value);
        else if (std::strcmp(key, "H") == 0) v.h = read_number(value);
        else if (std::strcmp(key, "M") == 0) v.m = read_number(value);
        else if (std::strcmp(key, "S") == 0) v.s = read_number(value);
        else if (assign_music && std::strcmp(key, "MUSIC") == 0) assign_music_slot(v.name, value);
    }
    return v;
}

const char* skin_attribute(const Element* element, const char* key) {
    const char* found = "";
    for (const Attribute* a = element->attributes; a; a = a->next) {
        // Every attribute is scanned without stopping, so a repeated key yields its last value.
        if (std::strcmp(a->name, key) == 0) found = a->value ? a->value : "";
    }
    return found;
}

int skin_is_element(const Element* element) {
    // A tag with no text is refused too, since every caller compares the text with strcmp.
    return element->kind == ELEMENT_TAG && element->form == FORM_OPEN_TAG && element->text;
}

namespace {

void add_cursor(Display* display, const SkinValues& v, const char* name) {
    Sprite* cursor = sprite_add_animation(display, v.file, name, 0, 0, 1, 250, v.m, v.s, nullptr);
    // Cursors are taken off the panel on the sprite just made.
    cursor->panel = 0;
}

// What each element makes of its values (read before, as every element's are).
void add_bitmap(Display* display, const Element*, const SkinValues& v) {
    // Only a T of exactly 1 turns transparency on; T=2 turns it off.
    sprite_add_bitmap(display, v.file, v.name, v.x, v.y, v.t == 1, v.g, nullptr);
}

void add_button(Display* display, const Element*, const SkinValues& v) {
    // With FILE "none" no sprite is made, but a MUSIC on the element has already filled its slot.
    if (std::strcmp(v.file, "none") != 0) sprite_add_button(display, v.file, v.name, v.x, v.y, v.t == 1, v.g, nullptr);
}

void add_progress_bar(Display* display, const Element*, const SkinValues& v) {
    sprite_add_progress_bar(display, v.file, v.name, v.x, v.y, v.t == 1, v.g, nullptr);
}

void add_empty(Display* display, const Element*, const SkinValues& v) {
    sprite_add_empty(display, v.name, v.x, v.y, v.w, v.h);
}

void add_normal_cursor(Display* display, const Element*, const SkinValues& v) { add_cursor(display, v, "cursornormal"); }
void add_link_cursor(Display* display, const Element*, const SkinValues& v) { add_cursor(display, v, "cursorlink"); }
void add_hide_cursor(Display* display, const Element*, const SkinValues& v) { add_cursor(display, v, "cursorhide"); }

void set_title_colour(Display* display, const Element* element, const SkinValues&) {
    // The colour comes from NAME, not FILE, through skin_parse_colour.
    display->title_colour = (uint32_t)skin_parse_colour(skin_attribute(element, "NAME"));
}

void set_title_font(Display* display, const Element* element, const SkinValues&) {
    copy_text(display->title_font, sizeof display->title_font, skin_attribute(element, "NAME"));
}

void add_colour_rule(Display* display, const Element* element, const SkinValues&) {
    // One rule named "color" maps the SRC colour to the DST colour, both read as "#RRGGBB".
    sprite_add_color_rule(display, "color", skin_parse_colour(skin_attribute(element, "SRC")),
                          skin_parse_colour(skin_attribute(element, "DST")));
}

void set_start_cover(Display* display, const Element*, const SkinValues& v) {
    // A cover element without FILE sets the cover to "". The covers are not reset by load_skin, so
    // without these elements they keep their earlier values.
    copy_text(display->start_cover, sizeof display->start_cover, v.file);
}

void set_end_cover(Display* display, const Element*, const SkinValues& v) {
    copy_text(display->end_cover, sizeof display->end_cover, v.file);
}

void set_start_music(Display* display, const Element*, const SkinValues& v) {
    copy_text(display->start_music, sizeof display->start_music, v.file);
}

// The skin's elements, the attributes that act with each, and what each makes.
struct SkinElement {
    TagVocabulary words;
    void (*apply)(Display* display, const Element* element, const SkinValues& values);
};

// These lists are what skin_element reports as acting with each element; only BUTTON lists MUSIC.
const char* const k_picture[] = {"FILE", "NAME", "X", "Y", "T", "G", nullptr};
const char* const k_button[] = {"FILE", "NAME", "X", "Y", "T", "G", "MUSIC", nullptr};
const char* const k_empty[] = {"NAME", "X", "Y", "W", "H", nullptr};
const char* const k_cursor[] = {"FILE", "M", "S", nullptr};
const char* const k_name[] = {"NAME", nullptr};
const char* const k_colours[] = {"SRC", "DST", nullptr};
const char* const k_file[] = {"FILE", nullptr};

// find_element searches this table in order and compares names case-sensitively.
const SkinElement k_skin_elements[] = {
    {{"BITMAP", k_picture}, add_bitmap},
    {{"BUTTON", k_button}, add_button},
    {{"PROGRESSBAR", k_picture}, add_progress_bar},
    {{"EMPTY", k_empty}, add_empty},
    {{"CURSORNORMAL", k_cursor}, add_normal_cursor},
    {{"CURSORLINK", k_cursor}, add_link_cursor},
    {{"CURSORHIDE", k_cursor}, add_hide_cursor},
    {{"TITLECOLOR", k_name}, set_title_colour},
    {{"TITLEFONT", k_name}, set_title_font},
    {{"REPLACECOLOR", k_colours}, add_colour_rule},
    {{"STARTCOVER", k_file}, set_start_cover},
    {{"ENDCOVER", k_file}, set_end_cover},
    {{"STARTMUSIC", k_file}, set_start_music},
};

const SkinElement* find_element(const char* name) {
    for (const SkinElement& element : k_skin_elements) {
        if (!std::strcmp(name, element.words.name)) return &element;
    }
    return nullptr;
}

// Every element's values are read (a BUTTON's MUSIC fills its slot there); an
// element of another name makes nothing.
void apply_element(Display* display, const Element* element) {
    const char* kind = element->text;
    // Values are read for every element, and only a BUTTON fills music slots while they are read.
    SkinValues v = skin_read_values(element, std::strcmp(kind, "BUTTON") == 0);
    if (const SkinElement* known = find_element(kind)) known->apply(display, element, v);
}

// The viewport and title rectangles come from the sprites of those names. Their
// right and bottom edges are summed in 64 bits and kept within 32: a skin may place a
// sprite anywhere (whether the viewport is usable is skin_viewport_usable's to say).
void take_places(Display* display) {
    if (Sprite* view = sprite_find(display, "viewport")) {
        display->viewport_x = view->x;
        display->viewport_y = view->y;
        display->viewport_width = view->width;
        display->viewport_height = view->height;
        // Example: x 100 with width 640 gives a right edge of 740; an edge that would pass
        // INT32_MAX is held there by skin_edge. Width and height are stored as the sprite has
        // them.
        display->viewport_rect = {view->x, view->y, skin_edge(view->x, view->width), skin_edge(view->y, view->height)};
    }
    // The title is drawn from its corner onwards, text width added to it: a place far
    // off the screen is kept as one just far enough, where it is drawn as invisibly.
    if (Sprite* title = sprite_find(display, "title")) {
        // Example: a title at x 100000 is stored at 16384, and its right edge is clamped the same
        // way.
        display->title_x = skin_place(title->x);
        display->title_y = skin_place(title->y);
        display->title_right = skin_place((int64_t)title->x + title->width);
        display->title_bottom = skin_place((int64_t)title->y + title->height);
    }
}

}  // namespace

const TagVocabulary* skin_element(const char* name) {
    // A null name finds nothing instead of reaching strcmp.
    const SkinElement* element = name ? find_element(name) : nullptr;
    return element ? &element->words : nullptr;
}

int32_t skin_parse_colour(const char* text) {
    int32_t colour = 0;
    // Empty or null text gives 0 (black).
    if (!text || !text[0]) return 0;
    // The first character is skipped whatever it is: "123456" reads only "23456" and becomes
    // 0x234560.
    const char* p = text + 1;
    for (int i = 0; i < 6; i++) {
        // At the terminator `p` stops advancing, so a short text never reads past its end and its
        // missing digits count as 0. Example: "#12" gives 0x120000.
        int c = *p ? (unsigned char)*p++ : 0;
        // Lowercase turns into uppercase, so 'g' to 'z' are not hex digits and count as 0.
        if (c >= 'a' && c <= 'z') c -= 32;
        int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 0;
        // Six digits fill 24 bits, so the sign bit is never reached. Example: "#1a2B3c" gives
        // 0x1A2B3C.
        colour = colour << 4 | digit;
    }
    return colour;
}

const char* skin_music_slot(int slot) {
    // Slots are numbered from 1: slot 1 is s_music[0].
    return (slot >= 1 && slot <= SKIN_MUSIC_SLOTS) ? s_music[slot - 1] : "";
}

void skin_clear_music_slots() { std::memset(s_music, 0, sizeof s_music); }

int load_skin(Display* display, const char* name) {
    char message[LOG_LINE_SIZE];
    // Defaults are set before the file is read, so a skin without TITLECOLOR or TITLEFONT draws
    // titles white in "font1.bmp", and the start music is emptied.
    display->title_colour = 0xFFFFFF;
    copy_text(display->title_font, sizeof display->title_font, "font1.bmp");
    display->start_music[0] = 0;
    Document* doc = doc_create(name);
    if (!doc) {
        std::snprintf(message, sizeof message, "Can't load SDL ! [%s] - not enought memory", name);
        fatal_error(display, message);
    }
    if (!doc_parse(doc)) {
        doc_free(doc);
        std::snprintf(message, sizeof message, "Can't load SDL ! [%s] - file not found", name);
        fatal_error(display, message);
    }
    // Text outside tags and closing tags are not skin elements.
    for (const Element* e = doc->first; e; e = e->next) {
        if (skin_is_element(e)) apply_element(display, e);
    }
    doc_free(doc);
    // This runs after all elements have made their sprites; it reads only sprites, so the document
    // can be freed first.
    take_places(display);
    return 1;
}
