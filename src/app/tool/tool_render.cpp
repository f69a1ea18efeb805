// The render command: an article drawn as the viewer shows it, into a PNG file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/tool/tool.h"
#include "display/display.h"
#include "display/screenshot.h"
#include "platform/file_write.h"
#include "viewer/still_view.h"
#include "viewer/viewer_state.h"

// The command's settings; the view starts at depth 32, and read_options treats a page or y of 0 or
// more as given, so a render with neither option keeps the view's own starting place.
struct RenderOptions {
    StillView view = {nullptr, 0, 2, -1, -1};
    const char* output = nullptr;
    int depth = 32;
};

static int usage() {
    std::fprintf(stderr,
                 "usage: quorle-tool render NAME -o FILE.png [--archive A] [--skin 0|1] [--columns 1|2]\n"
                 "                          [--page N | --y PIXELS] [--depth 8|16|32]\n");
    return 2;
}

// A whole decimal number from min to max; says the range when it is not one.
static int number(const char* option, const char* text, int min, int max, int* out) {
    char* end = nullptr;
    long value = text ? std::strtol(text, &end, 10) : 0;
    if (text && *text && !*end && value >= min && value <= max) {
        *out = (int)value;
        return 1;
    }
    std::fprintf(stderr, "quorle-tool: %s takes a number from %d to %d\n", option, min, max);
    return 0;
}

// Each option takes the next argument as its value and skips past it. The one bare word is the
// name. A second bare word, an unknown dash option or "-o" with no value after it makes the whole
// line fail.
static int read_options(int argc, char** argv, RenderOptions* o) {
    for (int i = 0; i < argc; i++) {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int ok = 1;
        if (!std::strcmp(arg, "-o") && value) o->output = value;
        else if (!std::strcmp(arg, "--skin")) ok = number(arg, value, 0, 1, &o->view.panel);
        else if (!std::strcmp(arg, "--columns")) ok = number(arg, value, 1, 2, &o->view.columns);
        else if (!std::strcmp(arg, "--page")) ok = number(arg, value, 0, 1000000, &o->view.page);
        else if (!std::strcmp(arg, "--y")) ok = number(arg, value, 0, 1000000000, &o->view.y);
        else if (!std::strcmp(arg, "--depth")) ok = number(arg, value, 8, 32, &o->depth);
        else if (arg[0] == '-' || o->view.name) return 0;
        else {
            o->view.name = arg;
            continue;
        }
        if (!ok) return 0;
        i++;
    }
    // number only checks that the depth is from 8 to 32, so a depth like 24 passes there and is
    // refused here.
    if (o->depth != 8 && o->depth != 16 && o->depth != 32) {
        std::fprintf(stderr, "quorle-tool: --depth takes 8, 16 or 32\n");
        return 0;
    }
    if (o->view.page >= 0 && o->view.y >= 0) {
        std::fprintf(stderr, "quorle-tool: give --page or --y, not both\n");
        return 0;
    }
    return o->view.name && o->output;
}

int tool_render(int argc, char** argv) {
    if (argc < 1) return usage();
    // argc is passed by address, so the archive step can change it before the options are read.
    if (!tool_open_archive(&argc, argv)) return 1;
    RenderOptions options;
    if (!read_options(argc, argv, &options)) return usage();
    // The depth from the options becomes the headless display's depth, so the PNG is drawn at that
    // depth.
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, options.depth, 1);
    if (!display) {
        std::fprintf(stderr, "quorle-tool: cannot make a display\n");
        return 1;
    }
    // The still is drawn as the viewer draws, on this display.
    viewer_use_display(display);
    char error[512];
    int status = 0;
    if (!still_view_draw(&options.view, error, sizeof error)) {
        std::fprintf(stderr, "quorle-tool: %s\n", error);
        status = 1;
    } else if (errno = 0, !screenshot_write_png(display, options.output)) {
        std::fprintf(stderr, "quorle-tool: cannot write '%s': %s\n", options.output,
                     errno ? file_write_reason(errno) : "no frame to save");
        status = 1;
    }
    // These steps run after success and after failure alike. The viewer lets go of the display
    // before the display is shut down.
    still_view_end();
    viewer_use_display(nullptr);
    display_shutdown(display);
    return status;
}
