// The search without a display: matching words and authors, titles and labels, the
// result tables' limits and the options in the registry.
#include "search_fixture.h"

#include <cstring>

#include "markup/document.h"

namespace {

using Labels = std::vector<std::string>;

// Nine entries, only seven with a .pml or .PML name. picture.bmp holds "kot" yet never appears in
// a result, and late.pml and kow.pml have a title after the matching text, so the tests expect
// their file names as labels.
ArchiveFiles magazine() {
    return {
        {"index.pml", "<TITLE NAME=Start>Witaj w gazecie"},
        {"zalana.pml", "<TITLE NAME=\"Zalana piwnica\">Piwnica Zalana po deszczu"},
        {"ala.pml", "<TITLE NAME=Ala>ALA ma kota <AUTHOR NAME=Nowak-Kowalski>"},
        {"kow.pml", "<AUTHOR NAME=\"Kowalski Jan\"><TITLE NAME=Kowal>ma psa"},
        {"late.pml", "kot na samym początku <TITLE NAME=Later>"},
        {"twice.pml", "<TITLE NAME=Twice>kot kot kot"},
        {"polish.pml", "<TITLE NAME=\"\xAF\xF3\xB3w\">\xBF\xF3\xB3w"},
        {"picture.bmp", "kot"},
        {"UPPER.PML", "<TITLE NAME=Upper>kot"},
    };
}

// Lowercase "ala" found anywhere also matches "Zalana" in zalana.pml, because ASCII letters match
// in either case. Results come in archive order, so "Zalana piwnica" comes before "Ala".
TEST(Search, WordsAnywhereOrWhole) {
    SearchWorkspace work(magazine());
    struct Case {
        const char* text;
        SearchOptions options;
        Labels labels;
    } cases[] = {
        {"ala", WORDS_ANYWHERE, {"Zalana piwnica", "Ala"}},
        {"ala", WHOLE_WORDS, {"Ala"}},
        {"KOT", WHOLE_WORDS, {"late.pml", "Twice", "Upper"}},
        // Whole words in the indeterminate state: the words are not searched.
        {"kot", {0, 1, 2}, {}},
        {"kot", {0, 0, 0}, {}},
        // A Polish letter matches only itself in the same case.
        {"\xBF\xF3\xB3w", WHOLE_WORDS, {"\xAF\xF3\xB3w"}},
        {"\xAF\xF3\xB3w", WHOLE_WORDS, {}},
        {"", WORDS_ANYWHERE, {}},
    };
    // Streaming the text names the failing case, since the loop hides which row failed.
    for (const Case& c : cases) EXPECT_EQ(search_labels(c.text, c.options), c.labels) << c.text;
}

// With bta set and btb clear, only author names are searched, and a match needs the name to begin
// with the text. "Kow" matches "Kowalski Jan", and "Nowak" matches "Nowak-Kowalski". Ala's label
// is its title because that title comes before the author.
TEST(Search, AuthorsBeginWithTheText) {
    SearchWorkspace work(magazine());
    EXPECT_EQ(search_labels("Kow", AUTHORS), Labels{"kow.pml"}) << "the title comes after the author";
    EXPECT_EQ(search_labels("kowalski", AUTHORS), Labels{"kow.pml"});
    EXPECT_EQ(search_labels("Nowak", AUTHORS), Labels{"Ala"});
    EXPECT_EQ(search_labels("ma", AUTHORS), Labels{}) << "the text is not searched";
    // Both boxes: words and authors.
    EXPECT_EQ(search_labels("Nowak", {1, 1, 0}), Labels{"Ala"});
    // With both boxes, the body word "psa" matches too; the title Kowal stands after the author
    // and before the word.
    EXPECT_EQ(search_labels("psa", {1, 1, 0}), Labels{"Kowal"});
}

TEST(Search, ResultsRememberTheFileToOpen) {
    SearchWorkspace work(magazine());
    SearchOptions options = WORDS_ANYWHERE;
    SearchResults results;
    // The returned count is 4: ala.pml (inside "kota"), late.pml, twice.pml once despite three
    // hits, and UPPER.PML. files keeps the entry name exactly as stored.
    ASSERT_EQ(search_run("kot", &options, &results), 4);
    EXPECT_STREQ(results.files[0], "ala.pml");
    EXPECT_STREQ(results.labels[0], "Ala");
    EXPECT_STREQ(results.files[3], "UPPER.PML");
}

// In q.pml, """Cytat""" loses one pair and becomes ""Cytat"". That still begins with a quote, so
// its first and last characters go too, leaving "Cytat" with its quotes. In e.pml, """ becomes "
// and then the empty string.
TEST(Search, DocumentLevelMatchingAndQuotedTitles) {
    // The parser takes one pair of quotes off; a value that still begins with one loses
    // that character and its last one once more.
    SearchWorkspace work({{"q.pml", "<TITLE NAME=\"\"\"Cytat\"\"\"> slowo"}, {"e.pml", "<TITLE NAME=\"\"\"> slowo"}});
    struct Case {
        const char* file;
        const char* label;
    } cases[] = {{"q.pml", "\"Cytat\""}, {"e.pml", ""}};
    for (const Case& c : cases) {
        Document* doc = doc_create(c.file);
        ASSERT_EQ(doc_parse(doc), 1);
        const char* label = nullptr;
        SearchOptions options = WORDS_ANYWHERE;
        EXPECT_EQ(search_document(doc, "slowo", &options, &label), 1);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label, c.label) << c.file;
        // An empty needle matches nothing, even in a document the previous call matched.
        EXPECT_EQ(search_document(doc, "", &options, &label), 0);
        doc_free(doc);
    }
}

// There are 300 matching files, but the count stops at SEARCH_RESULT_MAX. The 200-character titles
// are cut to SEARCH_LABEL_SIZE - 1 characters plus the terminator.
TEST(Search, TablesHoldTwoHundredFiftySixResultsAndCutLongLabels) {
    ArchiveFiles files;
    for (int i = 0; i < 300; i++) files.push_back({"a" + std::to_string(i) + ".pml", "<TITLE NAME=" + std::string(200, 'x') + ">kot"});
    SearchWorkspace work(files);
    SearchOptions options = WORDS_ANYWHERE;
    // static keeps the large result tables out of the test's stack frame, as search_labels does.
    static SearchResults results;
    EXPECT_EQ(search_run("kot", &options, &results), SEARCH_RESULT_MAX);
    EXPECT_EQ(std::strlen(results.labels[255]), (size_t)SEARCH_LABEL_SIZE - 1);
    std::string long_text(1000, 'k');
    EXPECT_EQ(search_run(long_text.c_str(), &options, &results), 0);
    char line[SEARCH_LINE_SIZE];
    search_not_found_line("xyz", line, sizeof line);
    EXPECT_STREQ(line, "'xyz' not found :(");
    search_not_found_line(long_text.c_str(), line, sizeof line);
    // The not-found line quotes at most SEARCH_TEXT_MAX characters of the text, so its length is
    // that limit plus the fixed frame.
    EXPECT_EQ(std::strlen(line), (size_t)SEARCH_TEXT_MAX + std::strlen("'' not found :("));
}

// Authors only (1,0) forces btc to 2. Words only (0,1) turns 2 into 0 and keeps 0 or 1. Both
// boxes, or neither, leave btc alone.
TEST(SearchOptionsRule, WholeWordsFollowsTheKindOfSearch) {
    struct Case {
        SearchOptions before, after;
    } cases[] = {
        {{1, 0, 0}, {1, 0, 2}}, {{1, 0, 1}, {1, 0, 2}}, {{1, 0, 2}, {1, 0, 2}},
        {{0, 1, 2}, {0, 1, 0}}, {{0, 1, 1}, {0, 1, 1}}, {{0, 1, 0}, {0, 1, 0}},
        {{1, 1, 2}, {1, 1, 2}}, {{0, 0, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SearchOptions options = c.before;
        search_options_settle(&options);
        EXPECT_EQ(options.btc, c.after.btc) << c.before.bta << c.before.btb << c.before.btc;
    }
}

// On first run, load overwrites the 7s with 1, 0, 2, which equals AUTHORS. Save writes quoted
// "name"="value" lines into the file that QUORLE_REGISTRY, set by SearchWorkspace, names. The
// second load reads them back.
TEST(SearchOptionsRegistry, FirstRunValuesReadAndSaved) {
    SearchWorkspace work(ArchiveFiles{{"index.pml", "x"}});
    ASSERT_EQ(settings_first_run(), 1);
    SearchOptions options = {7, 7, 7};
    search_options_load(&options);
    EXPECT_EQ(options.bta, 1);
    EXPECT_EQ(options.btb, 0);
    EXPECT_EQ(options.btc, 2);
    options = {0, 1, 1};
    search_options_save(&options);
    std::string file = read_file(work.registry);
    for (const char* line : {"\"bta\"=\"0\"", "\"btb\"=\"1\"", "\"btc\"=\"1\""})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    SearchOptions again{};
    search_options_load(&again);
    EXPECT_EQ(again.btc, 1);
}

}  // namespace
