// The linter's test magazine and its runs of quorle-tool lint.
#include "lint/lint_fixture.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "pictures/picture_files.h"
#include "support/bmp_file.h"
#include "support/test_magazine.h"

using nlohmann::json;

// Starts from the shared test magazine and adds every entry lint requires of a whole magazine, so
// an untouched copy lints clean; magazine_test removes these one by one.
ArchiveFiles lint_clean_magazine() {
    ArchiveFiles files = test_magazine_files();
    std::string skin;
    for (const auto& [name, bytes] : files) {
        if (name == "panel.sdl") skin = bytes;
    }
    // A byte copy of panel.sdl, so both skins share the 600 x 400 viewport until a test replaces
    // this one.
    files.push_back({"panel1.sdl", skin});
    files.push_back({"box.bmp", make_bmp_filled(200, 16, 0x404040)});
    // info.pml shows box.bmp, the 200-pixel box that link descriptions are measured against;
    // layout_test expects it to hold 190 pixels of description.
    files.push_back({"info.pml", "<IMG NAME=box.bmp><PAGE Y=2 START=2>........................................"});
    files.push_back({"index.pml", "<TITLE NAME=Contents>The contents."});
    files.push_back({"error.pml", "<NP>Not here."});
    files.push_back({"help.pml", "<NP>Help."});
    files.push_back({"music.pml", "<NP>Music."});
    files.push_back({"plazma.jpg", make_jpeg(8, 8, [](int x, int y) { return (uint32_t)(x * 30 + y); })});
    files.push_back({"dosfont.bmp", make_bmp_filled(8, 16 * 256, 0xFFFFFF)});
    return files;
}

// Each change overwrites every entry of that name in place, keeping its position, and is appended
// only when none matched. files is taken by value, so the caller's list is untouched. Position
// matters because names are found by their beginning in archive order.
ArchiveFiles with_files(ArchiveFiles files, const ArchiveFiles& changes) {
    for (const auto& change : changes) {
        bool replaced = false;
        for (auto& file : files) {
            if (file.first == change.first) {
                file.second = change.second;
                replaced = true;
            }
        }
        if (!replaced) files.push_back(change);
    }
    return files;
}

// Drops every entry with exactly that name; an unknown name gives back the list unchanged.
ArchiveFiles without_file(ArchiveFiles files, const std::string& name) {
    ArchiveFiles out;
    for (const auto& file : files) {
        if (file.first != name) out.push_back(file);
    }
    return out;
}

LintRun run_lint(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN, "lint"};
    argv.insert(argv.end(), args.begin(), args.end());
    // Status 0 and parsed 0 until the run and the parse set them.
    LintRun run = {0, "", {}, 0};
    run.status = run_program(dir.path, argv, &run.out);
    // Parsing with exceptions off gives a discarded value on bad input. Any output that is not a
    // single JSON array, including extra text around one, therefore leaves parsed at 0 and no
    // findings, instead of throwing.
    json list = json::parse(run.out, nullptr, false);
    run.parsed = list.is_array();
    if (!run.parsed) return run;
    for (const json& f : list) {
        // Missing keys fall back to empty strings and 0, so a malformed record still becomes a
        // Finding, which then fails the comparison.
        run.findings.push_back({f.value("file", ""), f.value("line", 0), f.value("column", 0),
                                f.value("severity", ""), f.value("message", "")});
    }
    return run;
}

LintRun lint_files(const ArchiveFiles& files) {
    TempDir dir;
    // On a failed archive the run reports status -1 and parsed 0. The directory lives until the
    // return, after the tool has finished.
    if (!make_archive(dir.file("mag.res"), files)) return {-1, "no archive", {}, 0};
    return run_lint(dir, {"--archive", "mag.res", "--json"});
}

LintRun lint_article(const std::string& text, const ArchiveFiles& more) {
    // a.pml is set first and `more` applied after, so a case's files may also replace a.pml or a
    // skin.
    return lint_files(with_files(with_files(lint_clean_magazine(), {{"a.pml", text}}), more));
}

// One finding per line, in the tool's own 'file:line:column: severity: message' form.
static std::string listed(const std::vector<Finding>& found) {
    std::ostringstream out;
    for (const Finding& f : found)
        out << "  " << f.file << ":" << f.line << ":" << f.column << ": " << f.severity << ": " << f.message << "\n";
    return out.str();
}

// Counts must match; then each pair is compared in order, with file, line, column and severity
// compared exactly and the message by containment, so 'ALIGN has no value' matches a longer
// message. The loop stops at the first mismatch.
std::string compare_findings(const std::vector<Finding>& found, const std::vector<Expected>& expected) {
    bool same = found.size() == expected.size();
    for (size_t i = 0; same && i < found.size(); i++) {
        const Finding& f = found[i];
        const Expected& e = expected[i];
        same = f.file == e.file && f.line == e.line && f.column == e.column && f.severity == e.severity &&
               f.message.find(e.says) != std::string::npos;
    }
    // Success is the empty string, so callers compare it with "" and a failure prints both lists.
    if (same) return "";
    std::ostringstream out;
    out << "expected:\n";
    for (const Expected& e : expected)
        out << "  " << e.file << ":" << e.line << ":" << e.column << ": " << e.severity << ": ..." << e.says << "...\n";
    out << "found:\n" << listed(found);
    return out.str();
}
