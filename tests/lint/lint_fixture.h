// A small magazine that lints clean, and quorle-tool lint run on it with a test's
// changes: its findings as records, and tables of expected findings to meet them.
#pragma once
#include <string>
#include <vector>

#include "support/fixtures.h"

// The test skin as panel.sdl and panel1.sdl (a 600 x 400 viewport), its font
// (glyphs 2 to 4 pixels wide, blank 5), info.pml with a 200-pixel box (box.bmp),
// the other articles the viewer asks for, plazma.jpg and dosfont.bmp.
ArchiveFiles lint_clean_magazine();
// The files with each of `changes` put in place of the file of that name, or added.
ArchiveFiles with_files(ArchiveFiles files, const ArchiveFiles& changes);
// The files without the one named.
ArchiveFiles without_file(ArchiveFiles files, const std::string& name);

struct Finding {
    std::string file;
    int line;
    int column;
    std::string severity;
    std::string message;
};

struct LintRun {
    int status;
    std::string out;                 // standard output and standard error
    std::vector<Finding> findings;   // read from --json output
    int parsed;                      // 1 when the output was a JSON array
};

// quorle-tool lint --json on an archive of the files, in a fresh directory.
LintRun lint_files(const ArchiveFiles& files);
// quorle-tool with the arguments, in `dir`.
LintRun run_lint(const TempDir& dir, const std::vector<std::string>& args);

// An expected finding: where, how bad, and a part of the message.
struct Expected {
    std::string file;
    int line;
    int column;
    const char* severity;
    const char* says;
};

// Whether the findings are exactly the expected ones, in order; a failure message
// listing both otherwise.
std::string compare_findings(const std::vector<Finding>& found, const std::vector<Expected>& expected);

// The file "a.pml" holding `text`, added to the clean magazine, linted.
LintRun lint_article(const std::string& text, const ArchiveFiles& more = {});
