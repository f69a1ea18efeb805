// The linter's run over a whole magazine: the names the viewer asks for itself, the
// two skins, every article, then the layout checks once per skin viewport, whose
// findings say which skin they hold for when they do not hold for both.
#include <algorithm>
#include <cstring>

#include "display/display.h"
#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "skin/skin.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"

namespace {

struct Required {
    const char* name;
    const char* why;
};

const Required k_required[] = {
    {"index.pml", "the viewer opens it first"},
    {"info.pml", "link descriptions are shown in it"},
    {"error.pml", "it stands in for a missing article"},
    {"help.pml", "the H key and the help button open it"},
    {"music.pml", "the M key and the music button open it"},
    {"panel.sdl", "it is the first skin of the dialog; without it the viewer ends"},
    {"panel1.sdl", "it is the second skin of the dialog; without it the viewer ends"},
    {"plazma.jpg", "the covers dissolve through it"},
    {"font1.bmp", "every article is drawn in it until a FONT tag; without it the viewer ends"},
};

// Without a skin or font1.bmp the viewer ends; the other names fail softly.
int ends_without(const char* name) { return !std::strcmp(name, "font1.bmp") || text_find(".sdl", name) >= 0; }

void check_required(LintContext* ctx) {
    for (const Required& r : k_required) {
        ctx->ending = ends_without(r.name);
        if (!lint_file_exists(r.name)) {
            lint_report_file(ctx, r.name, LINT_ERROR, lint_format("the magazine has no %s: %s", r.name, r.why));
            continue;
        }
        int font = !std::strcmp(r.name, "font1.bmp");
        if (!font && std::strcmp(r.name, "plazma.jpg") != 0) continue;
        std::string problem = lint_picture_problem(ctx, r.name, font ? SPRITE_USE_FONT : SPRITE_USE_PICTURE);
        if (!problem.empty()) lint_report_file(ctx, r.name, LINT_ERROR, lint_format("%s %s", r.name, problem.c_str()));
    }
    ctx->ending = 0;
}

int is_article_name(const char* name) { return text_find_nocase(".pml", name) >= 0; }

void open_articles(LintContext* ctx) {
    for (int i = 0; i < vdisk_entry_count(); i++) {
        const char* name = vdisk_entry_name(i);
        if (!is_article_name(name)) continue;
        int found = vdisk_lookup(name);
        if (found != i) {
            lint_report_file(ctx, name, LINT_WARNING,
                             lint_format("the viewer never reads this entry: its name finds '%s' first (names are "
                                         "found by their beginning, without case)",
                                         found >= 0 ? lint_quote(vdisk_entry_name(found)).c_str() : ""));
            continue;
        }
        if (LintFile* file = lint_file_open(name)) {
            ctx->articles.push_back(file);
            continue;
        }
        // Too large to hold, or its memory could not be had: the viewer shows error.pml.
        std::string why = vfile_failure();
        lint_report_file(ctx, name, LINT_ERROR,
                         "the article cannot be read" + (why.empty() ? std::string() : " (" + why + ")") +
                             "; the viewer shows error.pml in its place");
    }
}

void check_articles(LintContext* ctx) {
    for (LintFile* file : ctx->articles) {
        lint_markup(ctx, *file, 0);
        lint_text(ctx, *file);
        lint_links(ctx, *file);
        lint_pictures(ctx, *file);
    }
}

// The skins with which articles load and lay out alike (the same viewport size and
// the same sprite names, which pictures and fonts are found by), and what the checks
// found with them. No skin at all makes one session without a skin.
struct Session {
    std::vector<const LintSkin*> skins;
    std::vector<LintFinding> findings;
};

int alike(const LintSkin& a, const LintSkin& b) {
    return a.view_width == b.view_width && a.view_height == b.view_height && a.loadable == b.loadable &&
           a.sprite_names == b.sprite_names;
}

std::vector<Session> sessions_of(const LintContext* ctx) {
    std::vector<Session> sessions;
    for (const LintSkin& skin : ctx->skins) {
        if (!skin.present || !skin.has_viewport) continue;
        auto same = std::find_if(sessions.begin(), sessions.end(),
                                 [&](const Session& s) { return alike(*s.skins[0], skin); });
        if (same == sessions.end()) sessions.push_back({{&skin}, {}});
        else same->skins.push_back(&skin);
    }
    if (sessions.empty()) sessions.push_back({{}, {}});
    return sessions;
}

// A headless display as the viewer's is when it opens an article: the skin's sprites
// and the two page buffers when the skin loads, else with just its viewport.
Display* session_display(const Session& session) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    if (!display || session.skins.empty()) return display;
    const LintSkin* skin = session.skins[0];
    if (skin->loadable) {
        load_skin(display, skin->name.c_str());
        for (const char* buffer : {"buf01", "buf02"})
            sprite_add_surface(display, buffer, 0, 0, display->viewport_width, display->viewport_height, 1, 102, nullptr);
        return display;
    }
    display->viewport_x = skin->view_x;
    display->viewport_y = skin->view_y;
    display->viewport_width = skin->view_width;
    display->viewport_height = skin->view_height;
    return display;
}

int run_session(LintContext* ctx, Session* session) {
    Display* display = session_display(*session);
    if (!display) return 0;
    layout_use_display(display);
    ctx->sink = &session->findings;
    for (LintFile* file : ctx->articles) lint_loads(ctx, file, display);
    for (LintFile* file : ctx->articles) {
        if (!session->skins.empty() && file->drawable && file->source.name != "info.pml") lint_layout(ctx, file);
    }
    if (!session->skins.empty()) lint_descriptions(ctx);
    ctx->sink = &ctx->findings;
    layout_use_display(nullptr);
    display_shutdown(display);
    return 1;
}

int same_finding(const LintFinding& a, const LintFinding& b) {
    return a.file == b.file && a.line == b.line && a.column == b.column && a.severity == b.severity &&
           a.message == b.message;
}

// A finding of every session is said once; one of some sessions only names their skins.
void merge_sessions(LintContext* ctx, const std::vector<Session>& sessions) {
    for (size_t k = 0; k < sessions.size(); k++) {
        std::string skins;
        for (const LintSkin* skin : sessions[k].skins) skins += (skins.empty() ? "" : " and ") + skin->name;
        for (const LintFinding& f : sessions[k].findings) {
            int everywhere = 1, said = 0;
            for (size_t other = 0; other < sessions.size(); other++) {
                if (other == k) continue;
                int here = 0;
                for (const LintFinding& g : sessions[other].findings) here |= same_finding(f, g);
                everywhere &= here;
                said |= here && other < k;
            }
            if (everywhere && said) continue;
            LintFinding out = f;
            if (!everywhere) out.message += " (with " + skins + ")";
            ctx->findings.push_back(out);
        }
    }
}

int check_layouts(LintContext* ctx) {
    std::vector<Session> sessions = sessions_of(ctx);
    int made = 1;
    for (Session& session : sessions) made &= run_session(ctx, &session);
    merge_sessions(ctx, sessions);
    return made;
}

}  // namespace

int lint_magazine(const char* prefix, std::vector<LintFinding>* findings, std::vector<std::string>* notes) {
    LintContext ctx;
    ctx.prefix = prefix ? prefix : "";
    ctx.sink = &ctx.findings;
    ctx.ending = 0;
    layout_set_trace(nullptr);
    check_required(&ctx);
    lint_skin(&ctx, "panel.sdl");
    lint_skin(&ctx, "panel1.sdl");
    open_articles(&ctx);
    check_articles(&ctx);
    int made = check_layouts(&ctx);
    for (LintFile* file : ctx.articles) lint_file_close(file);
    std::stable_sort(ctx.findings.begin(), ctx.findings.end(), [](const LintFinding& a, const LintFinding& b) {
        if (a.file != b.file) return a.file < b.file;
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
    *findings = ctx.findings;
    if (notes && !ctx.modules_unprobed.empty())
        notes->push_back("modules were not opened to check that they play: " + ctx.modules_unprobed);
    return made;
}

int lint_has_error(const std::vector<LintFinding>& findings) {
    for (const LintFinding& f : findings) {
        if (f.severity == LINT_ERROR) return 1;
    }
    return 0;
}
