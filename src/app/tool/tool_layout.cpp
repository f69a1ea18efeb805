// The layout command: formats and lays a document out as the viewer would, on a
// headless display at the skin's viewport, and prints the result as JSON.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/tool/tool.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "platform/codepage.h"
#include "skin/skin.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"

using nlohmann::json;

// The layout command line as read_options leaves it: view_width and view_height count only when
// view is 1, and columns keeps LAYOUT_COLUMNS_CHOSEN unless --columns replaces it.
struct LayoutOptions {
    const char* name = nullptr;
    int view = 0;              // 1: --view W H given
    int view_width = 0, view_height = 0;
    int columns = LAYOUT_COLUMNS_CHOSEN;
};

static int usage() {
    std::fprintf(stderr, "usage: quorle-tool layout NAME [--archive FILE] [--view W H] [--columns 1|2]\n");
    return 2;
}

// A whole decimal number from min to max, or 0.
static int read_number(const char* text, int min, int max, int* out) {
    // strtol gives LONG_MAX or LONG_MIN on overflow, which the range test then refuses, so the
    // narrowing to int below never loses digits.
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // An empty text and a trailing non-digit are both refused: "12x" leaves end on 'x', so *end is
    // nonzero and 0 is returned.
    if (!*text || *end || value < min || value > max) return 0;
    *out = (int)value;
    return 1;
}

// Walks what tool_open_archive left of argv, so --archive is already gone. Any unknown dash word,
// a lone "-", or a second name makes the command usage; success needs exactly one name.
static int read_options(int argc, char** argv, LayoutOptions* options) {
    for (int i = 0; i < argc; i++) {
        if (!std::strcmp(argv[i], "--view")) {
            // Both values must follow --view; with "doc --view 320 200", i is 1, reads argv[2] and
            // argv[3], then skips to 3 so the loop ends at 4.
            if (i + 2 >= argc || !read_number(argv[i + 1], 1, SURFACE_MAX_SIDE, &options->view_width) ||
                !read_number(argv[i + 2], 1, SURFACE_MAX_SIDE, &options->view_height)) {
                std::fprintf(stderr, "quorle-tool: --view takes a width and a height, each from 1 to %d\n",
                             (int)SURFACE_MAX_SIDE);
                return 0;
            }
            options->view = 1;
            i += 2;
        } else if (!std::strcmp(argv[i], "--columns")) {
            int columns = 0;
            if (i + 1 >= argc || !read_number(argv[i + 1], 1, 2, &columns)) {
                std::fprintf(stderr, "quorle-tool: --columns takes 1 or 2\n");
                return 0;
            }
            // A repeated --columns or --view just overwrites the earlier value.
            options->columns = columns == 1 ? LAYOUT_ONE_COLUMN : LAYOUT_TWO_COLUMNS;
            i += 1;
        } else if (argv[i][0] == '-' || options->name) {
            return 0;
        } else {
            options->name = argv[i];
        }
    }
    return options->name != nullptr;
}

// Document strings are code page 1250; they become UTF-8 JSON strings, and a null pointer becomes
// JSON null.
static json text_json(const char* text) { return text ? json(cp1250_to_utf8(text)) : json(nullptr); }

// A y the layout gave, or null for an element or line it did not place.
static json y_json(int32_t y) { return y == LAYOUT_UNPLACED_Y ? json(nullptr) : json(y); }

// Fills index with each element's place in the array; lines_json needs this map, so this must run
// first.
static json elements_json(const Document* doc, std::unordered_map<const Element*, int>* index) {
    json elements = json::array();
    for (const Element* e = doc->first; e; e = e->next) {
        (*index)[e] = (int)elements.size();
        elements.push_back({{"text", text_json(e->text)}, {"kind", e->kind}, {"form", e->form}, {"x", e->x},
                            {"y", y_json(e->y)}, {"width", e->width}, {"height", e->height},
                            {"is_link", e->is_link}});
    }
    return elements;
}

static json lines_json(const Document* doc, const std::unordered_map<const Element*, int>& index) {
    json lines = json::array();
    // A document without a lines array yields an empty list even when line_total is nonzero.
    for (uint32_t i = 0; doc->lines && i < doc->line_total; i++) {
        const Element* first = doc->lines[i];
        auto found = index.find(first);
        // A line whose first element is not in the element chain is written with first -1.
        lines.push_back({{"first", found == index.end() ? -1 : found->second}, {"y", y_json(first->y)},
                         {"height", first->line_height}});
    }
    return lines;
}

static json links_json(const Document* doc) {
    json links = json::array();
    for (uint32_t i = 0; doc->links && i < doc->link_count; i++) {
        const LinkArea& l = doc->links[i];
        links.push_back({{"left", l.left}, {"top", l.top}, {"right", l.right}, {"bottom", l.bottom},
                         {"target", text_json(l.target)}, {"desc", text_json(l.desc)}, {"stay", l.stay}});
    }
    return links;
}

static json document_json(const Document* doc, int laid_out) {
    json page_top = json::array(), page_bottom = json::array(), sections = json::array();
    // Page tops and bottoms are read together over page_count, guarded only by page_top being
    // non-null.
    for (uint32_t p = 0; doc->page_top && p < doc->page_count; p++) {
        page_top.push_back(doc->page_top[p]);
        page_bottom.push_back(doc->page_bottom[p]);
    }
    // Sections come from the chain under section_list, each with its own section_y.
    for (const Element* s = doc->section_list ? doc->section_list->first : nullptr; s; s = s->next)
        sections.push_back({{"name", text_json(s->text)}, {"y", s->section_y}});
    std::unordered_map<const Element*, int> index;
    json elements = elements_json(doc, &index);
    // width is half the view width when paged: a 600-wide view gives 300.
    return {{"name", text_json(doc->path)},
            {"view", {{"x", doc->view_x}, {"y", doc->view_y}, {"width", doc->view_width}, {"height", doc->view_height}}},
            {"laid_out", laid_out},
            {"width", doc->paged ? doc->view_width / 2 : doc->view_width},
            {"title", text_json(doc->title)},
            {"paged", doc->paged},
            {"paged_allowed", doc->paged_allowed},
            {"has_stay", doc->has_stay},
            {"content_height", doc->content_height},
            {"max_width", doc->max_width},
            {"max_height", doc->max_height},
            {"page_count", doc->page_count},
            {"page_top", page_top},
            {"page_bottom", page_bottom},
            {"sections", sections},
            {"lines", lines_json(doc, index)},
            {"elements", elements},
            {"links", links_json(doc)}};
}

// The viewport: --view, or the one panel.sdl places.
static int set_viewport(Display* display, const LayoutOptions& options) {
    if (options.view) {
        display->viewport_x = display->viewport_y = 0;
        display->viewport_width = options.view_width;
        display->viewport_height = options.view_height;
        return 1;
    }
    // Opened only to learn whether panel.sdl exists; the handle is closed at once and afterwards
    // only its null-ness is tested.
    VFile* skin = vfile_open("panel.sdl");
    vfile_close(skin);
    if (!skin) {
        std::fprintf(stderr, "quorle-tool: no panel.sdl to take the viewport from; give --view W H\n");
        return 0;
    }
    char why[768];
    // Asked before load_skin so that a skin that cannot load is refused with a reason; load_skin's
    // own result is returned otherwise.
    if (!skin_find_problem("panel.sdl", display, why, sizeof why)) {
        std::fprintf(stderr, "quorle-tool: panel.sdl cannot be loaded: %s\n", why);
        return 0;
    }
    return load_skin(display, "panel.sdl");
}

static int lay_out_and_print(Display* display, const LayoutOptions& options) {
    // The viewport is fixed before the document is loaded, so doc_prepare lays it out at that
    // size.
    if (!set_viewport(display, options)) return 1;
    Document* doc = doc_load(options.name);
    if (!doc) {
        std::fprintf(stderr, "quorle-tool: '%s' is neither in the archive nor a file here\n", options.name);
        return 1;
    }
    char missing[1024], why[512];
    // A document that needs an unusable file is refused here, before any layout and with no JSON
    // printed.
    if (doc_find_unusable_file(display, doc, missing, sizeof missing, why, sizeof why)) {
        std::fprintf(stderr, "quorle-tool: '%s' needs '%s': %s\n", options.name, missing, why);
        doc_free(doc);
        return 1;
    }
    // A failed layout is not an error: its result goes into the JSON as laid_out and the command
    // still exits 0.
    int laid_out = doc_prepare(doc, options.columns);
    // The replace handler substitutes invalid UTF-8 instead of throwing; the text is built before
    // doc_free since document_json reads the document.
    std::string out = document_json(doc, laid_out).dump(2, ' ', false, json::error_handler_t::replace);
    doc_free(doc);
    std::printf("%s\n", out.c_str());
    return 0;
}

int tool_layout(int argc, char** argv) {
    if (argc < 1) return usage();
    if (!tool_open_archive(&argc, argv)) return 1;
    LayoutOptions options;
    if (!read_options(argc, argv, &options)) return usage();
    // The 640 by 480 size is only the headless surface; the viewport comes from --view or
    // panel.sdl.
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    if (!display) {
        std::fprintf(stderr, "quorle-tool: cannot make a display\n");
        return 1;
    }
    layout_use_display(display);
    // The walk's trace lines would mix with the JSON.
    layout_set_trace(nullptr);
    int status = lay_out_and_print(display, options);
    // Unregistered before display_shutdown so that layout keeps no pointer to a display that is
    // gone.
    layout_use_display(nullptr);
    display_shutdown(display);
    return status;
}
