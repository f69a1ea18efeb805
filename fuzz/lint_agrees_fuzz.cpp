// Fuzz target for the agreement of lint and the viewer. The input is put into a small
// magazine twice: as its start page index.pml, and as its first skin panel.sdl. Each
// time lint checks the magazine as quorle-tool lint does, and the viewer's start-up
// (the skin, the work surfaces, info.pml, the start page, its first frames, a column
// switch) is run with the same magazine:
// - when lint reports no error saying that the viewer ends at the input's file, the
//   start-up runs here, and taking the fatal path is a finding (libFuzzer reports a
//   target that exits);
// - when lint reports one, the start-up runs in a forked child, which must end through
//   the fatal path; a child that comes through means lint called an error what the
//   viewer opens and draws without trouble.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "fuzz_support.h"
#include "layout/layout.h"
#include "lint/lint.h"
#include "markup/document.h"
#include "base/settings.h"
#include "skin/skin.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

namespace {

uint32_t shade(int x, int y) { return x % 5 == 4 ? 0u : (uint32_t)((x * 30) << 16 | (y * 50) << 8 | 0x40); }

// A skin in a 200 x 120 viewport, with the pictures of the skin target's archive.
const char* const k_skin =
    "<BITMAP FILE=s0_back.bmp NAME=tlo0 X=0 Y=0>\n"
    "<EMPTY NAME=viewport X=100 Y=80 W=200 H=120>\n"
    "<EMPTY NAME=title X=100 Y=40 W=200 H=20>\n"
    "<PROGRESSBAR FILE=s0_page.bmp NAME=page X=100 Y=210>\n"
    "<BUTTON FILE=s0_exit.bmp NAME=exit X=600 Y=445 T=1>\n"
    "<BUTTON FILE=none NAME=music01 MUSIC=song.xm>\n"
    "<CURSORNORMAL FILE=s0_cn1.bmp,s0_cn2.bmp M=1 S=1>\n"
    "<CURSORLINK FILE=s0_cl1.bmp>\n"
    "<TITLEFONT NAME=font3.bmp>\n"
    "<TITLECOLOR NAME=#FFFF00>\n"
    "<REPLACECOLOR SRC=#8f8f8f DST=#7cc4ff>\n";

const char* const k_index = "<TITLE NAME=Contents>Contents <LINK NAME=help.pml DESC=\"Help\">Help</LINK> <IMG NAME=a.bmp>";

// The fonts and pictures the article and skin corpora name, small, and info.pml, which
// the viewer's start lays out; made once. The articles the viewer opens later are left
// out (lint says so at their names): every article lint reads costs it layouts.
const std::vector<FuzzFile>& fixed_files() {
    static std::vector<FuzzFile> files;
    if (!files.empty()) return files;
    files = {
        {"panel1.sdl", k_skin},
        {"font1.bmp", fuzz_font(3, 5, 0xFFFFFF)},
        {"info.pml", "<IMG NAME=infobox.bmp><PAGE Y=2 START=2>......"},
        {"song.xm", "not a module"},
        {"s1_back.jpg", fuzz_jpeg(40, 30, 3)},
        {"grey.jpg", fuzz_jpeg(10, 6, 1)},
        {"cover1.jpg", fuzz_jpeg(16, 12, 3)},
        {"skin0_small.jpg", fuzz_jpeg(20, 15, 3)},
        {"skin1_small.jpg", fuzz_jpeg(9, 7, 1)},
    };
    for (const FuzzFile& picture : fuzz_article_pictures()) {
        // The skin target's wide.bmp and tall.bmp are the article target's too.
        files.push_back(picture);
    }
    for (const char* prefix : {"s0_", "s1_"}) {
        std::string p = prefix;
        if (p == "s0_") files.push_back({p + "back.bmp", fuzz_bmp(40, 30, shade)});
        files.push_back({p + "page.bmp", fuzz_bmp(60, 8, shade)});
        for (const char* button : {"menu", "left", "right", "up", "down", "help", "music", "music01", "music02",
                                   "music03", "music04", "move", "exit"})
            files.push_back({p + button + ".bmp", fuzz_bmp(12, 16, shade)});
        for (const char* cursor : {"cn1", "cn2", "cn3", "cn4", "cl1", "cl2", "cl3", "cl4"})
            files.push_back({p + cursor + ".bmp", fuzz_bmp(6, 6, shade)});
    }
    for (const char* spin : {"spin01", "spin02", "spin03"})
        files.push_back({std::string(spin) + ".bmp", fuzz_bmp(8, 8, shade)});
    return files;
}

// The magazine with its start page and its first skin.
std::vector<FuzzFile> magazine(const std::string& index, const std::string& skin) {
    std::vector<FuzzFile> files = {{"index.pml", index}, {"panel.sdl", skin}};
    const std::vector<FuzzFile>& rest = fixed_files();
    files.insert(files.end(), rest.begin(), rest.end());
    return files;
}

// The display of the viewer's start-up, as display_create leaves it (the skin's
// places empty), with no sprites.
Display* fresh_display(int bits) {
    static Display* displays[3] = {fuzz_display(32), fuzz_display(16), fuzz_display(8)};
    Display* d = displays[bits == 32 ? 0 : bits == 16 ? 1 : 2];
    fuzz_delete_sprites_after(d, 0);
    d->viewport_x = d->viewport_y = d->viewport_width = d->viewport_height = 0;
    d->viewport_rect = {0, 0, 0, 0};
    d->title_x = d->title_y = d->title_right = d->title_bottom = 0;
    d->title_font[0] = d->start_music[0] = d->start_cover[0] = d->end_cover[0] = 0;
    d->background = nullptr;
    return d;
}

void forget_viewer() {
    if (NavEntry* top = nav_current()) {
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();
    presentation_free_info();
    page_turn_reset();
    g_surfaces = WorkSurfaces{};
}

// The viewer's start-up from the skin on, with the magazine open: what the fatal path
// may end. Everything it made is let go again.
void viewer_start(uint32_t seed) {
    static const int depths[3] = {32, 16, 8};
    Display* d = fresh_display(depths[seed % 3]);
    viewer_use_display(d);
    g_settings = SETTINGS_DEFAULTS;
    g_settings.music = g_settings.pagefx = g_settings.covers = g_settings.cursor = 0;
    g_settings.history = 1;
    g_settings.format = (int)(seed >> 2 & 1);
    skin_clear_music_slots();
    viewer_state_reset();
    reset_nav_positions();
    page_turn_reset();
    load_skin(d, "panel.sdl");
    display_set_target(d, nullptr);
    display_clear_target(d);
    viewer_make_work_surfaces(d, 0);
    presentation_load_info();
    open_link("index.pml", 1);
    g_pointer.mouse_mode = 1;
    g_pointer.x = d->viewport_x + (int)(seed >> 3 & 63);
    g_pointer.y = d->viewport_y + (int)(seed >> 9 & 31);
    for (int frame = 0; frame < 2; frame++) {
        panel_refresh(d);
        present_page();
        g_view.hover_frame = 0;
    }
    if (Document* doc = nav_document(); doc && (seed >> 14 & 1)) {
        reset_page_state();
        doc_switch_columns(doc);
        nav_current()->paged = doc->paged;
        present_page();
    }
    forget_viewer();
    fuzz_delete_sprites_after(d, 0);
    viewer_use_display(nullptr);
}

enum { CAME_THROUGH = 41, ENDED = 42 };

void ended_in_child() { _exit(ENDED); }

// Runs viewer_start in a child: 1 when it ended through the fatal path, 0 when it
// came through. A child that crashed is run again here, so that the crash is this
// input's finding with its whole report.
int ends_in_child(uint32_t seed) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        // The fatal path's words are expected; the child says nothing.
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        // Under libFuzzer the fatal path ends with exit(0): this handler, the last
        // registered, runs first. Elsewhere it ends with _Exit(0).
        std::atexit(ended_in_child);
        viewer_start(seed);
        _exit(CAME_THROUGH);
    }
    int status = 0;
    pid_t waited;
    do waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != child) {
        std::perror("fuzz_lint_agrees: waitpid");
        std::abort();
    }
    if (WIFEXITED(status) && (WEXITSTATUS(status) == ENDED || WEXITSTATUS(status) == 0)) return 1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == CAME_THROUGH) return 0;
    std::fprintf(stderr, "fuzz_lint_agrees: the viewer's start crashed in the child (status %d); again here:\n", status);
    viewer_start(seed);
    std::abort();
}

// The errors lint says the viewer ends on, at `file`.
std::vector<LintFinding> endings_at(const std::vector<LintFinding>& findings, const char* file) {
    std::vector<LintFinding> out;
    for (const LintFinding& f : findings)
        if (f.ends && f.severity == LINT_ERROR && f.file == file) out.push_back(f);
    return out;
}

void check(const std::vector<FuzzFile>& files, const char* file, uint32_t seed) {
    if (!fuzz_write_archive("agree.res", files) || !vdisk_open("agree.res")) std::abort();
    std::vector<LintFinding> findings;
    if (!lint_magazine("", &findings)) std::abort();
    std::vector<LintFinding> endings = endings_at(findings, file);
    if (endings.empty()) {
        viewer_start(seed);  // must come through: the fatal path here is a finding
    } else if (!ends_in_child(seed)) {
        const LintFinding& f = endings.front();
        std::fprintf(stderr, "fuzz_lint_agrees: lint says %s:%d:%d: %s\nbut the viewer opens it without ending\n",
                     f.file.c_str(), f.line, f.column, f.message.c_str());
        std::abort();
    }
    vdisk_close();
}

}  // namespace

int fuzz_lint_agrees(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    layout_set_trace(nullptr);
    std::string input(reinterpret_cast<const char*>(data), size);
    uint32_t seed = fuzz_hash(data, size);
    check(magazine(input, k_skin), "index.pml", seed);
    check(magazine(k_index, input), "panel.sdl", seed >> 1);
    return 0;
}

FUZZ_MAIN(fuzz_lint_agrees)
