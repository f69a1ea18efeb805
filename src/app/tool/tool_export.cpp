// The export command: an article as the viewer's F2 writes it, into "Articles" or to
// a file of the author's choosing.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/tool/tool.h"
#include "export/export.h"
#include "markup/document.h"
#include "platform/file_write.h"

static int usage() {
    std::fprintf(stderr, "usage: quorle-tool export NAME [-o FILE] [--archive FILE]\n");
    return 2;
}

// The article's text on standard output; a write that fails there is said by the
// tool's entry, which checks standard output after every command.
static int export_to_stdout(Document* copy) {
    if (export_write_text(copy, stdout)) return 0;
    if (!std::ferror(stdout)) std::fprintf(stderr, "quorle-tool: the article could not be written out\n");
    return 1;
}

// The article's text into `target`, through a temporary file renamed over it; a
// symbolic link at the name is refused.
static int export_to_file(Document* copy, const char* target) {
    FileReplace out;
    if (file_replace_begin(&out, target, 0666)) {
        errno = 0;
        if (!export_write_text(copy, out.stream)) {
            out.error = errno ? errno : EIO;
            out.failed = FILE_STEP_WRITE;
            file_replace_abort(&out);
        } else if (file_replace_commit(&out)) {
            return 0;
        }
    }
    std::fprintf(stderr, "quorle-tool: cannot %s '%s': %s\n", file_write_step_verb(out.failed), target,
                 file_write_reason(out.error));
    return 1;
}

// -o FILE: the article's text to that file ("-" for standard output).
static int export_to(const char* name, const char* target) {
    Document* copy = doc_create(name);
    if (!copy || !doc_parse(copy)) {
        doc_free(copy);
        std::fprintf(stderr, "quorle-tool: '%s' is neither in the archive nor a file here\n", name);
        return 1;
    }
    int status = std::strcmp(target, "-") == 0 ? export_to_stdout(copy) : export_to_file(copy, target);
    doc_free(copy);
    return status;
}

// Without -o: exactly what F2 does, then the path of the file written.
static int export_as_viewer(const char* name) {
    char file[EXPORT_NAME_SIZE];
    Document* doc = doc_create(name);
    int written = doc && export_document(doc);
    doc_free(doc);
    if (written && export_file_name(name, file, sizeof file)) {
        std::printf("%s/%s\n", EXPORT_DIRECTORY, file);
        return 0;
    }
    std::fprintf(stderr, "quorle-tool: '%s' was not exported: %s\n", name, export_failure());
    return 1;
}

int tool_export(int argc, char** argv) {
    if (argc < 1) return usage();
    if (!tool_open_archive(&argc, argv)) return 1;
    const char* name = nullptr;
    const char* target = nullptr;
    for (int i = 0; i < argc; i++) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) target = argv[++i];
        else if (argv[i][0] == '-' && argv[i][1]) return usage();
        else if (!name) name = argv[i];
        else return usage();
    }
    if (!name) return usage();
    return target ? export_to(name, target) : export_as_viewer(name);
}
