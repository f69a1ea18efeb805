// Layout speed: a 1 MiB article formatted and laid out in one column (600 pixels)
// and in two (300-pixel pages of 400, with pagination), as navigation opens it.
// The 1 MiB article needs more lines and pages than the tables start with, so its
// layouts include their growth; every layout takes the whole article (counter
// complete = 1), the 256 KiB one within the starting sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/memory.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"
#include "whitespace_split.h"

namespace {


void put(std::string* s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) s->push_back((char)((v >> (8 * i)) & 0xFF));
}

// A bottom-up 24-bit BMP whose column x is white when ink(x) holds, else black.
template <typename Ink>
std::string bmp(int width, int height, Ink ink) {
    int row = (width * 3 + 3) & ~3;
    std::string s = "BM";
    put(&s, (uint32_t)(54 + row * height), 4);
    put(&s, 0, 4);
    put(&s, 54, 4);
    put(&s, 40, 4);
    put(&s, (uint32_t)width, 4);
    put(&s, (uint32_t)height, 4);
    put(&s, 1, 2);
    put(&s, 24, 2);
    for (int i = 0; i < 6; i++) put(&s, 0, 4);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) put(&s, ink(x) ? 0xFFFFFF : 0, 3);
        for (int p = width * 3; p < row; p++) s.push_back(0);
    }
    return s;
}

// Glyphs of 3 to 6 columns with a blank column after each, 14 rows high.
std::string font_picture() {
    std::vector<int> ink;
    for (int g = 0; g < 106; g++) {
        for (int c = 0; c < g % 4 + 3; c++) ink.push_back(1);
        ink.push_back(0);
    }
    return bmp((int)ink.size(), 14, [&](int x) { return ink[x] != 0; });
}

// Magazine markup: justified paragraphs, headings in a second face and colour,
// links with descriptions, floating pictures, rules and a table of contents.
std::string make_article(size_t size) {
    const char* pieces[] = {
        "Zak\xB3" "ad ", "pracuje ", "nad ", "now\xB9 ", "wersj\xB9 ", "programu, ", "kt\xF3ra ", "pozwala ",
        "czyta\xE6 ", "artyku\xB3y ", "w ", "oknie ", "albo ", "na ", "ca\xB3ym ", "ekranie. ",
        "<LINK NAME=inny.pml DESC=\"Inny artyku\xB3 o grach\">", "tutaj ", "</LINK>", "</J><B><J>",
        "<FONT NAME=font2.bmp><COLOR TEXT=#ffd870>Nag\xB3\xF3wek<FONT NAME=font1.bmp><COLOR TEXT=#ffffff><B>",
        "<IMG NAME=pic.bmp ALIGN=left S=6>", "<LINE>", "<B>Rozdzia\xB3 <DOTS>12</DOTS>",
    };
    const int weights[] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 2, 1, 1, 1, 1, 1, 1};
    std::vector<int> bag;
    for (int i = 0; i < (int)(sizeof weights / sizeof *weights); i++)
        for (int k = 0; k < weights[i]; k++) bag.push_back(i);
    std::string out = "<J>";
    unsigned seed = 12345;
    while (out.size() < size - 8) {
        seed = seed * 1103515245u + 12345u;
        out += pieces[bag[(seed >> 16) % bag.size()]];
    }
    return out + "</J>";
}

struct LayoutFixture {
    std::string dir;
    Display* display = nullptr;
    int ok = 0;
    LayoutFixture() {
        char pattern[] = "/tmp/quorle-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir = pattern;
        std::string article = make_article(1 << 20), small = make_article(256 << 10), font = font_picture();
        std::string picture = bmp(60, 45, [](int) { return true; });
        auto bytes = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
        VDiskSource sources[] = {
            {"article.pml", bytes(article), (uint32_t)article.size()},
            {"small.pml", bytes(small), (uint32_t)small.size()},
            {"font1.bmp", bytes(font), (uint32_t)font.size()},
            {"font2.bmp", bytes(font), (uint32_t)font.size()},
            {"pic.bmp", bytes(picture), (uint32_t)picture.size()},
        };
        char error[256];
        std::string path = dir + "/bench.res";
        if (!vdisk_write(path.c_str(), sources, 5, error, sizeof error) || !vdisk_open(path.c_str())) return;
        display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
        if (!display) return;
        display->viewport_width = 600;
        display->viewport_height = 400;
        layout_use_display(display);
        layout_set_trace(nullptr);
        ok = 1;
    }
    ~LayoutFixture() {
        display_shutdown(display);
        layout_use_display(nullptr);
        vdisk_close();
        std::remove((dir + "/bench.res").c_str());
        rmdir(dir.c_str());
    }
};

LayoutFixture& fixture() {
    static LayoutFixture f;
    return f;
}

// Formats and lays out at `width`, paginating when asked; 1 when the layout took
// the whole list.
int lay_out(Document* doc, int width, int paginate) {
    doc_set_geometry(doc, 0, 0, 0, 0, 600, 400);
    doc_format(doc);
    int complete = doc_layout(doc, width);
    if (complete && paginate) doc_paginate(doc);
    return complete;
}

// Parsing is outside the timing; every iteration formats and lays out a fresh copy.
template <typename Step>
void run(benchmark::State& state, Step step) {
    if (!fixture().ok) {
        state.SkipWithError("no bench archive or display");
        return;
    }
    mem_init();
    Document* last = nullptr;
    int complete = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc_free(last);
        last = doc_load(state.range(0) == 1024 ? "article.pml" : "small.pml");
        state.ResumeTiming();
        complete = step(last);
        benchmark::DoNotOptimize(last->line_total);
    }
    state.counters["lines"] = last ? last->line_total : 0;
    state.counters["pages"] = last ? last->page_count : 0;
    state.counters["paged"] = last ? last->paged : 0;
    state.counters["complete"] = complete;
    doc_free(last);
}

void BM_LayoutOneColumn(benchmark::State& state) {
    run(state, [](Document* doc) { return lay_out(doc, 600, 0); });
}
void BM_LayoutTwoColumns(benchmark::State& state) {
    run(state, [](Document* doc) { return lay_out(doc, 300, 1); });
}
// What navigation does: the two-column attempt and, when it cannot stand, one column.
void BM_OpenInTwoColumnsOrOne(benchmark::State& state) {
    run(state, [](Document* doc) { return doc_prepare(doc, LAYOUT_TWO_COLUMNS); });
}

// Opening the 1 MiB article for the one-column view, all of it timed: doc_load
// (parse), doc_format and doc_layout at the full width. The previous copy is freed
// outside the timing.
void BM_OpenOneColumn(benchmark::State& state) {
    if (!fixture().ok) {
        state.SkipWithError("no bench archive or display");
        return;
    }
    Document* doc = nullptr;
    int complete = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc_free(doc);
        state.ResumeTiming();
        doc = doc_load("article.pml");
        if (!doc) break;
        complete = lay_out(doc, 600, 0);
    }
    state.counters["complete"] = complete;
    state.SetBytesProcessed((int64_t)state.iterations() * (1 << 20));
    doc_free(doc);
}
BENCHMARK(BM_OpenOneColumn)->Unit(benchmark::kMillisecond);

// The yardstick for opening: one pass over the same 1 MiB counting words at spaces,
// tabs and line ends.
void BM_WhitespaceSplit(benchmark::State& state) {
    static const std::string article = make_article(1 << 20);
    run_whitespace_split(state, article);
}
BENCHMARK(BM_WhitespaceSplit)->Unit(benchmark::kMillisecond);

// The argument is the article's size in KiB.
BENCHMARK(BM_LayoutOneColumn)->Arg(1024)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutTwoColumns)->Arg(1024)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInTwoColumnsOrOne)->Arg(1024)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
