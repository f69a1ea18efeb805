// Skin checks: the pictures, fonts, covers and modules a skin file names (a missing
// or unreadable picture ends the viewer at start), where its elements lie on the
// 640 x 480 screen, and buttons that cover the viewport.
#include <cstdlib>
#include <cstring>

#include "lint/lint_internal.h"
#include "pictures/pictures.h"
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
    int x, y, w, h;
};

struct SkinCheck {
    LintContext* ctx;
    const LintFile* file;
    LintSkin* skin;
    const Element* e;
    size_t token;
    int errors;
    std::vector<std::pair<size_t, Rectangle>> buttons;  // token, place
};

Values read_values(const Element* e) {
    Values v = {"", "", "", 0, 0, 0, 0};
    for (const Attribute* a = e->attributes; a; a = a->next) {
        std::string key = a->name;
        const char* value = a->value ? a->value : "";
        if (key == "FILE") v.file = value;
        else if (key == "NAME") v.name = value;
        else if (key == "MUSIC") v.music = value;
        else if (key == "X") v.x = std::atoi(value);
        else if (key == "Y") v.y = std::atoi(value);
        else if (key == "W") v.w = std::atoi(value);
        else if (key == "H") v.h = std::atoi(value);
    }
    return v;
}

void error(SkinCheck* c, const std::string& message) {
    c->errors++;
    lint_report_token(c->ctx, *c->file, c->token, LINT_ERROR, message);
}

void warning(SkinCheck* c, const std::string& message) {
    lint_report_token(c->ctx, *c->file, c->token, LINT_WARNING, message);
}

std::string describe(const Values& v, const Element* e) {
    return lint_format("%s '%s'", e->text, lint_quote(v.name.c_str()).c_str());
}

// The picture of a BITMAP, BUTTON or PROGRESSBAR; its size, or 0 when it fails.
int check_picture(SkinCheck* c, const Values& v, int* width, int* height) {
    if (v.file.empty()) {
        error(c, lint_format("%s without FILE: the viewer ends at start", c->e->text));
        return 0;
    }
    std::string problem = lint_picture_problem(c->ctx, v.file, 0);
    if (!problem.empty()) {
        error(c, lint_format("picture '%s' %s; the viewer ends at start", lint_quote(v.file.c_str()).c_str(),
                             problem.c_str()));
        return 0;
    }
    *width = lint_picture(c->ctx, v.file).width;
    *height = lint_picture(c->ctx, v.file).height;
    return 1;
}

void check_place(SkinCheck* c, const std::string& what, Rectangle r) {
    if (r.x >= 0 && r.y >= 0 && r.x + r.w <= SCREEN_WIDTH && r.y + r.h <= SCREEN_HEIGHT) return;
    warning(c, lint_format("%s at %d, %d, %d x %d pixels, lies outside the 640 x 480 screen", what.c_str(), r.x, r.y,
                           r.w, r.h));
}

void check_module(SkinCheck* c, const std::string& module, const char* what) {
    if (module.empty() || lint_file_exists(module.c_str())) return;
    error(c, lint_format("%s '%s' is not in the magazine: it plays nothing", what, lint_quote(module.c_str()).c_str()));
}

void picture_element(SkinCheck* c, const Values& v, int halves) {
    std::string tag = c->e->text;
    if (tag == "BITMAP" && v.file.find(',') != std::string::npos) {
        warning(c, "BITMAP FILE with a comma makes no picture");
        return;
    }
    if (tag == "BUTTON") check_module(c, v.music, "module");
    if (tag == "BUTTON" && v.file == "none") return;
    c->skin->sprite_names.insert(v.name);
    int width = 0, height = 0;
    if (!check_picture(c, v, &width, &height)) return;
    Rectangle r = {v.x, v.y, width, halves ? height / 2 : height};
    check_place(c, describe(v, c->e), r);
    if (tag == "BUTTON") c->buttons.push_back({c->token, r});
}

void cursor_element(SkinCheck* c, const Values& v) {
    std::string kept = v.file.substr(0, SPRITE_TEXT_SIZE - 1);
    for (size_t start = 0; start <= kept.size();) {
        size_t comma = kept.find(',', start);
        std::string part = kept.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (part.empty() && comma == std::string::npos && start > 0) return;
        std::string problem = part.empty() ? "is empty" : lint_picture_problem(c->ctx, part, 0);
        if (!problem.empty()) {
            error(c, lint_format("%s frame '%s' %s; the viewer ends at start", c->e->text,
                                 lint_quote(part.c_str()).c_str(), problem.c_str()));
            return;
        }
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}

void cover_element(SkinCheck* c, const Values& v, int end) {
    const char* what = end ? "the closing cover" : "the opening cover";
    std::string problem = v.file.empty() ? "" : lint_picture_problem(c->ctx, v.file, 0);
    if (!problem.empty()) {
        error(c, lint_format("cover '%s' %s: %s is not shown", lint_quote(v.file.c_str()).c_str(), problem.c_str(), what));
    } else if (end && !v.file.empty() && !picture_name_is_jpeg(v.file.c_str())) {
        error(c, lint_format("cover '%s' is not a JPEG: the closing cover is read only as JPEG ('.jpg')",
                             lint_quote(v.file.c_str()).c_str()));
    }
}

void title_font(SkinCheck* c) {
    const char* name = lint_attribute(c->e, "NAME");
    c->skin->title_font = name ? name : "";
    std::string problem = lint_picture_problem(c->ctx, c->skin->title_font, 1);
    if (!problem.empty()) {
        error(c, lint_format("title font '%s' %s; the viewer ends when it draws a title",
                             lint_quote(c->skin->title_font.c_str()).c_str(), problem.c_str()));
    } else if (c->skin->title_font != "dosfont.bmp" &&
               lint_picture(c->ctx, c->skin->title_font).glyphs != FONT_GLYPH_COUNT) {
        warning(c, lint_format("title font '%s' has %d glyphs where the viewer expects %d",
                               lint_quote(c->skin->title_font.c_str()).c_str(),
                               lint_picture(c->ctx, c->skin->title_font).glyphs, (int)FONT_GLYPH_COUNT));
    }
}

void element(SkinCheck* c) {
    std::string tag = c->e->text;
    Values v = read_values(c->e);
    if (tag == "BITMAP") picture_element(c, v, 0);
    else if (tag == "BUTTON" || tag == "PROGRESSBAR") picture_element(c, v, 1);
    else if (tag == "CURSORNORMAL" || tag == "CURSORLINK" || tag == "CURSORHIDE") cursor_element(c, v);
    else if (tag == "TITLEFONT") title_font(c);
    else if (tag == "STARTCOVER" || tag == "ENDCOVER") cover_element(c, v, tag == "ENDCOVER");
    else if (tag == "STARTMUSIC") check_module(c, v.file, "start music");
    else if (tag == "EMPTY") {
        c->skin->sprite_names.insert(v.name);
        check_place(c, describe(v, c->e), {v.x, v.y, v.w, v.h});
        if (v.name == "viewport") {
            c->skin->has_viewport = 1;
            c->skin->view_x = v.x, c->skin->view_y = v.y, c->skin->view_width = v.w, c->skin->view_height = v.h;
        }
    }
}

int overlap(const Rectangle& a, int x, int y, int w, int h) {
    return a.x < x + w && x < a.x + a.w && a.y < y + h && y < a.y + a.h;
}

void check_buttons(SkinCheck* c) {
    const LintSkin& s = *c->skin;
    if (!s.has_viewport) return;
    for (const auto& [token, r] : c->buttons) {
        if (!overlap(r, s.view_x, s.view_y, s.view_width, s.view_height)) continue;
        lint_report_token(c->ctx, *c->file, token, LINT_WARNING,
                          lint_format("button at %d, %d, %d x %d pixels, overlaps the viewport (%d, %d, %d x %d): it "
                                      "covers the text", r.x, r.y, r.w, r.h, s.view_x, s.view_y, s.view_width,
                                      s.view_height));
    }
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
    SkinCheck c = {ctx, file, &skin, nullptr, 0, 0, {}};
    for (const Element* e = file->doc->first; e; e = e->next) {
        auto found = file->token_of.find(e);
        if (found == file->token_of.end()) break;
        if (e->kind != ELEMENT_TAG || e->form != FORM_OPEN_TAG || !e->text || !file->source.tokens[found->second].closed)
            continue;
        c.e = e;
        c.token = found->second;
        element(&c);
    }
    check_buttons(&c);
    if (!skin.has_viewport) {
        c.errors++;
        lint_report_at(ctx, *file, 0, LINT_ERROR, "no EMPTY NAME=viewport: the viewer has nowhere to show the articles");
    }
    if (!skin.sprite_names.count("title"))
        lint_report_at(ctx, *file, 0, LINT_WARNING, "no EMPTY NAME=title: article titles are not shown");
    skin.loadable = c.errors == 0;
    ctx->skins.push_back(skin);
    lint_file_close(file);
}
