// The layout tests' display, archive and document helpers.
#include "layout_fixture.h"

#include <cstdio>
#include <functional>

#include "base/log.h"
#include "support/bmp_file.h"
#include "vdisk/vdisk.h"

// A font picture of `glyphs` glyphs, each `ink` columns of white then one blank column.
static std::string uniform_font(int ink, int height, int glyphs = 106) {
    // Each glyph takes ink + 1 columns; for font1.bmp that is 106 × 5 = 530 pixels wide, with
    // columns 0 to 3 of every 5 white.
    int width = glyphs * (ink + 1);
    return make_bmp(width, height, [ink](int x, int) { return x % (ink + 1) < ink ? 0xFFFFFFu : 0u; });
}

ArchiveFiles layout_test_files() {
    return {
        {"font1.bmp", uniform_font(4, 10)},
        {"big.bmp", uniform_font(9, 20)},
        {"every.bmp", uniform_font(6, 10, 215)},
        {"a.bmp", make_bmp_filled(100, 40, 0x00FF00)},
        {"b.bmp", make_bmp_filled(30, 30, 0x0000FF)},
        {"tall.bmp", make_bmp_filled(10, 150, 0xFF0000)},
        {"wide.bmp", make_bmp_filled(400, 10, 0xFFFF00)},
    };
}

void LayoutTest::SetUp() {
    // Tests change g_settings (history, for one), so the settings are saved here and restored at
    // tear-down.
    saved_settings = g_settings;
    dir.cd();
    log_open(dir.file("quorle.log").c_str());
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), layout_test_files()));
    ASSERT_EQ(vdisk_open(dir.file("quorle.res").c_str()), 1);
    display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    ASSERT_NE(display, nullptr);
    layout_use_display(display);
    // Trace output is turned off during tests; traced opens a stream only for the duration of its
    // step.
    layout_set_trace(nullptr);
}

void LayoutTest::TearDown() {
    // Documents are freed before the display shuts down, because freeing them takes their sprites
    // off that display's list.
    for (Document* doc : docs) doc_free(doc);
    docs.clear();
    display_shutdown(display);
    layout_use_display(nullptr);
    vdisk_close();
    log_close();
    layout_set_trace(stdout);
    g_settings = saved_settings;
}

Document* LayoutTest::parse(const std::string& pml) {
    // The counter gives every call its own file name, so each load reads the text just written.
    static int serial = 0;
    std::string name = "t" + std::to_string(serial++) + ".pml";
    write_file(dir.file(name), pml);
    Document* doc = doc_load(name.c_str());
    EXPECT_NE(doc, nullptr);
    if (doc) docs.push_back(doc);
    return doc;
}

Document* LayoutTest::format(const std::string& pml, int view_width, int view_height) {
    Document* doc = parse(pml);
    if (!doc) return nullptr;
    // The view starts at 0, 0 with the given size; formatting needs this geometry first.
    EXPECT_EQ(doc_set_geometry(doc, 0, 0, 0, 0, view_width, view_height), 1);
    EXPECT_EQ(doc_format(doc), 1);
    return doc;
}

Document* LayoutTest::lay(const std::string& pml, int width, int* result, int view_height) {
    Document* doc = format(pml, 600, view_height);
    if (!doc) return nullptr;
    int ok = doc_layout(doc, width);
    if (result) *result = ok;
    return doc;
}

void LayoutTest::release(Document* doc) {
    for (size_t i = 0; i < docs.size(); i++) {
        // Drops the document from the tear-down list so it is not freed a second time.
        if (docs[i] == doc) docs.erase(docs.begin() + (long)i);
    }
    doc_free(doc);
}

Element* LayoutTest::find(Document* doc, const std::string& text, int n) {
    for (Element* e = doc->first; e; e = e->next) {
        // n is counted down only on a match, so n = 1 returns the second element with this text.
        if (e->text && text == e->text && n-- == 0) return e;
    }
    return nullptr;
}

std::vector<Element*> LayoutTest::elements(Document* doc) {
    std::vector<Element*> list;
    for (Element* e = doc->first; e; e = e->next) list.push_back(e);
    return list;
}

int LayoutTest::sprite_count() const {
    int n = 0;
    for (Sprite* s = display->first_sprite; s; s = s->next) n++;
    return n;
}

std::string LayoutTest::traced(const std::function<void()>& step) {
    FILE* stream = std::tmpfile();
    layout_set_trace(stream);
    step();
    layout_set_trace(nullptr);
    std::string text;
    // The stream was written by the step, so it is rewound and then read to its end.
    std::rewind(stream);
    for (int c; (c = std::fgetc(stream)) != EOF;) text.push_back((char)c);
    std::fclose(stream);
    return text;
}
