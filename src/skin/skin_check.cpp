// Checking a skin before it is loaded: the SDL file read as the loader reads it, each
// picture its elements would make asked of the sprite layer's rules, the title font,
// and the one rule for a usable viewport. Nothing is made, nothing ends the program.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "display/display.h"
#include "markup/document.h"
#include "skin/skin.h"
#include "skin/skin_internal.h"
#include "sprites/sprite.h"

// Example: start 2147483000 and size 1000 sum to 2147484000 in 64 bits, above INT32_MAX, so the
// edge comes back as INT32_MAX instead of wrapping to a negative number.
int32_t skin_edge(int32_t start, int32_t size) {
    int64_t edge = (int64_t)start + size;
    return (int32_t)(edge < INT32_MIN ? INT32_MIN : edge > INT32_MAX ? INT32_MAX : edge);
}

// Example: 20000 comes back as 16384 and -30000 as -16384, while anything from -16384 to 16384 is
// returned unchanged.
int32_t skin_place(int64_t place) {
    const int64_t limit = SKIN_PLACE_LIMIT;
    return (int32_t)(place < -limit ? -limit : place > limit ? limit : place);
}

// The size test runs first, so a viewport that is both too big and too far off reports only its
// size. Only the left and top corners are held to -SKIN_PLACE_LIMIT and only the right and bottom
// edges to +SKIN_PLACE_LIMIT. Example: x 16000 with width 500 reaches 16500 and is refused, while
// x -16384 is still accepted.
int skin_viewport_usable(int64_t x, int64_t y, int64_t width, int64_t height, char* why, size_t size) {
    // An empty reason means usable, and that is exactly what the return value tests.
    char reason[160] = "";
    if (width < 0 || height < 0 || width > SKIN_VIEWPORT_MAX_SIDE || height > SKIN_VIEWPORT_MAX_SIDE)
        std::snprintf(reason, sizeof reason, "the viewport is %lld x %lld pixels; each side may be 0 to %d",
                      (long long)width, (long long)height, (int)SKIN_VIEWPORT_MAX_SIDE);
    else if (x < -SKIN_PLACE_LIMIT || y < -SKIN_PLACE_LIMIT || x + width > SKIN_PLACE_LIMIT ||
             y + height > SKIN_PLACE_LIMIT)
        std::snprintf(reason, sizeof reason, "the viewport at %lld, %lld reaches beyond %d pixels from the screen's corner",
                      (long long)x, (long long)y, (int)SKIN_PLACE_LIMIT);
    // `why` is written even when the viewport is usable, so the caller's buffer is left holding ""
    // rather than old text; a long reason is cut to `size`.
    if (why && size) std::snprintf(why, size, "%s", reason);
    return reason[0] == 0;
}

int skin_display_viewport_usable(const Display* display, char* why, size_t size) {
    // With no display the all-zero viewport is checked, which passes because sides of 0 are
    // allowed.
    if (!display) return skin_viewport_usable(0, 0, 0, 0, why, size);
    return skin_viewport_usable(display->viewport_x, display->viewport_y, display->viewport_width,
                                display->viewport_height, why, size);
}

namespace {

// The state of one check. `fine` starts at 1 and any report clears it. `go_on` drops to 0 when the
// report callback asks to stop, which ends the element walk and skips the title and viewport
// checks.
struct Walk {
    const SkinCheck* check;
    // Nodes of a std::map stay put as entries are added, so facts pointers handed to reports stay
    // valid for the whole check.
    std::map<std::string, PictureFacts> decoded;  // when the caller keeps no cache
    int fine;
    int go_on;
    // The first sprite named "viewport" that the elements make, and where it lies.
    int has_viewport;
    const Element* viewport_element;
    int64_t view_x, view_y, view_w, view_h;
};

// The caller's cache is used when there is one; otherwise each name is decoded once and then found
// again in `decoded`.
const PictureFacts* facts_of(Walk* w, const char* name) {
    if (w->check->facts) return w->check->facts(w->check->context, name);
    auto found = w->decoded.find(name);
    if (found != w->decoded.end()) return &found->second;
    // operator[] inserts a default PictureFacts that picture_facts then fills in.
    PictureFacts& facts = w->decoded[name];
    picture_facts(name, &facts);
    return &facts;
}

// `fine` is cleared before anything else, so the result is 0 even when there is no report callback
// or reporting has stopped. With no callback, `go_on` stays 1 and the whole file is still walked.
void report(Walk* w, SkinProblemKind kind, const Element* element, const char* file, SpriteUse use,
            SpriteProblem problem, const PictureFacts* facts, const char* text) {
    w->fine = 0;
    if (!w->go_on || !w->check->report) return;
    SkinProblem p = {kind, element, file, use, problem, facts, text};
    w->go_on = w->check->report(w->check->context, &p);
}

// The picture `file` used as `use`; its facts when it can serve, else none after a report.
const PictureFacts* picture(Walk* w, const Element* e, SkinProblemKind kind, const char* file, SpriteUse use) {
    const PictureFacts* facts = facts_of(w, file);
    SpriteProblem problem = sprite_use_problem(w->check->display, facts, use);
    if (problem == SPRITE_FINE) return facts;
    // There is room for the facts' own reason plus the words sprite_problem_text adds around it.
    char text[PICTURE_FACTS_WHY + 160];
    sprite_problem_text(problem, facts, use, text, sizeof text);
    report(w, kind, e, file, use, problem, facts, text);
    return nullptr;
}

// A sprite the element makes: the first named "viewport" places the viewport.
void made(Walk* w, const Element* e, const char* name, int64_t x, int64_t y, int64_t width, int64_t height) {
    char kept[SPRITE_TEXT_SIZE];
    // The name is compared in the form sprite_kept_text gives it. Only the first viewport sprite
    // counts, and later ones are ignored.
    if (w->has_viewport || std::strcmp(sprite_kept_text(name, kept), "viewport") != 0) return;
    w->has_viewport = 1;
    w->viewport_element = e;
    w->view_x = x, w->view_y = y, w->view_w = width, w->view_h = height;
}

// The frames of a cursor, as sprite_add_animation cuts the list it keeps.
void cursor(Walk* w, const Element* e, const char* files) {
    char kept[SPRITE_TEXT_SIZE];
    char parts[SPRITE_MAX_PARTS][SPRITE_PART_SIZE];
    int count = sprite_animation_parts(sprite_kept_text(files, kept), parts);
    for (int k = 0; k < count; k++) {
        // An empty frame name is reported as missing without decoding anything, and the remaining
        // frames are still checked.
        if (!parts[k][0]) {
            report(w, SKIN_PICTURE, e, "", SPRITE_USE_PICTURE, SPRITE_MISSING, nullptr,
                   "an empty name in the list of frames");
            continue;
        }
        picture(w, e, SKIN_PICTURE, parts[k], SPRITE_USE_PICTURE);
    }
}

void element(Walk* w, const Element* e) {
    const char* kind = e->text;
    // Music assignment is 0 here, so checking a skin never touches the music slots the loader
    // fills.
    SkinValues v = skin_read_values(e, 0);
    if (!std::strcmp(kind, "BITMAP")) {
        // A BITMAP whose FILE holds a comma is skipped entirely: its picture is not checked and it
        // cannot place the viewport.
        if (std::strchr(v.file, ',')) return;
        if (const PictureFacts* f = picture(w, e, SKIN_PICTURE, v.file, SPRITE_USE_PICTURE))
            made(w, e, v.name, v.x, v.y, f->width, f->height);
    } else if (!std::strcmp(kind, "BUTTON")) {
        // A FILE of "none" makes no sprite in the loader either, so there is nothing to check.
        if (!std::strcmp(v.file, "none")) return;
        if (const PictureFacts* f = picture(w, e, SKIN_PICTURE, v.file, SPRITE_USE_BUTTON))
            made(w, e, v.name, v.x, v.y, f->width, (int64_t)(f->height / 2) * 6);
    } else if (!std::strcmp(kind, "PROGRESSBAR")) {
        if (const PictureFacts* f = picture(w, e, SKIN_PICTURE, v.file, SPRITE_USE_PICTURE))
            made(w, e, v.name, v.x, v.y, f->width, f->height);
    } else if (!std::strcmp(kind, "EMPTY")) {
        // EMPTY needs no picture; its W and H attributes are the size, so an EMPTY named
        // "viewport" sets the viewport straight from them.
        made(w, e, v.name, v.x, v.y, v.w, v.h);
    } else if (!std::strcmp(kind, "CURSORNORMAL") || !std::strcmp(kind, "CURSORLINK") ||
               !std::strcmp(kind, "CURSORHIDE")) {
        cursor(w, e, v.file);
    }
}

// The title font, as the display keeps its name, is made when the first title is drawn.
void title_font(Walk* w, const Element* e, const char* name) {
    // The name is truncated to the size of the display's field, as set_title_font stores it, so
    // the font checked is the one the display would try to load.
    char kept[sizeof(Display::title_font)];
    std::snprintf(kept, sizeof kept, "%s", name);
    // "dosfont.bmp" is checked as the fixed grid because font_load hands that name to
    // font_load_grid; every other name is checked as a proportional font.
    picture(w, e, SKIN_TITLE_FONT, kept, std::strcmp(kept, "dosfont.bmp") == 0 ? SPRITE_USE_GRID : SPRITE_USE_FONT);
}

void viewport(Walk* w) {
    char why[160];
    // A skin that makes no viewport sprite reports nothing here.
    if (!w->has_viewport || skin_viewport_usable(w->view_x, w->view_y, w->view_w, w->view_h, why, sizeof why))
        return;
    report(w, SKIN_VIEWPORT, w->viewport_element, "", SPRITE_USE_PICTURE, SPRITE_FINE, nullptr, why);
}

}  // namespace

int skin_check(const char* name, const SkinCheck* check) {
    Walk w;
    w.check = check;
    w.fine = 1;
    w.go_on = 1;
    w.has_viewport = 0;
    w.viewport_element = nullptr;
    w.view_x = w.view_y = w.view_w = w.view_h = 0;
    // The file is read only when the caller gave no parsed document, and only a document read here
    // is freed at the end.
    Document* own = check->parsed ? nullptr : doc_load(name);
    const Document* doc = check->parsed ? check->parsed : own;
    if (!doc) {
        // An unreadable file is the only problem reported with the skin's own name as `file`, and
        // the check ends at once.
        report(&w, SKIN_NOT_READ, nullptr, name, SPRITE_USE_PICTURE, SPRITE_FINE, nullptr, "the skin cannot be read");
        return 0;
    }
    const Element* title = nullptr;
    for (const Element* e = doc->first; e && w.go_on; e = e->next) {
        if (!skin_is_element(e)) continue;
        element(&w, e);
        // The last TITLEFONT wins, as in the loader, where each one overwrites the display's font
        // name in turn.
        if (!std::strcmp(e->text, "TITLEFONT")) title = e;
    }
    // Without TITLEFONT the loader's default "font1.bmp" is checked, and the problem then has no
    // element.
    if (w.go_on) title_font(&w, title, title ? skin_attribute(title, "NAME") : "font1.bmp");
    // This runs after the walk, because only then is the first viewport sprite known.
    if (w.go_on) viewport(&w);
    doc_free(own);
    return w.fine;
}

namespace {

struct FirstProblem {
    char* why;
    size_t size;
};

// This always returns 0, so the check stops after its first problem.
int keep_first(void* context, const SkinProblem* p) {
    auto* first = static_cast<FirstProblem*>(context);
    // Without a buffer the check stops without writing anything.
    if (!first->why || !first->size) return 0;
    // Example: file "gone.bmp" with text "no such file" gives "'gone.bmp': no such file"; a
    // viewport problem has file "" and gives its text alone.
    if (p->file && p->file[0]) std::snprintf(first->why, first->size, "'%s': %s", p->file, p->text);
    else std::snprintf(first->why, first->size, "%s", p->text);
    return 0;
}

}  // namespace

int skin_find_problem(const char* name, const Display* display, char* why, size_t size) {
    FirstProblem first = {why, size};
    // With no facts cache each picture is decoded by the check itself, and with no parsed document
    // the file is read there.
    SkinCheck check = {nullptr, keep_first, &first, display, nullptr};
    return skin_check(name, &check);
}
