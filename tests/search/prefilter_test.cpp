// The search with its pre-filter gives exactly the results of the search that parses
// every article, on thousands of random archives, search texts and option sets.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "markup/document.h"
#include "search/search.h"
#include "search/search_filter.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

// What the search found: labels and files, in order.
struct Found {
    std::vector<std::string> labels, files;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out) {
    for (size_t i = 0; i < found.files.size(); i++) *out << "[" << found.labels[i] << " -> " << found.files[i] << "] ";
}

Found found_by(const SearchResults& results) {
    Found f;
    for (int i = 0; i < results.count; i++) {
        f.labels.push_back(results.labels[i]);
        f.files.push_back(results.files[i]);
    }
    return f;
}

// The search as it is defined: every .pml entry opened by its name and parsed.
Found search_parsing_everything(const char* text, const SearchOptions& options) {
    static SearchResults results;
    results.count = 0;
    if (!text[0]) return {};
    char needle[SEARCH_TEXT_MAX + 1];
    std::snprintf(needle, sizeof needle, "%s", text);
    for (int i = 0; i < vdisk_entry_count() && results.count < SEARCH_RESULT_MAX; i++) {
        const char* name = vdisk_entry_name(i);
        if (text_find(".pml", name) < 0 && text_find(".PML", name) < 0) continue;
        Document* doc = doc_create(name);
        const char* label = nullptr;
        if (doc && doc_parse(doc) && search_document(doc, needle, &options, &label)) {
            std::snprintf(results.labels[results.count], SEARCH_LABEL_SIZE, "%s", label ? label : name);
            results.files[results.count++] = name;
        }
        doc_free(doc);
    }
    return found_by(results);
}

Found search_as_run(const char* text, const SearchOptions& options) {
    static SearchResults results;
    search_run(text, &options, &results);
    return found_by(results);
}

struct Random {
    std::mt19937 engine{20240617};
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
    template <typename T, size_t N>
    const T& pick(const T (&items)[N]) { return items[below((int)N)]; }
};

// Pieces of markup that exercise every way the parser turns bytes into other bytes:
// tabs, line ends, the five entities (whole, cut short and chained), quotes, PRE
// blocks, closing tags, the bytes 0xFF and 0, and letters in both cases.
std::string random_article(Random& r) {
    static const char* words[] = {"Ala", "ma", "KOTA", "kot", "Zalana", "ala", "AlA", "\xB9\xE6", "\xA5\xC6",
                                  "kowal", "Kowalski", "Nowak-Kowalski", "x;y", "a&b", "tab\tbed", "q"};
    static const char* entities[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&nbsp;", "&l;", "&;", "&amp;lt;",
                                     "&amp;amp;", "&x;", "&", ";"};
    static const char* authors[] = {"Jan Kowalski", "\"Jan Kowalski\"", "\"Anna\tNowak\"", "kowal", "\"\"",
                                    "\"Ala ma kota", "Ala\r\nma", "\"a&lt;b\""};
    std::string out;
    int pieces = r.below(40);
    for (int i = 0; i < pieces; i++) {
        switch (r.below(14)) {
            case 0: out += "<TITLE NAME=\"Tytu\xB3 " + std::to_string(r.below(9)) + "\">"; break;
            case 1: out += std::string("<") + (r.below(2) ? "AUTHOR" : "author") + " NAME=" + r.pick(authors) + ">"; break;
            case 2: out += r.pick(entities); break;
            case 3: out += r.below(2) ? "\t" : "\r\n"; break;
            case 4: out += r.below(2) ? "<PRE>" : "</PRE>"; break;
            case 5: out += std::string("<") + (r.below(2) ? "/" : "") + r.pick(words) + ">"; break;
            case 6: out += std::string(1, (char)r.below(256)); break;
            case 7: out += "<LINK NAME=a.pml DESC=\"" + std::string(r.pick(words)) + " x\">"; break;
            default: out += std::string(r.pick(words)) + (r.below(3) ? " " : ""); break;
        }
    }
    return out;
}

// Entry names: some searched, some not, and one whose name a lookup of a later one
// finds first (so the search reads the earlier entry's bytes under the later name).
ArchiveFiles random_archive(Random& r) {
    static const char* names[] = {"a.pml", "b.PML", "c.pml", "skin.sdl", "d.pml", "e.pml", "notes.txt"};
    ArchiveFiles files;
    int count = 1 + r.below(6);
    for (int i = 0; i < count; i++) files.push_back({r.pick(names), random_article(r)});
    if (r.below(4) == 0) files.insert(files.begin(), {"c.pml.bak", random_article(r)});
    return files;
}

// Search texts: pieces of an article's bytes with letters in either case, pieces of
// the texts the parser made (entities decoded, tabs expanded), and texts holding the
// bytes the parser makes out of others.
std::string random_text(Random& r, const ArchiveFiles& files) {
    static const char* made[] = {" ", "<", "a<b", "&", "\"", "Jan Kow", "ma kota", "a b", ">", "x;y", "\xB9",
                                 "ALA", "kowal", "Kow", "\t", "Tytu\xB3"};
    std::string source = files[r.below((int)files.size())].second;
    std::string text;
    if (r.below(3) == 0 || source.empty()) {
        text = r.pick(made);
    } else if (r.below(2) == 0) {
        Document* doc = nullptr;
        std::string decoded;
        TempDir dir;
        write_file(dir.file("t.pml"), source);
        dir.cd();
        doc = doc_create("t.pml");
        if (doc && doc_parse_loose(doc))
            for (Element* e = doc->first; e; e = e->next) decoded += std::string(e->text ? e->text : "") + " ";
        doc_free(doc);
        if (decoded.empty()) decoded = source;
        size_t start = (size_t)r.below((int)decoded.size());
        text = decoded.substr(start, 1 + r.below(8));
    } else {
        size_t start = (size_t)r.below((int)source.size());
        text = source.substr(start, 1 + r.below(8));
    }
    for (char& c : text) {
        if (r.below(3) == 0 && c >= 'a' && c <= 'z') c = (char)(c - 32);
        else if (r.below(3) == 0 && c >= 'A' && c <= 'Z') c = (char)(c + 32);
    }
    return std::string(text.c_str());  // up to the first NUL, as the dialog reads it
}

TEST(SearchPrefilter, SameResultsAsParsingEveryArticle) {
    TempDir dir;
    Random r;
    int searches = 0, matched = 0, skipped_articles = 0;
    for (int round = 0; round < 2000; round++) {
        ArchiveFiles files = random_archive(r);
        ASSERT_EQ(make_archive(dir.file("quorle.res"), files), 1);
        dir.cd();
        ASSERT_EQ(vdisk_open("quorle.res"), 1);
        for (int t = 0; t < 4; t++) {
            std::string text = random_text(r, files);
            SearchPieces pieces;
            search_pieces(text.c_str(), &pieces);
            for (const auto& [name, bytes] : files) {
                if (!search_bytes_may_match(&pieces, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
                    skipped_articles++;
            }
            for (int k = 0; k < 3; k++) {
                SearchOptions options = {r.below(3), r.below(3), r.below(3)};
                Found expected = search_parsing_everything(text.c_str(), options);
                ASSERT_EQ(search_as_run(text.c_str(), options), expected)
                    << "round " << round << ", text '" << text << "', options " << options.bta << options.btb
                    << options.btc;
                searches++;
                matched += !expected.files.empty();
            }
        }
        vdisk_close();
    }
    // The comparison means something: many searches find articles, many articles are skipped.
    EXPECT_EQ(searches, 24000);
    EXPECT_GT(matched, 1000);
    EXPECT_GT(skipped_articles, 5000);
}

TEST(SearchPrefilter, PiecesAreCutAtBytesTheParserMakes) {
    SearchPieces pieces;
    search_pieces("a<b c&&d\"", &pieces);
    ASSERT_EQ(pieces.count, 4);
    EXPECT_EQ(std::string("a<b c&&d\"").substr(pieces.start[2], pieces.length[2]), "c");
    search_pieces(" <>&\"", &pieces);
    EXPECT_EQ(pieces.count, 0);
}

TEST(SearchPrefilter, LettersMatchInEitherCaseOtherBytesExactly) {
    SearchPieces pieces;
    search_pieces("zALANA\xB9", &pieces);
    const std::string yes = std::string(40, 'x') + "ZaLaNa\xB9" + std::string(40, 'y');
    const std::string no = std::string(40, 'x') + "ZaLaNa\xA5" + std::string(40, 'y');
    EXPECT_EQ(search_bytes_may_match(&pieces, reinterpret_cast<const unsigned char*>(yes.data()), yes.size()), 1);
    EXPECT_EQ(search_bytes_may_match(&pieces, reinterpret_cast<const unsigned char*>(no.data()), no.size()), 0);
    // At every place, near both ends and across the sixteen-byte steps.
    for (size_t at = 0; at + 7 <= 70; at++) {
        std::string bytes(70, '.');
        bytes.replace(at, 7, "Zalana\xB9");
        EXPECT_EQ(search_bytes_may_match(&pieces, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), 1)
            << "at " << at;
        EXPECT_EQ(search_bytes_may_match(&pieces, reinterpret_cast<const unsigned char*>(bytes.data()), at + 6), 0)
            << "cut at " << at + 6;
    }
}

}  // namespace
