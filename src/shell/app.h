// The application's process-wide record: what belongs to the process (the command
// line, the loop's quit flag, the window's active flag, the display it owns). One
// instance, reset and filled by start-up, read by the loop and the frame tick. The
// viewer keeps its own records (viewer/viewer_state.h, work_surfaces.h, covers.h,
// presentation.h) and the search its dialog's flag.
#pragma once

struct Display;

#define APP_TITLE "Quorle 0.2.34 win32 (12.01.2002)"

// What the command line asked for.
struct AppOptions {
    const char* archive;   // "quorle.res" unless an ARCHIVE argument replaces it
    int no_dialog;         // run with the stored settings, as "Uruchom" does
    const char* script;    // a scripted run's file, or none
    const char* open;      // an article (NAME or NAME#anchor) to start at, or none
    int quiet;             // 1: no layout trace lines on standard output
    const char* scale;     // --scale: "sharp", "fill" or "smooth", or none
    int watch;             // 1: read the article again when a file of the magazine is saved
    int desktop;           // 1: launched from the desktop's menu (shell/desktop_launch.h)
    int archive_given;     // 1 when the command line named the magazine
};

struct App {
    AppOptions options;
    const char* archive_name;
    Display* display;          // made by start-up, shut down by shutdown or the fatal path
    int quit;                  // 1 ends the loop
    int active;                // 0 while the window is minimised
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
// Gives the viewer's window procedure what its paint and activation messages and its
// F2 and F7 keys do (viewer_set_actions). Called by start-up.
void app_install_viewer_actions();
