// Link descriptions against info.pml, the template the viewer shows them in: each
// DESC replaces the template's first word and is drawn in that word's font, from its
// place, over the template's picture, which must hold it.
#include <cstring>

#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

namespace {

// Where a description is drawn: the template's first word, and the room its box
// leaves to the right of it (the box less the margin the word keeps on the left).
struct InfoBox {
    const Element* word;
    int room;
    std::string box;
};

int find_box(const Document* info, InfoBox* out) {
    const Element* picture = nullptr;
    for (const Element* e = info->first; e; e = e->next) {
        if (!out->word && e->kind == ELEMENT_TEXT) out->word = e;
        if (!picture && e->kind == ELEMENT_TAG && e->picture) picture = e;
    }
    if (!out->word || !out->word->font || !picture) return 0;
    int margin = out->word->x - picture->x;
    if (margin < 0) margin = 0;
    out->room = picture->x + picture->width - margin - out->word->x;
    const char* name = lint_attribute(picture, "NAME");
    out->box = name ? name : "";
    return 1;
}

void check_file(LintContext* ctx, const LintFile& file, const InfoBox& box) {
    for (const Element* e = file.doc ? file.doc->first : nullptr; e; e = e->next) {
        auto found = file.span_of.find(e);
        if (found == file.span_of.end()) break;
        if (!lint_is_tag(e, "LINK") || e->form != FORM_OPEN_TAG) continue;
        for (const Attribute* a = e->attributes; a; a = a->next) {
            if (std::strcmp(a->name, "DESC") != 0 || !a->value) continue;
            int width = text_width(box.word->font, a->value);
            if (width <= box.room) continue;
            lint_report_attribute(ctx, file, found->second, a, LINT_WARNING,
                                  lint_format("description is %d pixels wide in %s; the box of info.pml (%s) holds "
                                              "%d: it runs out of the box", width, box.word->font->name,
                                              lint_quote(box.box.c_str()).c_str(), box.room));
        }
    }
}

}  // namespace

void lint_descriptions(LintContext* ctx) {
    LintFile* info_file = nullptr;
    for (LintFile* f : ctx->articles) {
        if (f->source.name == "info.pml") info_file = f;
    }
    if (!info_file || !info_file->drawable) return;
    Document* info = doc_load("info.pml");
    if (!info) return;
    doc_prepare_info(info);
    InfoBox box = {nullptr, 0, ""};
    if (find_box(info, &box)) {
        for (const LintFile* f : ctx->articles) check_file(ctx, *f, box);
    }
    doc_free(info);
}
