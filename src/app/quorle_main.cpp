// The viewer program.
#include <new>

#include "base/log.h"
#include "shell/app.h"

// A C++ container of the viewer that cannot get its memory ends the run through the
// fatal path, as every other failure to get memory for the display does: the reason
// on standard error and in the log, the memory report, never an exception out of main.
static void out_of_memory() {
    std::set_new_handler(nullptr);
    fatal_error(g_app.display, "out of memory");
}

int main(int argc, char** argv) {
    std::set_new_handler(out_of_memory);
    return app_main(argc, argv);
}
