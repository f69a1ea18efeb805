// Helpers for the export tests: an archive of articles in a fresh working directory,
// exported as F2 does, and the text file read back.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export.h"
#include "markup/document.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

// A working directory holding quorle.res with the given articles, open for the test.
struct ExportWorkspace {
    TempDir dir;
    explicit ExportWorkspace(const ArchiveFiles& files) {
        EXPECT_EQ(make_archive(dir.file("quorle.res"), files), 1);
        dir.cd();
        EXPECT_EQ(vdisk_open("quorle.res"), 1);
    }
    ~ExportWorkspace() { vdisk_close(); }
    // Runs the export for a document of this name, as F2 does with the one on screen.
    int export_named(const std::string& name) {
        Document* doc = doc_create(name.c_str());
        int written = export_document(doc);
        doc_free(doc);
        return written;
    }
    std::string exported(const std::string& file) const { return read_file(dir.file("Articles/" + file)); }
};

// The text F2 writes for an article given as markup.
inline std::string export_markup(const std::string& markup) {
    ExportWorkspace work(ArchiveFiles{{"a.pml", markup}});
    EXPECT_EQ(work.export_named("a.pml"), 1);
    return work.exported("a.txt");
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

inline std::string spaces(size_t count) { return std::string(count, ' '); }
