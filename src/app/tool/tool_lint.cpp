// The lint command: checks a magazine (an archive, or a folder read as if it were
// packed) and prints each problem as FILE:LINE:COLUMN: severity: message, or as JSON.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tool/tool.h"
#include "lint/lint.h"
#include "vdisk/vdisk.h"

using nlohmann::json;

static int usage() {
    std::fprintf(stderr, "usage: quorle-tool lint [ARCHIVE|DIR | --archive FILE] [--json]\n");
    return 2;
}

struct LintOptions {
    const char* path = nullptr;
    int json = 0;
};

static int read_options(int argc, char** argv, LintOptions* options) {
    for (int i = 0; i < argc; i++) {
        if (!std::strcmp(argv[i], "--json")) {
            options->json = 1;
        } else if (!std::strcmp(argv[i], "--archive") && i + 1 < argc && !options->path) {
            options->path = argv[++i];
        } else if (argv[i][0] == '-' || options->path) {
            return 0;
        } else {
            options->path = argv[i];
        }
    }
    if (!options->path) options->path = "quorle.res";
    return 1;
}

// A folder's files are named by their path, so that an editor can open them.
static std::string folder_prefix(const char* path) {
    if (!vdisk_is_folder()) return "";
    std::string prefix = path;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    return prefix + "/";
}

static const char* severity_name(LintSeverity severity) { return severity == LINT_ERROR ? "error" : "warning"; }

// One line a finding: the file name escaped as `list` writes names (the messages
// quote names with their control bytes as '?').
static void print_text(const std::vector<LintFinding>& findings, FILE* out = stdout) {
    for (const LintFinding& f : findings)
        std::fprintf(out, "%s:%d:%d: %s: %s\n", tool_printable(f.file.c_str()).c_str(), f.line, f.column,
                     severity_name(f.severity), f.message.c_str());
}

// Checks that could not run, on standard error, so that --json output stays the list.
static void print_notes(const std::vector<std::string>& notes) {
    for (const std::string& note : notes) std::fprintf(stderr, "quorle-tool: note: %s\n", note.c_str());
}

static void print_json(const std::vector<LintFinding>& findings) {
    json out = json::array();
    for (const LintFinding& f : findings)
        out.push_back({{"file", f.file}, {"line", f.line}, {"column", f.column},
                       {"severity", severity_name(f.severity)}, {"message", f.message}});
    std::printf("%s\n", out.dump(2, ' ', false, json::error_handler_t::replace).c_str());
}

int tool_lint(int argc, char** argv) {
    LintOptions options;
    if (!read_options(argc, argv, &options)) return usage();
    VDiskCheck check;
    if (!vdisk_open(options.path, &check)) {
        char reason[VDISK_REASON_SIZE];
        vdisk_check_text(&check, reason, sizeof reason);
        std::fprintf(stderr, "quorle-tool: cannot open archive '%s': %s\n", options.path, reason);
        return 1;
    }
    std::vector<LintFinding> findings;
    std::vector<std::string> notes;
    if (!lint_magazine(folder_prefix(options.path).c_str(), &findings, &notes))
        std::fprintf(stderr, "quorle-tool: no display could be made; the layout checks were skipped\n");
    print_notes(notes);
    if (options.json) print_json(findings);
    else print_text(findings);
    return lint_has_error(findings) ? 1 : 0;
}

int tool_lint_before_pack(const char* dir, int force, int replace) {
    VDiskCheck check;
    std::vector<LintFinding> findings;
    std::vector<std::string> notes;
    int opened = vdisk_open(dir, &check);
    if (opened) {
        if (!lint_magazine(folder_prefix(dir).c_str(), &findings, &notes))
            std::fprintf(stderr, "quorle-tool: no display could be made; the layout checks were skipped\n");
        print_notes(notes);
        print_text(findings, stderr);
        vdisk_close();
    } else {
        char reason[VDISK_REASON_SIZE];
        vdisk_check_text(&check, reason, sizeof reason);
        std::fprintf(stderr, "quorle-tool: '%s' cannot be read as a magazine: %s\n", dir, reason);
    }
    size_t errors = 0;
    // With --replace the author has chosen '?' for the characters the code page lacks.
    for (const LintFinding& f : findings)
        errors += f.severity == LINT_ERROR && !(replace && lint_finding_is_missing_character(f));
    if (opened && errors == 0) return 1;
    std::string what = opened ? std::to_string(errors) + (errors == 1 ? " error" : " errors") : "it cannot be checked";
    if (force) {
        std::fprintf(stderr, "quorle-tool: packing '%s' although %s (--force)\n", dir, what.c_str());
        return 1;
    }
    std::fprintf(stderr,
                 "quorle-tool: '%s' not packed: %s; fix what is listed above (`quorle-tool lint %s` lists it "
                 "again) or pack it as it is with --force\n",
                 dir, what.c_str(), dir);
    return 0;
}
