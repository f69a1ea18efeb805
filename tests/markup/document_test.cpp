// Documents: creation, the list operations, text searches, loading with its log
// lines, and memory that runs out at every step of a parse.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>

#include "parse_helpers.h"
#include "base/log.h"
#include "base/memory.h"

namespace {

// Following next from first reaches last, and prev mirrors next.
void expect_linked(const Document* doc, size_t count) {
    // With a count of zero, the walk requires first and last to both be null.
    size_t seen = 0;
    const Element* prev = nullptr;
    for (const Element* e = doc->first; e; e = e->next) {
        EXPECT_EQ(e->prev, prev);
        prev = e;
        seen++;
    }
    EXPECT_EQ(doc->last, prev);
    EXPECT_EQ(seen, count);
}

// Uses mem_alloc, so that doc_free can release the text along with the element and the
// outstanding-byte count balances.
char* copy_text(const char* text) {
    auto* block = static_cast<char*>(mem_alloc(std::strlen(text) + 1));
    std::strcpy(block, text);
    return block;
}

TEST(Document, CreateCopiesThePathAndStartsEmpty) {
    char name[] = "index.pml";
    Document* doc = doc_create(name);
    ASSERT_NE(doc, nullptr);
    // Changing the caller's buffer after creation shows that the path was copied rather than kept
    // as a pointer.
    name[0] = 'X';
    EXPECT_STREQ(doc->path, "index.pml");
    EXPECT_EQ(doc->first, nullptr);
    EXPECT_EQ(doc->last, nullptr);
    doc_free(doc);
    // A null path gives no document, and freeing a null document is accepted.
    EXPECT_EQ(doc_create(nullptr), nullptr);
    doc_free(nullptr);
}

TEST(Document, AppendInsertRemoveKeepTheListLinked) {
    Document* doc = doc_create("list");
    Element* a = doc_append_element(doc);
    Element* c = doc_append_element(doc);
    expect_linked(doc, 2);
    // Inserting after a places b between a and c.
    Element* b = doc_insert_element_after(doc, a);
    expect_linked(doc, 3);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->next, c);
    // Inserting after the tail must also move doc->last.
    Element* d = doc_insert_element_after(doc, c);
    expect_linked(doc, 4);
    EXPECT_EQ(doc->last, d);

    doc_remove_element(doc, b);
    expect_linked(doc, 3);
    doc_remove_element(doc, a);
    expect_linked(doc, 2);
    EXPECT_EQ(doc->first, c);
    doc_remove_element(doc, d);
    expect_linked(doc, 1);
    doc_remove_element(doc, c);
    expect_linked(doc, 0);
    EXPECT_EQ(doc->first, nullptr);
    // Removing null changes nothing, and inserting after null returns null, with the list left
    // empty.
    doc_remove_element(doc, nullptr);
    EXPECT_EQ(doc_insert_element_after(doc, nullptr), nullptr);
    doc_free(doc);
}

TEST(Document, FreeReleasesEverything) {
    // The baseline is taken before creation, so the path copy, every element and every text must
    // all be freed.
    int64_t before = mem_outstanding_bytes();
    Document* doc = doc_create("list");
    for (const char* text : {"one", "two"}) doc_append_element(doc)->text = copy_text(text);
    // This third element has no text, which doc_free must handle.
    doc_append_element(doc);
    doc_free(doc);
    EXPECT_EQ(mem_outstanding_bytes(), before);
}

TEST(Document, FindTextMatchesWholeTextsExactly) {
    Document* doc = doc_create("list");
    doc_append_element(doc);  // an element without text is passed over
    doc_append_element(doc)->text = copy_text("index.pml");
    doc_append_element(doc)->text = copy_text("\xB9l");
    // Only a whole, case-sensitive match counts. A prefix such as "index" or the empty string
    // gives 0.
    EXPECT_EQ(doc_find_text(doc, "index.pml"), 1);
    EXPECT_EQ(doc_find_text(doc, "\xB9l"), 1);
    EXPECT_EQ(doc_find_text(doc, "INDEX.pml"), 0);
    EXPECT_EQ(doc_find_text(doc, "index"), 0);
    EXPECT_EQ(doc_find_text(doc, ""), 0);
    doc_free(doc);
}

struct FindCase {
    const char* needle;
    const char* text;
    int exact;
    int nocase;
};

TEST(TextFind, ExactAndFolded) {
    // Each row gives the expected offset for the exact and the case-folding search, or -1 when
    // there is no match. For "aab" in "aaab", the try at 0 fails at the third byte and the match
    // is found at 1. An empty needle matches at offset 0.
    const FindCase cases[] = {
        {"ma", "Ala ma kota", 4, 4},
        {"MA", "Ala ma kota", -1, 4},
        {"aab", "aaab", 1, 1},
        {"abab", "ababab", 0, 0},
        {"kot", "ko", -1, -1},
        {"x", "", -1, -1},
        {"", "abc", 0, 0},
        {"Ala", "ala", -1, 0},
        {"\xA5", "x\xB9", -1, -1},  // the Polish letters are not folded
        {"\xB9", "x\xB9", 1, 1},
        {"[", "{", -1, -1},  // only letters fold, not the bytes 32 apart
        {"z", "Z", -1, 0},
    };
    for (const FindCase& c : cases) {
        EXPECT_EQ(text_find(c.needle, c.text), c.exact) << c.needle << " in " << c.text;
        EXPECT_EQ(text_find_nocase(c.needle, c.text), c.nocase) << c.needle << " in " << c.text;
    }
    EXPECT_EQ(text_find(nullptr, "a"), -1);
    EXPECT_EQ(text_find_nocase("a", nullptr), -1);
}

// Log lines written while the error logging flag is up.
std::string load_with_log(const char* name, Document** doc) {
    TempDir dir;
    dir.cd();
    write_file(dir.file("doc.pml"), "Ala ma kota");
    log_open(dir.file("quorle.log").c_str());
    // The flag is raised only around the load, so loads in other tests write nothing.
    g_error_logging = 1;
    *doc = doc_load(name);
    g_error_logging = 0;
    log_close();
    return read_file(dir.file("quorle.log"));
}

TEST(Document, LoadLogsProgressAndSuccess) {
    Document* doc = nullptr;
    std::string log = load_with_log("doc.pml", &doc);
    ASSERT_NE(doc, nullptr);
    // Each line opens with a bracketed hh:mm:ss time, and "ok" ends the same line as the parse
    // message.
    EXPECT_TRUE(std::regex_match(log, std::regex(R"(\[\d\d:\d\d:\d\d\] pml parse 'doc\.pml'\.\.\. ok\n)"))) << log;
    doc_free(doc);
}

TEST(Document, LoadOfAMissingFileLogsAndReturnsNone) {
    int64_t before = mem_outstanding_bytes();
    // Starts as a non-null dummy value, so the check shows that doc_load wrote nullptr rather than
    // leaving the variable untouched.
    Document* doc = reinterpret_cast<Document*>(1);
    std::string log = load_with_log("missing.pml", &doc);
    EXPECT_EQ(doc, nullptr);
    EXPECT_TRUE(std::regex_match(
        log, std::regex(R"(\[\d\d:\d\d:\d\d\] pml parse 'missing\.pml'\.\.\. \n\[\d\d:\d\d:\d\d\] ERROR: file not found\n)")))
        << log;
    // A failed load must also free the document it created.
    EXPECT_EQ(mem_outstanding_bytes(), before);
}

TEST(Document, NothingIsLoggedWhileLoggingIsOff) {
    TempDir dir;
    dir.cd();
    log_open(dir.file("quorle.log").c_str());
    EXPECT_EQ(doc_load("missing.pml"), nullptr);
    log_close();
    // g_error_logging is 0 here, so even a missing file writes nothing.
    EXPECT_EQ(read_file(dir.file("quorle.log")), "");
}

TEST(Document, ParseOfAMissingFileFailsAndKeepsTheDocument) {
    TempDir dir;
    dir.cd();
    Document* doc = doc_create("missing.pml");
    // A failed parse returns 0 and leaves the document empty but still owned by the caller.
    EXPECT_EQ(doc_parse(doc), 0);
    EXPECT_EQ(doc->first, nullptr);
    doc_free(doc);
    EXPECT_EQ(doc_parse(nullptr), 0);
}

// Every allocation of a parse is made to fail in turn: the parse reports 0, keeps
// what it built, and doc_free gives every byte back.
TEST(Document, RunningOutOfMemoryAtEveryStep) {
    TempDir dir;
    dir.cd();
    // The text mixes a tag with a quoted attribute, entities, a PRE block and a 30000-byte word,
    // so the parse needs many allocations, some of them large.
    std::string text = "Ala <font name=\"a b\" color=x> ma &lt;kota&gt; <PRE>\n x\n</PRE> " + std::string(30000, 'y') + " end";
    write_file(dir.file("doc.pml"), text);
    int64_t before = mem_outstanding_bytes();
    int succeeded = 0;
    // n is the number of allocations allowed before one fails. The loop ends at the first n that
    // lets the parse finish, or after 100 tries.
    for (int n = 0; n < 100 && !succeeded; n++) {
        Document* doc = doc_create("doc.pml");
        if (!doc) continue;
        mem_fail_after(n);
        int ok = doc_parse(doc);
        // Reset before any check, so the test's own allocations succeed.
        mem_fail_after(-1);
        if (ok) {
            succeeded = 1;
            // A finished parse must match an unhindered parse of the same bytes as a loose file.
            EXPECT_EQ(elements_of(doc), parse_bytes(text, Source::loose)) << "after " << n;
        }
        doc_free(doc);
        // Every attempt, failed or not, must return to the baseline once the document is freed.
        EXPECT_EQ(mem_outstanding_bytes(), before) << "after " << n;
    }
    EXPECT_EQ(succeeded, 1);
    Document* doc = doc_load("doc.pml");  // and the allocator works again
    EXPECT_NE(doc, nullptr);
    doc_free(doc);
}

}  // namespace
