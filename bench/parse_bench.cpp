// Parsing speed: a 1 MiB article read from an archive entry (in memory once opened),
// as the viewer loads every article it shows, beside the yardstick of a plain split
// of the same bytes into words.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/memory.h"
#include "markup/document.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"
#include "whitespace_split.h"

namespace {

const size_t k_article_size = 1 << 20;

// Ordinary magazine markup: words with Polish letters, inline tags, links with
// quoted descriptions, entities, and now and then a preformatted block.
std::string make_article() {
    const char* pieces[] = {
        "Zak\xB3" "ad ", "pracuje ", "nad ", "now\xB9 ", "wersj\xB9 ", "programu, ", "kt\xF3ra ", "<B>", "pozwala ",
        "czyta\xE6 ", "</B>", "artyku\xB3y ", "<FONT NAME=\"arial.bmp\" COLOR=#A0B0C0>", "w ", "oknie ", "</FONT>",
        "&lt;tak&gt; ", "<LINK NAME=inny.pml DESC=\"Inny artyku\xB3 o grach\">", "tutaj", "</LINK>. ",
        "\r\n", "<IMG NAME=obrazek.jpg ALIGN=LEFT S=4>", "\r\n\r\n", "<PRE>\r\n  kod    programu\r\n\tkoniec\r\n</PRE>\r\n",
    };
    std::string out;
    unsigned seed = 12345;
    while (out.size() < k_article_size) {
        seed = seed * 1103515245u + 12345u;
        out += pieces[(seed >> 16) % (sizeof pieces / sizeof pieces[0])];
    }
    out.resize(k_article_size);
    return out;
}

// The archive lives in a temporary directory for the whole run.
struct ArchiveFixture {
    std::string dir;
    int ok = 0;
    ArchiveFixture() {
        char pattern[] = "/tmp/quorle-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir = pattern;
        std::string article = make_article();
        VDiskSource source = {"article.pml", reinterpret_cast<const unsigned char*>(article.data()), (uint32_t)article.size()};
        char error[256];
        std::string path = dir + "/bench.res";
        ok = vdisk_write(path.c_str(), &source, 1, error, sizeof error) && vdisk_open(path.c_str());
    }
    ~ArchiveFixture() {
        vdisk_close();
        std::remove((dir + "/bench.res").c_str());
        rmdir(dir.c_str());
    }
};

ArchiveFixture& fixture() {
    static ArchiveFixture f;
    return f;
}

// The yardstick: one pass over the article's bytes counting words, a word starting
// at every byte that is not a space, tab or line end and follows one that is.
void BM_WhitespaceSplit(benchmark::State& state) {
    static const std::string article = make_article();
    run_whitespace_split(state, article);
}
BENCHMARK(BM_WhitespaceSplit)->Unit(benchmark::kMillisecond);

// doc_load and doc_free of the article, as a page change does.
void BM_LoadArticle(benchmark::State& state) {
    if (!fixture().ok) {
        state.SkipWithError("cannot build the archive");
        return;
    }
    for (auto _ : state) {
        Document* doc = doc_load("article.pml");
        if (!doc) {
            state.SkipWithError("parse failed");
            return;
        }
        doc_free(doc);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)k_article_size);
    Document* doc = doc_load("article.pml");
    size_t elements = 0;
    for (Element* e = doc ? doc->first : nullptr; e; e = e->next) elements++;
    doc_free(doc);
    state.counters["elements"] = (double)elements;
}
BENCHMARK(BM_LoadArticle)->Unit(benchmark::kMillisecond);

// The parse alone: opening and reading the entry and building the list, without
// releasing it.
void BM_ParseOnly(benchmark::State& state) {
    if (!fixture().ok) {
        state.SkipWithError("cannot build the archive");
        return;
    }
    for (auto _ : state) {
        Document* doc = doc_create("article.pml");
        int ok = doc_parse(doc);
        state.PauseTiming();
        doc_free(doc);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("parse failed");
            return;
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)k_article_size);
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace
