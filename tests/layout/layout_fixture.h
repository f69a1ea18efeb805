// A headless display over a small archive of fonts and pictures of known sizes,
// and helpers that parse, format and lay out a PML text, for the layout tests.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "sprites/sprite.h"
#include "support/fixtures.h"

// The fixture's files: font1.bmp (every character 5 pixels, blank 5, 10 high),
// big.bmp (every character 10 pixels, blank 9, 20 high), every.bmp (215 glyphs: every
// printable character 7 pixels, blank 6, 10 high), pictures a.bmp 100 x 40,
// b.bmp 30 x 30, tall.bmp 10 x 150, wide.bmp 400 x 10.
ArchiveFiles layout_test_files();

class LayoutTest : public ::testing::Test {
protected:
    TempDir dir;
    Display* display = nullptr;
    std::vector<Document*> docs;
    Settings saved_settings;

    void SetUp() override;
    void TearDown() override;

    // Parses `pml` (written as a loose file) into a document freed at tear-down.
    Document* parse(const std::string& pml);
    // parse, then geometry (view width x height at 0, 0) and doc_format.
    Document* format(const std::string& pml, int view_width = 600, int view_height = 400);
    // format, then doc_layout at `width`; *result gets doc_layout's result.
    Document* lay(const std::string& pml, int width = 300, int* result = nullptr, int view_height = 400);
    // Frees a document before tear-down.
    void release(Document* doc);

    // The n-th element (0 first) whose text is `text`, or none.
    static Element* find(Document* doc, const std::string& text, int n = 0);
    // The elements of the list in order.
    static std::vector<Element*> elements(Document* doc);
    // Number of sprites in the display's list.
    int sprite_count() const;
    // Everything the walk writes while running `step`.
    static std::string traced(const std::function<void()>& step);
};
