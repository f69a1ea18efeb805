// The authors' linter: checks a magazine's articles and skins for what would make
// the viewer fail, or show them wrong, and says where, as a compiler does.
#pragma once
#include <string>
#include <vector>

enum LintSeverity {
    LINT_WARNING = 0,  // shown wrong: an ignored tag, a character without a glyph, one column
    LINT_ERROR = 1,    // the viewer ends, shows the error page, or misses a file it needs
};

// One problem: the file as the author knows it, its line and column (from 1; columns
// count bytes; a problem with a tag points at its '<'), and what, in UTF-8 words.
struct LintFinding {
    std::string file;
    int line;
    int column;
    LintSeverity severity;
    std::string message;
    // 1 for an error because the viewer ends: a file it would load and cannot use,
    // found by the check the viewer itself runs (doc_check_loads, skin_check).
    int ends = 0;
};

// 1 for the error about a character of a UTF-8 article that code page 1250 lacks (the
// viewer shows '?'; pack's --replace stores it so).
int lint_finding_is_missing_character(const LintFinding& finding);

// Checks the open magazine (vdisk_open of an archive or a folder): every entry whose
// name contains ".pml", panel.sdl and panel1.sdl, and the names the viewer asks for
// itself. Never ends the program: whatever would end the viewer is an error here. `prefix` goes before every file name in the findings ("" for an archive,
// "DIR/" for a folder). Makes its own headless displays for the layout checks and
// leaves the layout's display none. Fills `findings` sorted by file, line and column,
// and `notes` (when given) with the checks that could not run and why, one sentence
// each (modules not opened when the module player's library cannot be loaded).
// Returns 1, or 0 when no display could be made (the layout checks were skipped).
int lint_magazine(const char* prefix, std::vector<LintFinding>* findings, std::vector<std::string>* notes = nullptr);

// 1 when one of the findings is an error.
int lint_has_error(const std::vector<LintFinding>& findings);
