// The export command: an article as the viewer's F2 writes it, into "Articles" or to
// a file of the author's choosing.
#include <cstdio>
#include <cstring>

#include "app/tool/tool.h"
#include "export/export.h"
#include "markup/document.h"

static int usage() {
    std::fprintf(stderr, "usage: quorle-tool export NAME [-o FILE] [--archive FILE]\n");
    return 2;
}

// -o FILE: the article's text to that file ("-" for standard output).
static int export_to(const char* name, const char* target) {
    Document* copy = doc_create(name);
    if (!copy || !doc_parse(copy)) {
        doc_free(copy);
        std::fprintf(stderr, "quorle-tool: '%s' is neither in the archive nor a file here\n", name);
        return 1;
    }
    int to_stdout = std::strcmp(target, "-") == 0;
    FILE* out = to_stdout ? stdout : std::fopen(target, "wb");
    if (!out) {
        doc_free(copy);
        std::fprintf(stderr, "quorle-tool: cannot create '%s'\n", target);
        return 1;
    }
    int written = export_write_text(copy, out);
    if (!to_stdout && std::fclose(out) != 0) written = 0;
    if (to_stdout && std::fflush(stdout) != 0) written = 0;
    doc_free(copy);
    if (written) return 0;
    std::fprintf(stderr, "quorle-tool: writing '%s' failed\n", target);
    return 1;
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
