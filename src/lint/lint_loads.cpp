// The fonts and pictures an article will load, checked by the viewer's own check
// (doc_check_loads) on a display that holds a skin's sprites as the viewer's does:
// each file that would end the viewer is an error at the tag or word asking for it.
// These errors cannot be silenced: lint must never pass what ends the viewer.
#include <cstring>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "sprites/sprite.h"

namespace {

// A problem the check reported, kept past the report.
struct Found {
    const Element* element;
    std::string file;
    SpriteUse use;
    SpriteProblem problem;
    const PictureFacts* facts;  // lint's cache keeps them for the run
    std::string list;           // ANIM: its list in full
};

struct Collect {
    LintContext* ctx;
    std::vector<Found> found;
};

const PictureFacts* cached(void* context, const char* name) {
    return &lint_picture(static_cast<Collect*>(context)->ctx, name);
}

int collect(void* context, const DocLoadProblem* p) {
    auto* c = static_cast<Collect*>(context);
    c->found.push_back({p->element, p->file, p->use, p->problem, p->facts, p->list ? p->list : ""});
    return 1;
}

const char* const k_ends = "; the viewer ends when it opens this article";

std::string quoted(const std::string& text) { return lint_quote(text.c_str()); }

// What to say of an ANIM: the frame its list loses to the sprite layer's 127 bytes
// when that is the one that fails, else its first failing frame.
std::string animation_message(const std::vector<const Found*>& frames) {
    const Found& first = *frames.front();
    std::string kept = first.list.substr(0, SPRITE_TEXT_SIZE - 1);
    if (kept.size() < first.list.size()) {
        std::string cut = kept.substr(kept.rfind(',') + 1);
        for (const Found* f : frames) {
            if (f->file == cut)
                return lint_format("the ANIM list is %zu bytes long; the viewer keeps %d, cutting its last frame to '%s'",
                                   first.list.size(), SPRITE_TEXT_SIZE - 1, quoted(cut).c_str());
        }
    }
    return lint_format("ANIM frame '%s' %s", quoted(first.file).c_str(),
                       lint_problem_phrase(first.problem, first.facts, first.use).c_str());
}

std::string message_for(const Found& f) {
    std::string phrase = lint_problem_phrase(f.problem, f.facts, f.use);
    if (lint_is_tag(f.element, "IMG")) return lint_format("picture '%s' %s", quoted(f.file).c_str(), phrase.c_str());
    if (lint_is_tag(f.element, "FONT")) return lint_format("font '%s' %s", quoted(f.file).c_str(), phrase.c_str());
    return lint_format("the text here is drawn in font '%s' in its own colour, and that font %s", quoted(f.file).c_str(),
                       phrase.c_str());
}

void say(LintContext* ctx, const LintFile& file, const Element* element, const std::string& message) {
    auto found = file.span_of.find(element);
    size_t offset = found != file.span_of.end() ? file.source.parsed.spans[found->second].start : 0;
    ctx->ending = 1;
    lint_report_at(ctx, file, offset, LINT_ERROR, message + k_ends);
    ctx->ending = 0;
}

}  // namespace

void lint_loads(LintContext* ctx, LintFile* file, Display* display) {
    file->drawable = 0;
    if (!file->doc) return;
    Collect c = {ctx, {}};
    DocLoadCheck check = {display, nullptr, 1, nullptr, cached, collect, &c};
    file->drawable = doc_check_loads(file->doc, &check);
    for (size_t i = 0; i < c.found.size(); i++) {
        const Found& f = c.found[i];
        // The font every article starts in is said once, at font1.bmp itself.
        if (!f.element || (f.element->kind == ELEMENT_TEXT && f.file == "font1.bmp")) continue;
        if (!lint_is_tag(f.element, "ANIM")) {
            say(ctx, *file, f.element, message_for(f));
            continue;
        }
        // An ANIM ends the viewer at its first frame that fails: one error for it.
        std::vector<const Found*> frames;
        while (i < c.found.size() && c.found[i].element == f.element) frames.push_back(&c.found[i++]);
        i--;
        say(ctx, *file, f.element, animation_message(frames));
    }
}
