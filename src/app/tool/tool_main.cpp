// quorle-tool's entry: picks the command and hands it its arguments.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/tool/tool.h"
#include "base/log.h"
#include "base/memory.h"
#include "layout/layout.h"
#include "shell/app.h"
#include "shell/fatal_steps.h"
#include "vdisk/vdisk.h"

struct ToolCommand {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* usage;
};

static const ToolCommand k_commands[] = {
    {"new", tool_new, "new DIR [--title TITLE]   write a starter magazine into a new folder\n"
                        "                            (--from ARCHIVE: the sample to copy skins, fonts, pictures from)"},
    {"pack", tool_pack, "pack DIR -o FILE          lint DIR, then pack every file under it into an archive; articles\n"
                          "                            in UTF-8 become code page 1250 (--replace: a character it lacks\n"
                          "                            becomes '?'; --force: pack although lint finds errors)"},
    {"list", tool_list, "list FILE                 list an archive's entries (name, size, offset)"},
    {"extract", tool_extract, "extract FILE -C DIR       unpack an archive's entries into DIR"},
    {"verify", tool_verify, "verify FILE               check an archive as the viewer does at start"},
    {"parse", tool_parse, "parse NAME                print how a document is read, as JSON elements"},
    {"layout", tool_layout, "layout NAME [OPTIONS]     lay a document out as the viewer would, as JSON\n"
                              "                            (--view W H, --columns 1|2)"},
    {"export", tool_export, "export NAME [-o FILE]     write a document as 79-column text, as F2 does\n"
                              "                            (into Articles/, or to FILE; - for standard output)"},
    {"search", tool_search, "search WORD [OPTIONS]     find articles as the search dialog does: title, tab, file\n"
                              "                            (--author, --whole-words)"},
    {"render", tool_render, "render NAME -o FILE.png   draw an article as the viewer shows it\n"
                              "                            (--skin 0|1, --columns 1|2, --page N | --y PIXELS, --depth 8|16|32)"},
    {"lint", tool_lint, "lint [ARCHIVE|DIR]        check a magazine's articles and skins: FILE:LINE:COLUMN: problem\n"
                          "                            (--json)"},
    {"picture", tool_picture, "picture IN -o OUT          convert a picture to JPEG or BMP, upright and fitting a column\n"
                                "                            (--width N | --fit one|two, --quality Q)"},
};

static void print_usage(FILE* out) {
    std::fprintf(out, "Usage: quorle-tool COMMAND [ARGS]\n\nCommands:\n");
    for (const ToolCommand& command : k_commands) std::fprintf(out, "  %s\n", command.usage);
    std::fprintf(out,
        "\nCommands that read a magazine use quorle.res in the working directory,\n"
        "or the archive named with --archive FILE.\n");
}

int tool_open_archive(int* argc, char** argv) {
    const char* path = "quorle.res";
    for (int i = 0; i < *argc; i++) {
        if (std::strcmp(argv[i], "--archive") != 0) continue;
        if (i + 1 >= *argc) {
            std::fprintf(stderr, "quorle-tool: --archive needs a file name\n");
            return 0;
        }
        path = argv[i + 1];
        for (int j = i; j + 2 <= *argc; j++) argv[j] = argv[j + 2];
        *argc -= 2;
        break;
    }
    VDiskCheck check;
    if (vdisk_open(path, &check)) return 1;
    char reason[VDISK_REASON_SIZE];
    vdisk_check_text(&check, reason, sizeof reason);
    std::fprintf(stderr, "quorle-tool: cannot open archive '%s': %s\n", path, reason);
    return 0;
}

// Output that never reached its place (a full disk, a closed pipe) is a failure too.
static int finish_output(int status) {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "quorle-tool: cannot write the output: %s\n", std::strerror(errno ? errno : EIO));
    return 1;
}

// A container of the tool's own (a file read whole to pack, lint's sources and
// findings) that cannot get its memory ends the command as its other failures do:
// the reason on standard error and status 1, never an exception out of main.
static void out_of_memory() {
    std::set_new_handler(nullptr);
    std::fputs("quorle-tool: out of memory\n", stderr);
    std::exit(1);
}

int main(int argc, char** argv) {
    std::set_new_handler(out_of_memory);
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        print_usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorle-tool, %s\n", APP_TITLE);
        return 0;
    }
    mem_init();
    // The layout's trace lines are the viewer's; the tool's output is its own.
    layout_set_trace(nullptr);
    // A command that ends through the fatal path (a picture or font refused) has not
    // done its job: it says why on standard error and fails; standard output keeps
    // only the command's own output.
    fatal_set_exit_status(1);
    app_register_fatal_steps();
    mem_set_report_stream(stderr);
    for (const ToolCommand& command : k_commands) {
        if (std::strcmp(argv[1], command.name) == 0) {
            int status = command.run(argc - 2, argv + 2);
            vdisk_close();
            return finish_output(status);
        }
    }
    std::fprintf(stderr, "quorle-tool: unknown command '%s'\n\n", argv[1]);
    print_usage(stderr);
    return 2;
}
