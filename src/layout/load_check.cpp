// What formatting, laying out and drawing a document will load, and whether the
// sprite layer can make each of it: the formatter's walk followed step by step (the
// current font and colours, links, FONT, IMG and ANIM with a name carried from the
// tag before), without making anything. The one check that lint, the viewer's
// links and reload, and the tool run before a document may end the program.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "display/display.h"
#include "layout/layout.h"
#include "sprites/sprite.h"

namespace {

enum : uint32_t {
    TEXT_COLOUR = 0xFFFFFF,
    LINK_COLOUR = 0x8F8F8F,
    VISITED_COLOUR = 0x5F5F5F,
};

// The formatter's current font, as the file its sprite keeps and the sprite's colour.
struct Face {
    int set;
    std::string file;
    int32_t colour;
};

struct Walk {
    const DocLoadCheck* check;
    const Document* doc;
    std::map<std::string, PictureFacts> decoded;         // when the caller keeps no cache
    std::set<std::pair<std::string, int32_t>> made;      // fonts the pass makes: name, colour
    std::set<std::string> named;                         // names of every sprite the pass makes
    std::set<std::string> said;                          // fonts reported for a text run
    int fine;
    int go_on;
    // The formatter's state.
    Face face;
    uint32_t text_colour, link_colour, visited_colour;
    int in_link;
    const char* carried;
};

const PictureFacts* facts_of(Walk* w, const char* name) {
    if (w->check->facts) return w->check->facts(w->check->context, name);
    auto found = w->decoded.find(name);
    if (found != w->decoded.end()) return &found->second;
    PictureFacts& facts = w->decoded[name];
    picture_facts(name, &facts);
    return &facts;
}

void report(Walk* w, const Element* e, const char* file, SpriteUse use, SpriteProblem problem,
            const PictureFacts* facts, const char* list, int title) {
    w->fine = 0;
    if (!w->go_on || !w->check->report) return;
    char text[PICTURE_FACTS_WHY + 160];
    if (problem == SPRITE_MISSING && !facts) std::snprintf(text, sizeof text, "an empty name in the list of frames");
    else sprite_problem_text(problem, facts, use, text, sizeof text);
    DocLoadProblem p = {e, file, use, problem, facts, list, title, text};
    w->go_on = w->check->report(w->check->context, &p);
}

// 1 when the sprite layer can make the picture `file` for `use`; reports it otherwise.
int usable(Walk* w, const Element* e, const char* file, SpriteUse use, const char* list, int title) {
    const PictureFacts* facts = facts_of(w, file);
    SpriteProblem problem = sprite_use_problem(w->check->display, facts, use);
    if (problem == SPRITE_FINE) return 1;
    report(w, e, file, use, problem, facts, list, title);
    return 0;
}

// A sprite of the display that stays when the document being left is released.
int stays(const Walk* w, const Sprite* sprite) {
    return !w->check->leaving || !doc_owns_sprite(w->check->leaving, sprite);
}

// sprite_find: the first sprite of that name.
const Sprite* sprite_named(const Walk* w, const char* name) {
    for (const Sprite* s = w->check->display->first_sprite; s; s = s->next) {
        if (std::strcmp(s->name, name) == 0 && stays(w, s)) return s;
    }
    return nullptr;
}

// font_find: the first sprite of that name made in that colour, on the display or
// made earlier in this pass. Sets *face to it.
int font_found(Walk* w, const char* name, int32_t colour, Face* face) {
    for (const Sprite* s = w->check->display->first_sprite; s; s = s->next) {
        if (s->color == colour && std::strcmp(s->name, name) == 0 && stays(w, s)) {
            *face = {1, s->file, s->color};
            return 1;
        }
    }
    if (!w->made.count({name, colour})) return 0;
    *face = {1, name, colour};
    return 1;
}

// format_font: the font found, or made from `file` (which ends the program when it
// cannot be made). A text run reports each file once, a tag every time.
void need_font(Walk* w, const Element* e, const char* name, int32_t colour, Face* face) {
    if (font_found(w, name, colour, face)) return;
    const std::string copy = name;  // `name` may be the face's own file, replaced below
    const char* file = copy.c_str();
    char kept[SPRITE_TEXT_SIZE];
    sprite_kept_text(file, kept);
    *face = {1, kept, colour};
    SpriteUse use = std::strcmp(file, "dosfont.bmp") == 0 ? SPRITE_USE_GRID : SPRITE_USE_FONT;
    int text_run = e && e->kind == ELEMENT_TEXT;
    if (text_run && w->said.count(file)) return;
    if (usable(w, e, file, use, nullptr, 0)) {
        w->made.insert({kept, colour});
        w->named.insert(kept);
    } else if (text_run) {
        w->said.insert(file);
    }
}

// A text run: the current font in the colour in force (font1.bmp when there is
// none), and in the visited colour inside a link when the history is kept.
void text_run(Walk* w, const Element* e) {
    if (!e->text || !e->text[0]) return;  // removed by the formatter
    int32_t colour = (int32_t)(w->in_link ? w->link_colour : w->text_colour);
    if (!w->face.set) need_font(w, e, "font1.bmp", colour, &w->face);
    else if (w->face.colour != colour) need_font(w, e, w->face.file.c_str(), colour, &w->face);
    if (w->in_link && w->check->history != 0) {
        Face visited;
        need_font(w, e, w->face.file.c_str(), (int32_t)w->visited_colour, &visited);
    }
}

void face_tag(Walk* w, const Element* e) {
    int32_t colour = (int32_t)(w->in_link ? w->link_colour : w->text_colour);
    for (const Attribute* a = e->attributes; a; a = a->next) {
        if (std::strcmp(a->name, "NAME") != 0) continue;
        Face face = {0, "", 0};
        if (a->value && !font_found(w, a->value, colour, &face) && text_find(".bmp", a->value) >= 0)
            need_font(w, e, a->value, colour, &face);
        w->face = face;
    }
}

void picture_tag(Walk* w, const Element* e, int animation) {
    const char* name = layout_picture_name(e, &w->carried);
    if (!name || !name[0]) return;
    char list[SPRITE_TEXT_SIZE];
    if (!animation) {
        if (sprite_named(w, name) || w->named.count(name) || std::strchr(name, ',')) return;
        if (usable(w, e, name, SPRITE_USE_PICTURE, nullptr, 0)) w->named.insert(sprite_kept_text(name, list));
        return;
    }
    char parts[SPRITE_MAX_PARTS][SPRITE_PART_SIZE];
    int count = sprite_animation_parts(sprite_kept_text(name, list), parts), ok = 1;
    for (int k = 0; k < count && w->go_on; k++) {
        if (parts[k][0]) ok &= usable(w, e, parts[k], SPRITE_USE_PICTURE, name, 0);
        else report(w, e, "", SPRITE_USE_PICTURE, SPRITE_MISSING, nullptr, name, 0), ok = 0;
    }
    if (ok) w->named.insert(list);
}

void tag(Walk* w, const Element* e) {
    const char* name = e->text ? e->text : "";
    if (!std::strcmp(name, "COLOR")) {
        for (const Attribute* a = e->attributes; a; a = a->next) {
            if (!std::strcmp(a->name, "NAME") || !std::strcmp(a->name, "TEXT")) w->text_colour = parse_colour(a->value);
            if (!std::strcmp(a->name, "LINK")) w->link_colour = parse_colour(a->value);
            if (!std::strcmp(a->name, "ULINK")) w->visited_colour = parse_colour(a->value);
        }
    } else if (!std::strcmp(name, "LINK")) {
        if (e->form == FORM_CLOSE_TAG) w->in_link = 0;
        for (const Attribute* a = e->attributes; e->form != FORM_CLOSE_TAG && a; a = a->next) {
            if (!std::strcmp(a->name, "NAME")) w->in_link = 1;
        }
    } else if (!std::strcmp(name, "FONT")) {
        face_tag(w, e);
    } else if (!std::strcmp(name, "IMG") || !std::strcmp(name, "ANIM")) {
        picture_tag(w, e, !std::strcmp(name, "ANIM"));
    }
}

// The title the presentation draws: the last NAME of the TITLE tags, if any.
int has_title(const Document* doc) {
    const char* title = nullptr;
    for (const Element* e = doc->first; e; e = e->next) {
        if (e->kind != ELEMENT_TAG || !e->text || std::strcmp(e->text, "TITLE") != 0) continue;
        for (const Attribute* a = e->attributes; a; a = a->next) {
            if (!std::strcmp(a->name, "NAME")) title = a->value;
        }
    }
    return title != nullptr;
}

}  // namespace

int doc_check_loads(const Document* doc, const DocLoadCheck* check) {
    if (!doc || !check || !check->display) return 1;
    Walk w;
    w.check = check;
    w.doc = doc;
    w.fine = w.go_on = 1;
    w.face = {0, "", 0};
    w.text_colour = TEXT_COLOUR;
    w.link_colour = LINK_COLOUR;
    w.visited_colour = VISITED_COLOUR;
    w.in_link = 0;
    w.carried = nullptr;
    for (const Element* e = doc->first; e && w.go_on; e = e->next) {
        if (e->kind == ELEMENT_TEXT) text_run(&w, e);
        else if (e->kind == ELEMENT_TAG) tag(&w, e);
    }
    // The layout walk starts every layout in white font1.bmp.
    Face white;
    if (w.go_on) need_font(&w, nullptr, "font1.bmp", (int32_t)TEXT_COLOUR, &white);
    if (w.go_on && check->title_font && has_title(doc)) {
        const char* font = check->title_font;
        usable(&w, nullptr, font, std::strcmp(font, "dosfont.bmp") == 0 ? SPRITE_USE_GRID : SPRITE_USE_FONT, nullptr, 1);
    }
    return w.fine;
}

namespace {

struct FirstProblem {
    char* name;
    size_t size;
    char* why;
    size_t why_size;
};

int keep_first(void* context, const DocLoadProblem* p) {
    auto* first = static_cast<FirstProblem*>(context);
    if (first->name && first->size) std::snprintf(first->name, first->size, "%s", p->file);
    if (first->why && first->why_size) std::snprintf(first->why, first->why_size, "%s", p->text);
    return 0;
}

}  // namespace

int doc_find_unusable_file(Display* display, const Document* doc, char* name, size_t size, char* why,
                           size_t why_size) {
    FirstProblem first = {name, size, why, why_size};
    DocLoadCheck check = {display, nullptr, 1, nullptr, nullptr, keep_first, &first};
    return !doc_check_loads(doc, &check);
}

int doc_find_missing_file(Display* display, const Document* doc, char* name, size_t size) {
    return doc_find_unusable_file(display, doc, name, size, nullptr, 0);
}
