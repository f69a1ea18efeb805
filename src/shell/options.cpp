// The viewer's command line.
#include <cstdio>
#include <cstring>

#include "platform/file_watch.h"
#include "platform/present.h"
#include "shell/app.h"
#include "shell/script.h"

// Writes the usage text to `out`, with the script commands' own help text filled in at the final
// %s; --help sends it to standard output and the option errors send it to standard error.
static void print_usage(FILE* out) {
    std::fprintf(out,
        "Usage: quorle [OPTIONS] [ARCHIVE|DIR]\n"
        "Shows the electronic magazine in ARCHIVE (default: quorle.res in the working\n"
        "directory), or the files of the folder DIR as if they were packed.\n"
        "quorle.log and history.log are written to the working directory (but see\n"
        "--desktop).\n"
        "The settings are kept in $XDG_CONFIG_HOME/quorle2/registry.reg (by default\n"
        "~/.config/quorle2/registry.reg), or in the file named by the environment\n"
        "variable QUORLE_REGISTRY.\n"
        "\n"
        "Options:\n"
        "  --desktop       as the desktop's menu starts it: without ARCHIVE a file chooser\n"
        "                  asks for one; quorle.log and history.log go to\n"
        "                  $XDG_STATE_HOME/quorle (~/.local/state/quorle), exported\n"
        "                  articles to Quorle in the documents folder ($XDG_DOCUMENTS_DIR,\n"
        "                  ~/Documents), and the message box says why a magazine fails\n"
        "  --no-dialog     start with the stored settings, without the configuration dialog\n"
        "  --open NAME     start at the article NAME (NAME#anchor: at that section), as if\n"
        "                  its link had been followed from the contents\n"
        "  --quiet         no layout trace lines on standard output\n"
        "  --scale MODE    how full screen shows the 640 x 480 picture, kept in the\n"
        "                  settings file as \"scale\": sharp (whole multiples, pixels\n"
        "                  kept square and crisp; the default on screens of twice its\n"
        "                  size or more), fill (the largest size, nearest pixels) or\n"
        "                  smooth (the largest size, filtered; the default otherwise)\n"
        "  --script FILE   drive the viewer from a script of input and screenshot commands\n"
        "  --watch         read the article shown again, as F5 does, about a quarter of a\n"
        "                  second after a file of the magazine is saved (the folder DIR\n"
        "                  and its folders, or the archive file)\n"
        "  --help          show this text and exit\n"
        "  --version       show the version and exit\n"
        "\n"
        "Script commands (one per line; '#' starts a comment):\n"
        "%s",
        script_help());
}

// Returns 1 when the viewer should start, or 0 when it should end at once with *status: 0 after
// --help or --version, 2 after a bad argument.
int app_parse_options(int argc, char** argv, AppOptions* options, int* status) {
    *options = AppOptions{"quorle.res", 0, nullptr, nullptr, 0, nullptr, 0, 0, 0};
    *status = 0;
    // Whether an archive argument was seen, apart from the default name it replaces:
    // "quorle.res b.res" names two magazines as surely as "a.res b.res" does.
    int archive_given = 0;
    // Arguments are read left to right; an option that takes a value consumes it with ++i, so that
    // value is never taken for the archive.
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        // Returns as soon as it is met, so "quorle --help --bogus" prints the usage and ends with
        // status 0 without ever seeing the unknown option.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            print_usage(stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("%s\n", APP_TITLE);
            return 0;
        }
        if (std::strcmp(arg, "--no-dialog") == 0) {
            options->no_dialog = 1;
        } else if (std::strcmp(arg, "--quiet") == 0) {
            options->quiet = 1;
        } else if (std::strcmp(arg, "--watch") == 0) {
            // Refused here, before the run starts, when the platform layer reports that this build
            // cannot watch folders.
            if (!file_watch_available()) {
                std::fprintf(stderr, "quorle: --watch: this build cannot watch folders\n");
                *status = 2;
                return 0;
            }
            options->watch = 1;
        } else if (std::strcmp(arg, "--desktop") == 0) {
            options->desktop = 1;
        } else if (std::strcmp(arg, "--scale") == 0) {
            PresentScaling scaling;
            // The value is checked by parsing it, but the option keeps the argument's own text; a
            // --scale that is the last argument fails the same way as an unknown mode.
            if (i + 1 >= argc || !present_scaling_parse(argv[i + 1], &scaling)) {
                std::fprintf(stderr, "quorle: --scale needs sharp, fill or smooth\n");
                *status = 2;
                return 0;
            }
            options->scale = argv[++i];
        } else if (std::strcmp(arg, "--script") == 0 || std::strcmp(arg, "--open") == 0) {
            // --script and --open share this check and are told apart by their third character
            // ('s' or 'o'); a missing value and an empty string are both refused.
            if (i + 1 >= argc || !argv[i + 1][0]) {
                std::fprintf(stderr, "quorle: %s needs a %s\n", arg, arg[2] == 's' ? "file name" : "name");
                *status = 2;
                return 0;
            }
            // A scripted run also skips the configuration dialog, as if --no-dialog had been
            // given.
            if (arg[2] == 's') options->script = argv[++i], options->no_dialog = 1;
            else options->open = argv[++i];
        } else if (arg[0] == '-' && arg[1] != 0) {
            // Any other argument that starts with '-' is refused, but a lone "-" has no second
            // character and so falls through to be taken as the archive.
            std::fprintf(stderr, "quorle: unknown option '%s'\n", arg);
            print_usage(stderr);
            *status = 2;
            return 0;
        } else if (archive_given) {
            // For "quorle a.res b.res" this prints "'a.res' and 'b.res'": options->archive still
            // holds the first name when the second one arrives.
            std::fprintf(stderr, "quorle: only one archive may be given ('%s' and '%s')\n", options->archive, arg);
            print_usage(stderr);
            *status = 2;
            return 0;
        } else {
            // The archive name points into argv and is not copied, so it stays valid only as long
            // as argv does.
            options->archive = arg;
            archive_given = options->archive_given = 1;
        }
    }
    return 1;
}
