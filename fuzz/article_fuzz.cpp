// Fuzz target for the whole reading path: the input is an article opened as a link,
// laid out in two columns or one, drawn at a few positions, scrolled, switched with
// F1, and its links followed (other articles and their anchors come from a small
// archive) and gone back from. The hash of the input picks the display depth and
// which of the costlier steps run, so that each input stays quick.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "fuzz_support.h"
#include "base/settings.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

namespace {

// Every picture has a black column every fourth pixel, so any of them also reads as a font.
uint32_t stripes(int x, int y) { return x % 4 == 3 ? 0u : (uint32_t)((x * 40 + 3) << 16 | (y * 20) << 8 | 0x80); }

std::vector<FuzzFile> archive_files() {
    // A small body font keeps each input quick; the other pictures are the shared set.
    std::vector<FuzzFile> files = {{"font1.bmp", fuzz_font(3, 5, 0xFFFFFF)}};
    std::vector<FuzzFile> pictures = fuzz_article_pictures();
    files.insert(files.end(), pictures.begin(), pictures.end());
    std::vector<FuzzFile> rest = {
        {"skin0_small.jpg", fuzz_jpeg(20, 15, 3)},
        {"skin1_small.jpg", fuzz_jpeg(9, 7, 1)},
        {"error.pml", "<TITLE NAME=Missing>Not here. <LINK NAME=index.pml>Back</LINK>"},
        {"index.pml",
         "<TITLE NAME=\"Contents\"><FONT NAME=font2.bmp>Contents<B><FONT NAME=font1.bmp>"
         "<LINK NAME=other.pml DESC=\"Other\">Other</LINK> <LINK NAME=other.pml#two>Two</LINK> "
         "<LINK NAME=paged.pml#end>Paged</LINK> <LINK NAME=article.pml>Back</LINK>"},
        {"other.pml",
         "<TITLE NAME=Other><SECTION NAME=#one>One <LINK NAME=#two>down</LINK><B>"
         "<PRE>  fixed\n  lines</PRE><IMG NAME=a.bmp ALIGN=LEFT>"
         "<DOTS>a<B>b<B>c<B>d<B>e<B>f<B>g<B>h<B>i<B>j<B>k<B>l<B><SECTION NAME=#two>Two "
         "<LINK NAME=other.pml#one>up</LINK> <LINK NAME=article.pml#top>article</LINK>"},
        {"paged.pml",
         "<TITLE NAME=Paged><J>Words words words words words words words words words words "
         "words words words words words words words words words words words words<B>"
         "<ANIM NAME=spin01.bmp,spin02.bmp><B>more<B>more<B>more<B>more<B>more<B>more<B>more<B>"
         "more<B>more<B>more<B>more<B><SECTION NAME=#end><LINK NAME=index.pml>Contents</LINK>"},
    };
    files.insert(files.end(), rest.begin(), rest.end());
    static const char* const icons[] = {"ic_down", "ic_exit", "ic_help", "ic_left", "ic_menu", "ic_move",
                                        "ic_music", "ic_music01", "ic_music02", "ic_music03", "ic_music04",
                                        "ic_right", "ic_up", "spin01", "spin02", "spin03", "spin04",
                                        "spin05", "spin06", "spin07", "spin08"};
    for (const char* icon : icons) files.push_back({std::string(icon) + ".bmp", fuzz_bmp(8, 8, stripes)});
    return files;
}

// One display of each depth with its two page buffers, made once.
struct Screen {
    Display* display;
    Sprite* buf01;
    Sprite* buf02;
    int keep;  // sprites with higher ids are made per input and deleted after it
};

Screen& screen(int which) {
    static Screen screens[3];
    static const int depths[3] = {32, 16, 8};
    Screen& s = screens[which];
    if (!s.display) {
        // A small viewport: every frame copies it whole a few times.
        s.display = fuzz_display(depths[which]);
        s.display->viewport_width = 128;
        s.display->viewport_height = 96;
        s.display->viewport_rect = {100, 80, 228, 176};
        s.buf01 = sprite_add_surface(s.display, "buf01", 0, 0, 128, 96, 1, 102, nullptr);
        s.buf02 = sprite_add_surface(s.display, "buf02", 0, 0, 128, 96, 1, 102, nullptr);
        s.keep = s.buf02->id;
    }
    return s;
}

// Whether opening `target` keeps the viewer running: every font and picture it needs
// can be made, as the viewer's own check finds (a document that does not load gives
// error.pml, which is fine).
int target_usable(const std::string& target) {
    std::string name = target.substr(0, target.find('#'));
    if (name.empty() || name.size() >= NAV_NAME_SIZE || target.size() > NAV_TARGET_MAX) return 1;
    Document* doc = doc_load(name.c_str());
    if (!doc) return 1;
    int usable = !doc_find_unusable_file(g_viewer.display, doc, nullptr, 0, nullptr, 0);
    doc_free(doc);
    return usable;
}

int is_external(const std::string& target) {
    return target.rfind("mailto:", 0) == 0 || target.rfind("http://", 0) == 0 || target.rfind("ftp://", 0) == 0;
}

// Draws the current view at two positions of either layout.
void draw_around(uint32_t seed) {
    NavEntry* entry = nav_current();
    if (!entry) return;
    static const int positions[] = {0, 1, 63, 64, 96, 129, 100000, -5};
    for (int i = 0; i < 2; i++) {
        int p = positions[(seed >> (3 * i)) & 7];
        entry->x_offset = p + (int)(seed % 97);
        entry->y_offset = p + (int)(seed % 89);
        g_pointer.mouse_mode = (seed >> (9 + i)) & 1;
        g_pointer.x = 100 + (int)((seed >> i) % 128);
        g_pointer.y = 80 + (int)((seed >> (8 + i)) % 96);
        present_page();
        draw_keyboard_highlight((int)((seed >> i) % 7));
        g_view.hover_frame = 0;
    }
}

void scroll_some(int kind, int steps) {
    scroll_forward(kind);
    for (int t = 0; t < steps; t++) scroll_step(), present_page();
    scroll_backward(kind);
    for (int t = 0; t < steps; t++) scroll_step(), present_page();
}

void run_page_turn() {
    for (int t = 0; t < 40 && page_turn_running(); t++) page_turn_step();
}

// Opens none, one or two link targets of the current document (chosen by the seed,
// so that over the inputs every link is followed) and goes back from each.
void follow_links(uint32_t seed) {
    Document* doc = nav_document();
    if (!doc) return;
    std::vector<std::string> targets;
    size_t wanted = (seed & 3) == 0 ? 0 : (seed & 3) == 3 ? 2 : 1;
    seed >>= 2;
    for (uint32_t i = 0; i < doc->link_count && targets.size() < wanted; i++) {
        const char* target = doc->links[(i + seed) % doc->link_count].target;
        if (target && !is_external(target)) targets.push_back(target);
    }
    for (const std::string& target : targets) {
        if (!target_usable(target)) continue;
        open_link(target.c_str(), 1);
        run_page_turn();
        present_page();
        if (seed & 2) scroll_some(SCROLL_PAGE, 4);
        go_back();
        // The backward turn costs as much as the forward one and adds little.
        if (seed & 4) run_page_turn();
        else page_turn_reset();
        present_page();
        seed >>= 3;
    }
}

}  // namespace

int fuzz_article(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    static int archive_written = fuzz_write_archive("article.res", archive_files());
    if (!archive_written || !vdisk_open("article.res")) std::abort();
    layout_set_trace(nullptr);
    uint32_t seed = fuzz_hash(data, size);
    Screen& s = screen((int)(seed % 3));
    viewer_use_display(s.display);
    fuzz_delete_sprites_after(s.display, s.keep);
    g_surfaces.snapshot = g_surfaces.snapshot2 = nullptr;
    presentation_init(s.buf01, s.buf02);

    if (!fuzz_write_file("article.pml", data, size)) std::abort();
    // Articles that name fonts or pictures that are missing or do not load end the
    // viewer by design.
    if (!target_usable("article.pml")) return 0;

    g_settings = SETTINGS_DEFAULTS;
    g_settings.history = 0;
    g_settings.music = 0;
    g_settings.format = (int)(seed >> 2 & 1);
    g_settings.pagefx = (seed >> 3 & 7) == 0;
    viewer_state_reset();
    page_turn_reset();
    reset_nav_positions();
    open_link("article.pml", 1);
    run_page_turn();
    draw_around(seed >> 5);
    if ((seed >> 20 & 3) == 0) scroll_some((seed >> 22 & 1) ? SCROLL_LINE : SCROLL_END, 6);
    if (Document* doc = nav_document(); doc && (seed >> 23 & 3) == 0) {
        reset_page_state();
        doc_switch_columns(doc);
        nav_current()->paged = doc->paged;
        draw_around(seed >> 11);
        sync_link_cursor((int)(seed % 5));
    }
    follow_links(seed >> 24);
    if (NavEntry* top = nav_current()) {
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();
    page_turn_reset();
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_article)
