// Lookups by name that every element of an article may make: named sections (each
// SECTION checks that its name is new, each PAGE Y=#name finds one), faces and
// pictures among the display's sprites (a FONT or IMG per element, an article that
// made many fonts), and the reading history (every link drawn asks whether it was
// read). Each row grows its count tenfold: work proportional to the count grows
// tenfold too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/memory.h"
#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"
#include "viewer/navigation.h"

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

// `count` sections, each with a word, and a PAGE going back to an earlier section
// after every tenth.
std::string sections_article(int count) {
    std::string out;
    for (int i = 0; i < count; i++) {
        out += "<SECTION NAME=#s" + std::to_string(i) + ">w" + std::to_string(i) + " ";
        if (i % 10 == 9) out += "<PAGE Y=#s" + std::to_string(i / 2) + "> ";
    }
    return out;
}

// `colours` words each in a colour of its own (a font sprite each), then `count`
// elements that look faces and a picture up among them: FONT tags, pictures, and
// words in a link (the visited face).
std::string faces_article(int colours, int count) {
    std::string out;
    char colour[16];
    for (int i = 0; i < colours; i++) {
        std::snprintf(colour, sizeof colour, "#%06x", 0x100000 + i);
        out += std::string("<COLOR TEXT=") + colour + ">c ";
    }
    out += "<COLOR TEXT=#ffffff>";
    for (int i = 0; i < count; i++) {
        switch (i % 3) {
            case 0: out += "<FONT NAME=font2.bmp>a "; break;
            case 1: out += "<IMG NAME=pic.bmp> "; break;
            default: out += "<LINK NAME=x.pml>l</LINK> "; break;
        }
    }
    return out;
}

struct LookupFixture {
    std::string dir;
    Display* display = nullptr;
    int ok = 0;
    LookupFixture() {
        char pattern[] = "/tmp/quorle-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir = pattern;
        std::string s10k = sections_article(10000), s100k = sections_article(100000);
        std::string f200 = faces_article(200, 30000), f2000 = faces_article(2000, 30000);
        std::string font = font_picture(), picture = bmp(20, 10, [](int) { return true; });
        auto bytes = [](const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); };
        VDiskSource sources[] = {
            {"s10000.pml", bytes(s10k), (uint32_t)s10k.size()},
            {"s100000.pml", bytes(s100k), (uint32_t)s100k.size()},
            {"f200.pml", bytes(f200), (uint32_t)f200.size()},
            {"f2000.pml", bytes(f2000), (uint32_t)f2000.size()},
            {"font1.bmp", bytes(font), (uint32_t)font.size()},
            {"font2.bmp", bytes(font), (uint32_t)font.size()},
            {"pic.bmp", bytes(picture), (uint32_t)picture.size()},
        };
        char error[256];
        std::string path = dir + "/bench.res";
        if (!vdisk_write(path.c_str(), sources, 7, error, sizeof error) || !vdisk_open(path.c_str())) return;
        display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
        if (!display) return;
        display->viewport_width = 600;
        display->viewport_height = 400;
        layout_use_display(display);
        layout_set_trace(nullptr);
        g_settings.history = 1;
        ok = 1;
    }
    ~LookupFixture() {
        display_shutdown(display);
        layout_use_display(nullptr);
        vdisk_close();
        std::remove((dir + "/bench.res").c_str());
        std::remove((dir + "/history.log").c_str());
        rmdir(dir.c_str());
    }
};

LookupFixture& fixture() {
    static LookupFixture f;
    return f;
}

// Formats and lays out the named article in one column, all of it timed; parsing and
// freeing the previous copy are not.
void lay_out_article(benchmark::State& state, const std::string& name) {
    if (!fixture().ok) {
        state.SkipWithError("no bench archive or display");
        return;
    }
    mem_init();
    Document* doc = nullptr;
    int complete = 0;
    for (auto _ : state) {
        state.PauseTiming();
        doc_free(doc);
        doc = doc_load(name.c_str());
        state.ResumeTiming();
        if (!doc) break;
        doc_set_geometry(doc, 0, 0, 0, 0, 600, 400);
        doc_format(doc);
        complete = doc_layout(doc, 600);
        benchmark::DoNotOptimize(doc->line_total);
    }
    state.counters["complete"] = complete;
    state.counters["lines"] = doc ? doc->line_total : 0;
    doc_free(doc);
}

// The argument is the number of sections.
void BM_LayoutSections(benchmark::State& state) {
    lay_out_article(state, "s" + std::to_string(state.range(0)) + ".pml");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutSections)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The argument is the number of fonts the article makes before its 30,000 FONT,
// IMG and link elements; freeing it (every font it made) is timed too.
void BM_LayoutAmongFaces(benchmark::State& state) {
    std::string name = "f" + std::to_string(state.range(0)) + ".pml";
    if (!fixture().ok) {
        state.SkipWithError("no bench archive or display");
        return;
    }
    mem_init();
    for (auto _ : state) {
        state.PauseTiming();
        Document* doc = doc_load(name.c_str());
        state.ResumeTiming();
        if (!doc) break;
        doc_set_geometry(doc, 0, 0, 0, 0, 600, 400);
        doc_format(doc);
        doc_layout(doc, 600);
        benchmark::DoNotOptimize(doc->line_total);
        doc_free(doc);
    }
}
BENCHMARK(BM_LayoutAmongFaces)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// A history of N names read from history.log, asked once for each of them and once
// for a name it lacks, as drawing N visited or unvisited links asks.
void BM_HistoryLookups(benchmark::State& state) {
    if (!fixture().ok || chdir(fixture().dir.c_str()) != 0) {
        state.SkipWithError("no bench folder");
        return;
    }
    int count = (int)state.range(0);
    FILE* file = std::fopen("history.log", "wb");
    for (int i = 0; file && i < count; i++) std::fprintf(file, "article%d.pml\r\n", i);
    if (file) std::fclose(file);
    history_load();
    std::vector<std::string> names;
    for (int i = 0; i < count; i++) names.push_back("article" + std::to_string(i) + ".pml");
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string& name : names) found += history_contains(name.c_str());
        found += history_contains("missing.pml");
    }
    state.counters["found"] = found;
    history_free();
}
BENCHMARK(BM_HistoryLookups)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
