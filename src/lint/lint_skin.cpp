// Skin checks: what the viewer's own skin check finds (a picture, font or viewport
// that would end the viewer), the covers and modules a skin names, where its
// elements lie on the 640 x 480 screen, and buttons that cover the viewport.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "lint/lint_internal.h"
#include "pictures/pictures.h"
#include "skin/skin.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

namespace {

enum { SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480 };

// One element's values, read as the skin loader reads them: the last of each wins,
// numbers default to 0, FILE and NAME to "".
struct Values {
    std::string file, name, music;
    int x, y, w, h;
};

struct Rectangle {
    int64_t x, y, w, h;
};

struct SkinWalk {
    LintContext* ctx;
    const LintFile* file;
    LintSkin* skin;
    const Element* e;
    size_t index;                                       // of e in the file
    std::vector<std::pair<size_t, Rectangle>> buttons;  // index, place
};

// A number as the skin loader reads it.
int number(const char* text) { return (int)std::strtol(text, nullptr, 10); }

Values read_values(const Element* e) {
    Values v = {"", "", "", 0, 0, 0, 0};
    for (const Attribute* a = e->attributes; a; a = a->next) {
        std::string key = a->name;
        const char* value = a->value ? a->value : "";
        if (key == "FILE") v.file = value;
        else if (key == "NAME") v.name = value;
        else if (key == "MUSIC") v.music = value;
        else if (key == "X") v.x = number(value);
        else if (key == "Y") v.y = number(value);
        else if (key == "W") v.w = number(value);
        else if (key == "H") v.h = number(value);
    }
    return v;
}

void error(SkinWalk* c, const std::string& message) {
    lint_report_span(c->ctx, *c->file, c->index, LINT_ERROR, message);
}

void warning(SkinWalk* c, const std::string& message) {
    lint_report_span(c->ctx, *c->file, c->index, LINT_WARNING, message);
}

std::string describe(const Values& v, const Element* e) {
    return lint_format("%s '%s'", e->text, lint_quote(v.name.c_str()).c_str());
}

// The size of a picture element's sprite, when its picture serves (a picture that
// does not is the skin check's error).
int picture_size(SkinWalk* c, const Values& v, SpriteUse use, int* width, int* height) {
    const PictureFacts& facts = lint_picture(c->ctx, v.file);
    if (sprite_use_problem(nullptr, &facts, use) != SPRITE_FINE) return 0;
    *width = facts.width;
    *height = facts.height;
    return 1;
}

void check_place(SkinWalk* c, const std::string& what, Rectangle r) {
    if (r.x >= 0 && r.y >= 0 && r.x + r.w <= SCREEN_WIDTH && r.y + r.h <= SCREEN_HEIGHT) return;
    warning(c, lint_format("%s at %lld, %lld, %lld x %lld pixels, lies outside the 640 x 480 screen", what.c_str(),
                           (long long)r.x, (long long)r.y, (long long)r.w, (long long)r.h));
}

void check_module(SkinWalk* c, const std::string& module, const char* what) {
    std::string problem = module.empty() ? "" : lint_module_problem(c->ctx, module);
    if (problem.empty()) return;
    error(c, lint_format("%s '%s' %s: it plays nothing", what, lint_quote(module.c_str()).c_str(), problem.c_str()));
}

void picture_element(SkinWalk* c, const Values& v, int halves) {
    std::string tag = c->e->text;
    if (tag == "BITMAP" && v.file.find(',') != std::string::npos) {
        warning(c, "BITMAP FILE with a comma makes no picture");
        return;
    }
    if (tag == "BUTTON") check_module(c, v.music, "module");
    if (tag == "BUTTON" && v.file == "none") return;
    c->skin->sprite_names.insert(v.name);
    int width = 0, height = 0;
    if (!picture_size(c, v, tag == "BUTTON" ? SPRITE_USE_BUTTON : SPRITE_USE_PICTURE, &width, &height)) return;
    Rectangle r = {v.x, v.y, width, halves ? height / 2 : height};
    check_place(c, describe(v, c->e), r);
    if (tag == "BUTTON") c->buttons.push_back({c->index, r});
}

void cover_element(SkinWalk* c, const Values& v, int end) {
    const char* what = end ? "the closing cover" : "the opening cover";
    std::string problem = v.file.empty() ? "" : lint_picture_problem(c->ctx, v.file, SPRITE_USE_PICTURE);
    // Both covers are read by their bytes, as every picture is.
    if (!problem.empty())
        error(c, lint_format("cover '%s' %s: %s is not shown", lint_quote(v.file.c_str()).c_str(), problem.c_str(), what));
}

// A title font that loads but has other glyphs than the viewer's (one that does not
// load is the skin check's error).
void title_font(SkinWalk* c) {
    const char* name = lint_attribute(c->e, "NAME");
    c->skin->title_font = name ? name : "";
    const std::string& font = c->skin->title_font;
    int grid = font == "dosfont.bmp";
    const PictureFacts& facts = lint_picture(c->ctx, font);
    if (grid || sprite_use_problem(nullptr, &facts, SPRITE_USE_FONT) != SPRITE_FINE) return;
    if (facts.glyphs != FONT_GLYPH_COUNT && facts.glyphs != FONT_EXTENDED_GLYPH_COUNT)
        warning(c, lint_format("title font '%s' has %d glyphs where the viewer expects %d (or %d with every "
                               "printable character)", lint_quote(font.c_str()).c_str(), facts.glyphs,
                               (int)FONT_GLYPH_COUNT, (int)FONT_EXTENDED_GLYPH_COUNT));
}

void element(SkinWalk* c) {
    std::string tag = c->e->text;
    Values v = read_values(c->e);
    if (tag == "BITMAP") picture_element(c, v, 0);
    else if (tag == "BUTTON" || tag == "PROGRESSBAR") picture_element(c, v, 1);
    else if (tag == "TITLEFONT") title_font(c);
    else if (tag == "STARTCOVER" || tag == "ENDCOVER") cover_element(c, v, tag == "ENDCOVER");
    else if (tag == "STARTMUSIC") check_module(c, v.file, "start music");
    else if (tag == "EMPTY") {
        c->skin->sprite_names.insert(v.name);
        check_place(c, describe(v, c->e), {v.x, v.y, v.w, v.h});
        // The loader takes the first sprite of that name.
        if (v.name == "viewport" && !c->skin->has_viewport) {
            c->skin->has_viewport = 1;
            c->skin->view_x = v.x, c->skin->view_y = v.y, c->skin->view_width = v.w, c->skin->view_height = v.h;
        }
    }
}

int overlap(const Rectangle& a, int64_t x, int64_t y, int64_t w, int64_t h) {
    return a.x < x + w && x < a.x + a.w && a.y < y + h && y < a.y + a.h;
}

void check_buttons(SkinWalk* c) {
    const LintSkin& s = *c->skin;
    if (!s.has_viewport) return;
    for (const auto& [index, r] : c->buttons) {
        if (!overlap(r, s.view_x, s.view_y, s.view_width, s.view_height)) continue;
        lint_report_span(c->ctx, *c->file, index, LINT_WARNING,
                         lint_format("button at %lld, %lld, %lld x %lld pixels, overlaps the viewport (%d, %d, %d x "
                                     "%d): it covers the text", (long long)r.x, (long long)r.y, (long long)r.w,
                                     (long long)r.h, s.view_x, s.view_y, s.view_width, s.view_height));
    }
}

struct Loading {
    LintContext* ctx;
    const LintFile* file;
};

const PictureFacts* cached(void* context, const char* name) {
    return &lint_picture(static_cast<Loading*>(context)->ctx, name);
}

// What the skin check found, said at the element (errors that cannot be silenced).
int say_problem(void* context, const SkinProblem* p) {
    auto* l = static_cast<Loading*>(context);
    const char* kind = p->element ? p->element->text : "";
    std::string file = lint_quote(p->file);
    std::string phrase = lint_problem_phrase(p->problem, p->facts, p->use);
    std::string message;
    if (p->kind == SKIN_TITLE_FONT) {
        // The default title font is font1.bmp, said once at font1.bmp itself.
        if (!p->element && !std::strcmp(p->file, "font1.bmp")) return 1;
        message = lint_format("title font '%s' %s; the viewer ends when it draws a title", file.c_str(), phrase.c_str());
    } else if (p->kind == SKIN_VIEWPORT) {
        message = std::string(p->text) + ": the viewer ends at start";
    } else if (p->kind == SKIN_NOT_READ) {
        message = "the skin cannot be read: the viewer ends at start";
    } else if (!std::strncmp(kind, "CURSOR", 6)) {
        message = lint_format("%s frame '%s' %s; the viewer ends at start", kind, file.c_str(), phrase.c_str());
    } else if (!p->file[0]) {
        message = lint_format("%s without FILE: the viewer ends at start", kind);
    } else {
        message = lint_format("picture '%s' %s; the viewer ends at start", file.c_str(), phrase.c_str());
    }
    const LintFile& f = *l->file;
    auto found = p->element ? f.span_of.find(p->element) : f.span_of.end();
    size_t offset = found != f.span_of.end() ? f.source.parsed.spans[found->second].start : 0;
    l->ctx->ending = 1;
    lint_report_at(l->ctx, f, offset, LINT_ERROR, message);
    l->ctx->ending = 0;
    return 1;
}

// The viewer's own check of the skin: 1 when it loads without ending the viewer.
int check_loading(LintContext* ctx, const LintFile& file) {
    Loading loading = {ctx, &file};
    ::SkinCheck check = {cached, say_problem, &loading, nullptr, file.doc};
    return skin_check(file.source.name.c_str(), &check);
}

}  // namespace

void lint_skin(LintContext* ctx, const char* name) {
    LintSkin skin = {name, 0, 0, 0, 0, 0, 0, 0, "font1.bmp", {}};
    LintFile* file = lint_file_open(name);
    if (!file || !file->doc) {
        lint_file_close(file);
        ctx->skins.push_back(skin);
        return;
    }
    skin.present = 1;
    lint_markup(ctx, *file, 1);
    SkinWalk c = {ctx, file, &skin, nullptr, 0, {}};
    // Every opening tag is an element, a tag the file ends inside included: the loader
    // reads it as well.
    for (const Element* e = file->doc->first; e; e = e->next) {
        auto found = file->span_of.find(e);
        if (found == file->span_of.end()) break;
        if (e->kind != ELEMENT_TAG || e->form != FORM_OPEN_TAG || !e->text) continue;
        c.e = e;
        c.index = found->second;
        element(&c);
    }
    check_buttons(&c);
    skin.loadable = check_loading(ctx, *file);
    if (!skin.has_viewport)
        lint_report_at(ctx, *file, 0, LINT_ERROR, "no EMPTY NAME=viewport: the viewer has nowhere to show the articles");
    if (!skin.sprite_names.count("title"))
        lint_report_at(ctx, *file, 0, LINT_WARNING, "no EMPTY NAME=title: article titles are not shown");
    ctx->skins.push_back(skin);
    lint_file_close(file);
}
