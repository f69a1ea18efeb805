// The application's process-wide state: one instance, filled by start-up, read by the
// frame tick and the window procedure, emptied by shutdown.
#pragma once

struct Display;
struct Sprite;
struct Document;
struct Element;

#define APP_TITLE "Quorle 0.2.34 win32 (12.01.2002)"

// What the command line asked for.
struct AppOptions {
    const char* archive;   // "quorle.res" unless an ARCHIVE argument replaces it
    int no_dialog;         // run with the stored settings, as "Uruchom" does
    const char* script;    // a scripted run's file, or none
    const char* open;      // an article (NAME or NAME#anchor) to start at, or none
    int quiet;             // 1: no layout trace lines on standard output
    const char* scale;     // --scale: "sharp", "fill" or "smooth", or none
};

struct App {
    AppOptions options;
    const char* archive_name;
    Display* display;
    int quit;                  // 1 ends the loop
    int active;                // 0 while the window is minimised
    int cursor_countdown;      // set to `sleep` by mouse messages, lowered by 10 per idle pass
    int pointer_hidden;        // 1 while the blank cursor is in force
    int soft_cursor_visible;   // 1 while the software cursor is drawn
    int search_open;           // 1 while the search dialog is open
    int mouse_x, mouse_y;      // client coordinates of the last mouse message
    int mouse_mode;            // 1 after a mouse message, 0 after a key
    int hover_link;            // link under the mouse, -1 for none
    int cover_active;          // 1 while the cover sequence shows
    // Sprites found or made at start-up, owned by the display's list.
    Sprite* page_bar;          // "page", the skin's progress bar
    Sprite* buf01;             // the two viewport-sized page buffers
    Sprite* buf02;
    Sprite* snapshot;          // the page-turn effect's snapshots (pagefx 1 only)
    Sprite* snapshot2;
    Sprite* cursor_normal;     // the software cursor's animations, or none
    Sprite* cursor_link;
    // Held from start-up to shutdown: info.pml, in which link descriptions are shown,
    // and its first text element, which receives each description.
    Document* info_doc;
    Element* info_text;
};

extern App g_app;

// Parses the command line into `options`. Returns 1 to run, 0 to exit at once with
// *status (after --help, --version or a usage error).
int app_parse_options(int argc, char** argv, AppOptions* options, int* status);
// The whole program: start-up, loop, shutdown. Returns the process exit status.
int app_main(int argc, char** argv);
// Runs the message loop until the quit message.
void app_run_loop();
// Composes and presents one frame. Does nothing without a display.
void frame_tick();
