// The program from its first step to its last: start-up in its fixed order, then
// the message loop (loop.cpp), then shutdown.

#include <cstdio>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/memory.h"
#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "platform/install_paths.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "shell/app.h"
#include "shell/config_dialog.h"
#include "shell/desktop_launch.h"
#include "shell/fatal_steps.h"
#include "shell/scaling.h"
#include "shell/script.h"
#include "shell/watch.h"
#include "skin/skin.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "viewer/covers.h"
#include "viewer/music.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

App g_app;

// The application record and the viewer's records at their start values.
static void reset_app_state(const AppOptions& options) {
    g_app = App{};
    g_app.options = options;
    g_app.archive_name = options.archive;
    g_app.active = 1;
    app_install_viewer_actions();
    g_viewer = ViewerSetup{nullptr, options.archive};
    viewer_state_reset();
    g_surfaces = WorkSurfaces{};
    g_info = InfoDocument{};
    // With covers switched on the first frames show the start cover.
    covers_reset();
    page_turn_reset();
}

// Steps 1 to 4: the log, memory accounting and the archive. Returns 0 when the
// archive is refused (the caller then ends with status 0).
static int start_log_and_archive() {
    g_error_logging = 1;
    log_open("quorle.log");
    log_write("[%s] ===> %s\n", log_now(), APP_TITLE);
    mem_init();
    log_write("[%s] initializing memory manager\n", log_now());
    log_write("[%s] loading virtual disk '%s'\n", log_now(), g_app.archive_name);
    VDiskCheck check;
    if (vdisk_open(g_app.archive_name, &check)) return 1;
    // The box says what the system always said; the terminal also learns why. Started
    // from the desktop's menu there is no terminal: the box says why too.
    char reason[VDISK_REASON_SIZE];
    vdisk_check_text(&check, reason, sizeof reason);
    std::string box = "Disk not found";
    if (g_app.options.desktop) box += std::string("\n\n'") + g_app.archive_name + "': " + reason;
    window_message_box(box.c_str(), "Error");
    std::fprintf(stderr, "quorle: cannot open the magazine '%s': %s\n", g_app.archive_name, reason);
    // Started without a magazine (from a menu, say): how to open one, and the sample's place.
    char sample[4096];
    if (check.status == VDISK_MISSING && std::strcmp(g_app.archive_name, "quorle.res") == 0 &&
        install_sample_path(sample, sizeof sample))
        std::fprintf(stderr, "quorle: no magazine here: give an archive or a folder, e.g. quorle %s\n", sample);
    mem_report();
    log_write("[%s] virtual disk '%s' wasnt found!\n", log_now(), g_app.archive_name);
    log_close();
    return 0;
}

// The settings store (the first run creates the key with the defaults), then the
// configuration dialog, or the stored settings as its "Uruchom" gives them.
static void start_settings() {
    settings_first_run();
    if (g_app.options.no_dialog) settings_load();
    else config_dialog_show();
}

// A screen mode or skin the settings file holds but no choice of the configuration
// dialog gives would leave an empty window: the run stops and says so instead.
static void check_settings_usable() {
    char message[256];
    if (g_settings.mode < 0 || g_settings.mode > 3) {
        std::snprintf(message, sizeof message,
                      "Unknown screen mode %d in the settings (0 a window, 1 to 3 full screen at 8, 16 or 32 bits): "
                      "choose one in the configuration dialog",
                      (int)g_settings.mode);
        fatal_error(nullptr, message);
    }
    if (g_settings.panel < 0 || g_settings.panel > 1) {
        std::snprintf(message, sizeof message,
                      "Unknown skin %d in the settings (0 panel.sdl, 1 panel1.sdl): set \"panel\" to 0 or 1 in the "
                      "settings file",
                      (int)g_settings.panel);
        fatal_error(nullptr, message);
    }
}

// Step 9: the window, 640 x 480, centred on the primary screen.
static void start_window() {
    if (!window_create(APP_TITLE, 640, 480, 0)) {
        // Said on the terminal too: without a window the reader would see nothing at all.
        std::fprintf(stderr, "quorle: cannot open a window: %s\n", window_last_error());
        fatal_error(g_app.display, "can't create window");
    }
    log_write("[%s] creating window\n", log_now());
}

// The display in the `mode` setting's mode (0 window, 1 to 3 full-screen 8, 16, 32
// bits), always 640 x 480. A mode outside 0 to 3 makes no display.
static void start_display() {
    static const int depth_of_mode[4] = {16, 8, 16, 32};
    int mode = g_settings.mode;
    if (mode < 0 || mode > 3) return;
    g_app.display = display_create(DISPLAY_MAIN_WINDOW, 640, 480, depth_of_mode[mode], mode != 0);
    // A scripted run does not wait for the frame clock.
    if (g_app.options.script) display_set_paced(g_app.display, 0);
    viewer_use_display(g_app.display);
    app_choose_scaling(g_app.options.scale);
}

// The skin chosen by the `panel` setting; any other value loads none.
static void start_skin() {
    if (!g_app.display) return;
    if (g_settings.panel == 0) load_skin(g_app.display, "panel.sdl");
    else if (g_settings.panel == 1) load_skin(g_app.display, "panel1.sdl");
}

// The work surfaces: the page buffers (and the page-turn snapshots) the size of the
// viewport, the progress bar and the background found by name.
static void start_work_surfaces() { viewer_make_work_surfaces(g_app.display, g_settings.pagefx == 1); }

// The software cursor: both sprites must exist, else the system pointer is used
// and the setting corrected.
static void start_software_cursor() {
    if (g_settings.cursor != 1 || !g_app.display) return;
    g_surfaces.cursor_normal = sprite_find(g_app.display, "cursornormal");
    g_surfaces.cursor_link = sprite_find(g_app.display, "cursorlink");
    if (!g_surfaces.cursor_normal || !g_surfaces.cursor_link) {
        g_settings.cursor = 0;
        settings_save();
        return;
    }
    window_show_pointer(0);
}

// Once the skin is in: the back buffer as drawing target, cleared.
static void clear_back_buffer() {
    display_set_target(g_app.display, nullptr);
    display_clear_target(g_app.display);
}

// The start documents: the information document in which link descriptions are
// shown, then the start article.
static void start_documents() {
    g_view.hover_frame = 0;
    reset_nav_positions();
    if (g_settings.music >= 1 && g_app.display) open_link(g_app.display->start_music, 1);
    presentation_load_info();
    open_link("index.pml", 1);
    // A deep link opens its article after the contents, as following its link does,
    // so that going back leads to the contents.
    if (g_app.options.open) open_link(g_app.options.open, 1);
}

// The plasma map and the start cover, when covers are switched on.
static void start_covers() {
    if (g_settings.covers) covers_load_start(g_app.display);
}

static int shut_down() {
    NavEntry* top = nav_current();
    if (top) {
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();  // nothing may point at the freed document any more
    if (g_settings.history) history_write();
    if (g_settings.music >= 1) music_stop();
    history_free();
    presentation_free_info();
    display_shutdown(g_app.display);
    g_app.display = nullptr;
    viewer_use_display(nullptr);
    g_surfaces = WorkSurfaces{};
    window_destroy();
    vdisk_close();
    settings_close(g_settings_store);
    g_settings_store = nullptr;
    covers_free();
    mem_report();
    log_flush();
    log_close();
    return 1;
}

int app_main(int argc, char** argv) {
    AppOptions options;
    int status = 0;
    if (!app_parse_options(argc, argv, &options, &status)) return status;
    app_register_fatal_steps();
    app_register_leaving();
    signals_install();
    if (options.script && !script_load(options.script)) return 2;
    if (options.desktop && !desktop_prepare(&options, &status)) {
        script_free();
        return status;
    }
    reset_app_state(options);
    if (options.quiet) layout_set_trace(nullptr);
    if (!start_log_and_archive()) return 0;
    start_settings();
    check_settings_usable();
    start_window();
    start_display();
    start_skin();
    clear_back_buffer();
    music_start();
    history_load();
    start_work_surfaces();
    start_software_cursor();
    start_documents();
    start_covers();
    if (options.watch) watch_start(g_app.archive_name);
    app_run_loop();
    watch_stop();
    script_free();
    return shut_down();
}
