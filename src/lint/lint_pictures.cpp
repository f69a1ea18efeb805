// Picture checks: pictures and fonts that load but show otherwise than meant (a
// list in IMG, frames past the 16th, fonts of other glyphs), an in-line picture
// touching the word after it, and the decoded facts of every picture, read once.
#include <strings.h>

#include <cctype>
#include <cstring>

#include "display/surface.h"
#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "pictures/pictures.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

const PictureFacts& lint_picture(LintContext* ctx, const std::string& name) {
    auto found = ctx->pictures.find(name);
    if (found != ctx->pictures.end()) return found->second;
    PictureFacts& facts = ctx->pictures[name];
    picture_facts(name.c_str(), &facts);
    return facts;
}

std::string lint_problem_phrase(SpriteProblem problem, const PictureFacts* facts, SpriteUse use) {
    char text[PICTURE_FACTS_WHY + 160];
    switch (problem) {
        case SPRITE_FINE: return "";
        case SPRITE_MISSING: return facts ? "is not in the magazine" : "is empty";
        case SPRITE_UNREADABLE: return std::string("cannot be read: ") + facts->why;
        default: return sprite_problem_text(problem, facts, use, text, sizeof text);
    }
}

std::string lint_picture_problem(LintContext* ctx, const std::string& name, SpriteUse use) {
    const PictureFacts& facts = lint_picture(ctx, name);
    return lint_problem_phrase(sprite_use_problem(nullptr, &facts, use), &facts, use);
}

// A word the shell takes as it stands, else the word in single quotes.
static std::string shell_word(const std::string& word) {
    int plain = !word.empty();
    for (char c : word) plain &= std::isalnum((unsigned char)c) || std::strchr("._/-+,:@%", c) != nullptr;
    if (plain) return word;
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string lint_picture_command(const char* name, const char* suffix, const std::string& options) {
    std::string text = name ? name : "";
    size_t slash = text.rfind('/');
    size_t dot = text.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = text.size();
    const char* kind = !strcasecmp(text.c_str() + dot, ".bmp") ? ".bmp" : ".jpg";
    std::string output = text.substr(0, dot) + suffix + kind;
    return "quorle-tool picture " + shell_word(text) + " -o " + shell_word(output) + (options.empty() ? "" : " ") +
           options;
}

namespace {

struct PictureCheck {
    LintContext* ctx;
    const LintFile* file;
    size_t index;  // of the tag in the file
};

void warn(PictureCheck* c, const std::string& message) {
    lint_report_span(c->ctx, *c->file, c->index, LINT_WARNING, message);
}

void check_image(PictureCheck* c, const std::string& name) {
    if (name.find(',') != std::string::npos) {
        warn(c, "IMG NAME with a comma shows no picture (ANIM takes a list of frames)");
        return;
    }
    // A phone photo notes how the camera was held; the viewer draws the pixels as stored.
    int orientation = picture_orientation(name.c_str());
    if (orientation > 1)
        warn(c, lint_format("picture '%s' carries the EXIF orientation %d (not normal): the viewer draws it as "
                            "stored, turned or mirrored; save it upright: %s", lint_quote(name.c_str()).c_str(),
                            orientation, lint_picture_command(name.c_str(), "-upright", "").c_str()));
}

// The frames of an ANIM past the sprite layer's 16.
void check_animation(PictureCheck* c, const std::string& list) {
    std::string kept = list.substr(0, SPRITE_TEXT_SIZE - 1);
    char parts[SPRITE_MAX_PARTS][SPRITE_PART_SIZE];
    int count = sprite_animation_parts(kept.c_str(), parts);
    size_t used = 0;
    for (int k = 0; k < count; k++) used += std::strlen(parts[k]) + 1;
    if (count == SPRITE_MAX_PARTS && used < kept.size())
        warn(c, lint_format("the ANIM has more than %d frames; the frames after the %dth are left out",
                            (int)SPRITE_MAX_SURFACES, (int)SPRITE_MAX_SURFACES));
}

// A font that loads but draws otherwise than meant (one that does not load is an
// error of lint_loads).
void check_font(PictureCheck* c, const std::string& name) {
    if (name.find(".bmp") == std::string::npos) {
        warn(c, lint_format("FONT NAME=%s names no .bmp picture: no font is made and the text falls back to font1.bmp",
                            lint_quote(name.c_str()).c_str()));
        return;
    }
    const PictureFacts& facts = lint_picture(c->ctx, name);
    int grid = name == "dosfont.bmp";
    if (sprite_use_problem(nullptr, &facts, grid ? SPRITE_USE_GRID : SPRITE_USE_FONT) != SPRITE_FINE) return;
    if (grid && facts.height < 256)
        warn(c, lint_format("font 'dosfont.bmp' is %d rows high; the grid font needs 256 cells stacked: its "
                            "characters are not drawn whole", (int)facts.height));
    if (!grid && facts.glyphs != FONT_GLYPH_COUNT && facts.glyphs != FONT_EXTENDED_GLYPH_COUNT)
        warn(c, lint_format("font '%s' has %d glyphs where the viewer expects %d (or %d with every printable "
                            "character): characters are drawn with other characters' glyphs",
                            lint_quote(name.c_str()).c_str(), facts.glyphs, (int)FONT_GLYPH_COUNT,
                            (int)FONT_EXTENDED_GLYPH_COUNT));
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
    warn(c, lint_format("picture '%s' touches the word '%s' after it: the blank after a tag is not kept; write "
                        "&nbsp; between them", lint_quote(name).c_str(), lint_quote(next->text).c_str()));
}

}  // namespace

void lint_pictures(LintContext* ctx, const LintFile& file) {
    PictureCheck c = {ctx, &file, 0};
    const char* carried = nullptr;   // the name an IMG or ANIM without NAME shows
    for (const Element* e = file.doc ? file.doc->first : nullptr; e; e = e->next) {
        auto found = file.span_of.find(e);
        if (found == file.span_of.end()) break;
        int picture = lint_is_tag(e, "IMG") || lint_is_tag(e, "ANIM");
        const char* name = picture ? layout_picture_name(e, &carried)
                                   : e->kind == ELEMENT_TAG ? lint_attribute(e, "NAME") : nullptr;
        if (!name || !name[0] || !lint_closed(file, found->second)) continue;
        c.index = found->second;
        if (lint_is_tag(e, "IMG")) check_image(&c, name);
        else if (lint_is_tag(e, "ANIM")) check_animation(&c, name);
        else if (lint_is_tag(e, "FONT")) check_font(&c, name);
        if (picture) check_touching(&c, e, name);
    }
}
