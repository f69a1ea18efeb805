// Link checks: every LINK target as the viewer's navigation reads it (the exit link,
// addresses, modules, documents with an optional '#' anchor) must lead somewhere, and
// a module must open in the player.
#include <cstring>

#include "lint/lint_internal.h"
#include "vdisk/vdisk.h"
#include "viewer/navigation.h"

namespace {

// A target longer than TARGET_MAX bytes, or a name before the '#' longer than NAME_MAX_LENGTH, is
// reported in check_document as not in the magazine, the same as a missing file.
enum { TARGET_MAX = 1023, NAME_MAX_LENGTH = 255 };

// Where a finding about one LINK goes: error and warning report at the span with this index in
// this file, so every message about a link points at its tag.
struct LinkCheck {
    LintContext* ctx;
    const LintFile* file;
    size_t index;  // of the LINK in the file
};

void error(const LinkCheck& c, const std::string& message) {
    lint_report_span(c.ctx, *c.file, c.index, LINT_ERROR, message);
}

void warning(const LinkCheck& c, const std::string& message) {
    lint_report_span(c.ctx, *c.file, c.index, LINT_WARNING, message);
}

// The SECTION names of a document, read once per run.
const std::vector<std::string>& sections_of(LintContext* ctx, const std::string& name) {
    auto found = ctx->sections.find(name);
    if (found != ctx->sections.end()) return found->second;
    // The map entry is made before the load, so a document that doc_load cannot read still caches
    // an empty list and is not loaded again; every anchor into it then fails.
    std::vector<std::string>& names = ctx->sections[name];
    Document* doc = doc_load(name.c_str());
    for (const Element* e = doc ? doc->first : nullptr; e; e = e->next) {
        const char* section = lint_is_tag(e, "SECTION") ? lint_attribute(e, "NAME") : nullptr;
        if (section) names.push_back(section);
    }
    doc_free(doc);
    return names;
}

void check_anchor(const LinkCheck& c, const std::string& name, const std::string& anchor) {
    // The anchor keeps its '#', so it matches only a SECTION whose NAME holds the '#' too: for
    // 'news.pml#top', NAME=#top matches, while NAME=top only supplies the hint below.
    const std::vector<std::string>& sections = sections_of(c.ctx, name);
    for (const std::string& s : sections) {
        if (s == anchor) return;
    }
    std::string hint;
    for (const std::string& s : sections) {
        if (s == anchor.substr(1)) hint = lint_format(" (it has NAME=%s: write the '#' in the SECTION too)", s.c_str());
    }
    error(c, lint_format("'%s' has no SECTION NAME=%s: the link opens it at the top%s", lint_quote(name.c_str()).c_str(),
                         lint_quote(anchor.c_str()).c_str(), hint.c_str()));
}

// A name that finds an archive entry only by its beginning or without case.
void check_spelling(const LinkCheck& c, const std::string& name) {
    // A negative index says nothing; a found entry whose name differs from the written one, even
    // only in case, gives the warning.
    int index = vdisk_lookup(name.c_str());
    if (index < 0 || name == vdisk_entry_name(index)) return;
    warning(c, lint_format("'%s' opens '%s' (names are found by their beginning, without case): write the name "
                           "as it is", lint_quote(name.c_str()).c_str(), lint_quote(vdisk_entry_name(index)).c_str()));
}

void check_document(const LinkCheck& c, const std::string& target) {
    // Split at the first '#': 'a.pml#x#y' names 'a.pml' with anchor '#x#y'; without a '#', hash is
    // npos and name is the whole target.
    size_t hash = target.find('#');
    std::string name = target.substr(0, hash);
    if (name.empty()) {
        error(c, lint_format("'%s' names no article: a link to a place needs the article's name before the '#' "
                             "(as '%s%s'); this one shows the error page", lint_quote(target.c_str()).c_str(),
                             lint_quote(c.file->source.name.c_str()).c_str(), lint_quote(target.c_str()).c_str()));
        return;
    }
    // Addresses the viewer opens were already passed by nav_is_address in check_target, so any
    // '://' still here is read as an article name.
    if (name.find("://") != std::string::npos) {
        error(c, lint_format("the viewer opens only http://, https://, ftp:// and mailto: addresses; it reads '%s' "
                             "as an article and shows the error page", lint_quote(target.c_str()).c_str()));
        return;
    }
    if (target.size() > TARGET_MAX || name.size() > NAME_MAX_LENGTH || !lint_file_exists(name.c_str())) {
        error(c, lint_format("'%s' is not in the magazine: the link shows the error page",
                             lint_quote(name.c_str()).c_str()));
        return;
    }
    // Spelling and anchors are checked only for names that exist, after each earlier case has
    // returned.
    check_spelling(c, name);
    if (hash != std::string::npos) check_anchor(c, name, target.substr(hash));
    else if (name == c.file->source.name) warning(c, "a link to the article itself, without a '#' place, does nothing");
}

void check_target(const LinkCheck& c, const std::string& target) {
    if (target.empty()) {
        warning(c, "LINK NAME is empty: the link does nothing");
        return;
    }
    // The exit link and addresses pass with no further check; a module is checked only through
    // lint_module_problem, whose empty string means no problem.
    if (target == "pelmo://exit" || nav_is_address(target.c_str())) return;
    if (nav_is_module(target.c_str())) {
        std::string problem = lint_module_problem(c.ctx, target);
        if (!problem.empty())
            error(c, lint_format("module '%s' %s: the link plays nothing", lint_quote(target.c_str()).c_str(),
                                 problem.c_str()));
        return;
    }
    check_document(c, target);
}

}  // namespace

void lint_links(LintContext* ctx, const LintFile& file) {
    for (const Element* e = file.doc ? file.doc->first : nullptr; e; e = e->next) {
        auto found = file.span_of.find(e);
        // Elements are walked in order, and the walk stops at the first one without a span, since
        // every report needs a span index.
        if (found == file.span_of.end()) break;
        // A tag left open is reported as such; what the viewer makes of its values is no guide.
        size_t index = found->second;
        // Only opening LINK tags that are closed and not broken are checked here.
        if (!lint_is_tag(e, "LINK") || e->form != FORM_OPEN_TAG || !lint_closed(file, index) ||
            lint_tag_broken(file, index))
            continue;
        const char* target = lint_attribute(e, "NAME");
        if (target) check_target({ctx, &file, found->second}, target);
    }
}
