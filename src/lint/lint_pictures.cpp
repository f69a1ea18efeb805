// Picture checks: every picture and font an article names must be there and be one
// the viewer can decode (a failure ends the viewer), and an in-line picture should
// not touch the word after it.
#include <cstring>

#include "display/surface.h"
#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "pictures/pictures.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

const LintPicture& lint_picture(LintContext* ctx, const std::string& name) {
    auto found = ctx->pictures.find(name);
    if (found != ctx->pictures.end()) return found->second;
    LintPicture& p = ctx->pictures[name];
    p = {lint_file_exists(name.c_str()), 0, "", 0, 0, 0};
    if (!p.found) return p;
    Bitmap* bitmap = load_bitmap(name.c_str());
    p.ok = bitmap != nullptr;
    p.why = bitmap ? "" : picture_failure();
    if (bitmap) {
        p.width = bitmap->width;
        p.height = bitmap->height;
        p.glyphs = font_scan_glyphs(bitmap->pixels, bitmap->width, bitmap->height, nullptr, nullptr, 0);
    }
    bitmap_free(bitmap);
    return p;
}

std::string lint_picture_problem(LintContext* ctx, const std::string& name, int font) {
    const LintPicture& p = lint_picture(ctx, name);
    if (!p.found) return "is not in the magazine";
    if (!p.ok) return "cannot be read: " + p.why;
    if (font && name == "dosfont.bmp" && p.height < 256)
        return lint_format("is %d rows high; the grid font needs 256 cells stacked", p.height);
    if (font && name != "dosfont.bmp" && p.glyphs == 0) return "has no glyphs (no pixel brighter than #020202)";
    if (!font && (p.width > SURFACE_MAX_SIDE || p.height > SURFACE_MAX_SIDE))
        return lint_format("is %d x %d pixels; a picture may be at most %d wide and high", p.width, p.height,
                           (int)SURFACE_MAX_SIDE);
    return "";
}

namespace {

struct PictureCheck {
    LintContext* ctx;
    const LintFile* file;
    size_t token;
    int fatal;    // a picture or font of the article would end the viewer
    int skinned;  // a picture is a skin's sprite (found only where that skin is loaded)
};

void fail(PictureCheck* c, const std::string& message) {
    c->fatal = 1;
    lint_report_token(c->ctx, *c->file, c->token, LINT_ERROR, message + "; the viewer ends when it opens this article");
}

// A picture of every present skin, by sprite name: the viewer finds it before a file.
int in_every_skin(const LintContext* ctx, const std::string& name, std::string* one) {
    int present = 0, having = 0;
    for (const LintSkin& skin : ctx->skins) {
        if (!skin.present) continue;
        present++;
        if (skin.sprite_names.count(name)) {
            having++;
            *one = skin.name;
        }
    }
    return present > 0 && having == present;
}

void check_image(PictureCheck* c, const std::string& name) {
    if (name.find(',') != std::string::npos) {
        lint_report_token(c->ctx, *c->file, c->token, LINT_WARNING,
                          "IMG NAME with a comma shows no picture (ANIM takes a list of frames)");
        return;
    }
    std::string skin;
    if (!lint_file_exists(name.c_str())) {
        if (in_every_skin(c->ctx, name, &skin)) {
            c->skinned = 1;
            return;
        }
        if (!skin.empty()) {
            fail(c, lint_format("'%s' is a picture of %s only, not a file: with the other skin it is missing",
                                lint_quote(name.c_str()).c_str(), skin.c_str()));
            return;
        }
    }
    std::string problem = lint_picture_problem(c->ctx, name, 0);
    if (!problem.empty()) fail(c, lint_format("picture '%s' %s", lint_quote(name.c_str()).c_str(), problem.c_str()));
}

// The frames of an ANIM, as the sprite layer cuts its list: kept to 127 bytes, empty
// names missing, a trailing comma adding nothing, 16 frames at most.
void check_animation(PictureCheck* c, const std::string& list) {
    std::string kept = list.substr(0, SPRITE_TEXT_SIZE - 1);
    if (kept.size() < list.size())
        fail(c, lint_format("the ANIM list is %zu bytes long; the viewer keeps %d, cutting its last frame to '%s'",
                            list.size(), SPRITE_TEXT_SIZE - 1, lint_quote(kept.substr(kept.rfind(',') + 1).c_str()).c_str()));
    size_t start = 0, frames = 0;
    while (start < kept.size() && frames < SPRITE_MAX_SURFACES) {
        size_t comma = kept.find(',', start);
        std::string part = kept.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::string problem = part.empty() ? "is empty" : lint_picture_problem(c->ctx, part, 0);
        if (!problem.empty() && kept.size() == list.size())
            fail(c, lint_format("ANIM frame '%s' %s", lint_quote(part.c_str()).c_str(), problem.c_str()));
        frames++;
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
    if (start < kept.size())
        lint_report_token(c->ctx, *c->file, c->token, LINT_WARNING,
                          lint_format("the ANIM has more than %d frames; the frames after the %dth are left out",
                                      (int)SPRITE_MAX_SURFACES, (int)SPRITE_MAX_SURFACES));
}

void check_font(PictureCheck* c, const std::string& name) {
    if (name.find(".bmp") == std::string::npos) {
        lint_report_token(c->ctx, *c->file, c->token, LINT_WARNING,
                          lint_format("FONT NAME=%s names no .bmp picture: no font is made and the text falls "
                                      "back to font1.bmp", lint_quote(name.c_str()).c_str()));
        return;
    }
    std::string problem = lint_picture_problem(c->ctx, name, 1);
    if (!problem.empty()) {
        fail(c, lint_format("font '%s' %s", lint_quote(name.c_str()).c_str(), problem.c_str()));
        return;
    }
    int glyphs = lint_picture(c->ctx, name).glyphs;
    if (name != "dosfont.bmp" && glyphs != FONT_GLYPH_COUNT)
        lint_report_token(c->ctx, *c->file, c->token, LINT_WARNING,
                          lint_format("font '%s' has %d glyphs where the viewer expects %d: characters are drawn "
                                      "with other characters' glyphs", lint_quote(name.c_str()).c_str(), glyphs,
                                      (int)FONT_GLYPH_COUNT));
}

// In the line (no ALIGN=left or right after its NAME).
int in_line(const Element* picture) {
    int align = 4;
    for (const Attribute* a = picture->attributes; a; a = a->next) {
        if (!std::strcmp(a->name, "NAME")) align = 4;
        else if (!std::strcmp(a->name, "ALIGN") && a->value && !std::strcmp(a->value, "left")) align = 0;
        else if (!std::strcmp(a->name, "ALIGN") && a->value && !std::strcmp(a->value, "right")) align = 1;
        else if (!std::strcmp(a->name, "ALIGN") && a->value && !std::strcmp(a->value, "none")) align = 4;
    }
    return align == 4;
}

// The layout puts the word after an in-line picture right at the picture's edge: the
// blank after a tag belongs to the word before the tag.
void check_touching(PictureCheck* c, const Element* picture, const char* name) {
    if (picture->form != FORM_OPEN_TAG || !in_line(picture)) return;
    const Element* next = picture->next;
    while (next && next->kind == ELEMENT_TEXT && (!next->text || !next->text[0])) next = next->next;
    if (!next || next->kind != ELEMENT_TEXT || next->text[0] == ' ') return;
    lint_report_token(c->ctx, *c->file, c->token, LINT_WARNING,
                      lint_format("picture '%s' touches the word '%s' after it: the blank after a tag is not kept; "
                                  "write &nbsp; between them", lint_quote(name).c_str(), lint_quote(next->text).c_str()));
}

}  // namespace

int lint_pictures(LintContext* ctx, const LintFile& file) {
    PictureCheck c = {ctx, &file, 0, 0, 0};
    const char* carried = nullptr;   // the name an IMG or ANIM without NAME shows
    for (const Element* e = file.doc ? file.doc->first : nullptr; e; e = e->next) {
        auto found = file.token_of.find(e);
        if (found == file.token_of.end()) break;
        int picture = lint_is_tag(e, "IMG") || lint_is_tag(e, "ANIM");
        const char* name = picture ? layout_picture_name(e, &carried)
                                   : e->kind == ELEMENT_TAG ? lint_attribute(e, "NAME") : nullptr;
        if (!name || !name[0] || !file.source.tokens[found->second].closed) continue;
        c.token = found->second;
        if (lint_is_tag(e, "IMG")) check_image(&c, name);
        else if (lint_is_tag(e, "ANIM")) check_animation(&c, name);
        else if (lint_is_tag(e, "FONT")) check_font(&c, name);
        if (picture) check_touching(&c, e, name);
    }
    int defaults = lint_picture_problem(ctx, "font1.bmp", 1).empty();
    return !c.fatal && !c.skinned && defaults;
}
