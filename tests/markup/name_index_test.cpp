// The hash index from keys to records, checked against a plain map through long runs
// of additions, replacements and removals (with keys forced to share places, so that
// records move back over freed places), and documents whose element texts are indexed:
// the first element of a text is found, and every change the index does not follow
// leaves lookups right.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/memory.h"
#include "markup/document.h"
#include "markup/name_index.h"

namespace {

// The index stores pointers to these records, and the key is what a lookup compares.
struct Record {
    int key;
};

// Lookup callback: returns nonzero when the record's key equals the int that key points to.
int same_key(const void* item, const void* key) {
    return static_cast<const Record*>(item)->key == *static_cast<const int*>(key);
}

TEST(NameIndex, AgreesWithAMapThroughAddsReplacesAndRemoves) {
    // hash_bits 3 puts every key into one of 8 hashes: long runs of shared places.
    for (int hash_bits : {3, 64}) {
        SCOPED_TRACE(hash_bits);
        // With 3 bits, the 300 keys share only 8 hash values, so records pile up in shared places
        // and removals leave gaps that others must move back over.
        auto hash = [hash_bits](int key) {
            uint64_t h = name_hash_mix(0, (uint64_t)key);
            return hash_bits == 64 ? h : h & 7;
        };
        std::vector<Record> records(600);
        // Records i and i+300 hold the same key, so a replacement can swap a record for its twin.
        for (int i = 0; i < 600; i++) records[i].key = i % 300;  // two records per key
        NameIndex index = {};
        std::map<int, Record*> expected;
        unsigned seed = 7;
        for (int step = 0; step < 20000; step++) {
            // A linear congruential step. Different bit ranges of the seed choose the record and
            // the action.
            seed = seed * 1103515245u + 12345u;
            Record* r = &records[(seed >> 8) % 600];
            // The twin is the other record with the same key: 10 pairs with 310, and 310 pairs
            // with (310+300)%600 = 10.
            Record* twin = &records[(r - records.data() + 300) % 600];
            auto found = expected.find(r->key);
            // A key that is absent is added. A key that is present is replaced in about a third of
            // cases and removed otherwise.
            if (found == expected.end()) {
                ASSERT_EQ(name_index_add(&index, hash(r->key), r), 1);
                expected[r->key] = r;
            } else if ((seed >> 4) % 3 == 0) {
                // The replacement is whichever of the pair is not stored now.
                Record* other = found->second == r ? twin : r;
                ASSERT_EQ(name_index_replace(&index, hash(r->key), found->second, other), 1);
                found->second = other;
            } else {
                ASSERT_EQ(name_index_remove(&index, hash(r->key), found->second), 1);
                // A second removal of the same record must report 0.
                EXPECT_EQ(name_index_remove(&index, hash(r->key), found->second), 0) << "removed once";
                expected.erase(found);
            }
            // Every 97 steps, starting at step 0, the count and all 300 keys are checked against
            // the map.
            if (step % 97 != 0) continue;
            ASSERT_EQ(index.count, expected.size());
            for (int key = 0; key < 300; key++) {
                auto e = expected.find(key);
                EXPECT_EQ(name_index_find(&index, hash(key), same_key, &key), e == expected.end() ? nullptr : e->second)
                    << "key " << key << " at step " << step;
            }
        }
        // After freeing, the capacity is 0, and a lookup in the emptied index finds nothing.
        name_index_free(&index);
        EXPECT_EQ(index.capacity, 0u);
        int key = 1;
        EXPECT_EQ(name_index_find(&index, hash(key), same_key, &key), nullptr);
    }
}

TEST(NameIndex, TextsHashByEveryByte) {
    // Equal texts hash equal. A change of one byte, of case, or of a single high byte, or a
    // one-bit change in a mixed-in value, must change the hash.
    EXPECT_EQ(name_hash("#s1"), name_hash("#s1"));
    EXPECT_NE(name_hash("#s1"), name_hash("#s2"));
    EXPECT_NE(name_hash("a"), name_hash("A"));
    EXPECT_NE(name_hash(""), name_hash("\xB9"));
    EXPECT_NE(name_hash_mix(name_hash("font1.bmp"), 0xFFFFFF), name_hash_mix(name_hash("font1.bmp"), 0xFFFFFE));
}

TEST(NameIndex, AFullHeapLeavesTheIndexAsItWas) {
    NameIndex index = {};
    std::vector<Record> records(40);
    for (int i = 0; i < 8; i++) {
        records[i].key = i;
        ASSERT_EQ(name_index_add(&index, name_hash_mix(0, (uint64_t)i), &records[i]), 1);
    }
    records[8].key = 8;
    mem_fail_after(0);  // the ninth record needs a larger table
    EXPECT_EQ(name_index_add(&index, name_hash_mix(0, 8), &records[8]), 0);
    mem_fail_after(-1);
    // The failed add leaves the count at 8. The earlier eight records are still found and key 8 is
    // not.
    EXPECT_EQ(index.count, 8u);
    for (int key = 0; key < 9; key++)
        EXPECT_EQ(name_index_find(&index, name_hash_mix(0, (uint64_t)key), same_key, &key), key < 8 ? &records[key] : nullptr);
    name_index_free(&index);
}

// The element texts of a list, in order.
std::vector<std::string> texts(const Document* doc) {
    std::vector<std::string> out;
    // Elements without text show as "(none)".
    for (const Element* e = doc->first; e; e = e->next) out.push_back(e->text ? e->text : "(none)");
    return out;
}

TEST(IndexedDocument, FindsTheFirstElementOfEachText) {
    Document* doc = doc_create("list");
    // Indexing is switched on while the list is empty, and the elements appended afterwards are
    // found through it.
    ASSERT_EQ(doc_index_texts(doc), 1);
    Element* a = doc_append_text(doc, "a", 0);
    // The third argument asks for extra room. The first six bytes of b's text must be its two
    // bytes followed by zeros.
    Element* b = doc_append_text(doc, "\xB9l", 3);
    Element* again = doc_append_text(doc, "a", 0);
    Element* empty = doc_append_text(doc, "", 0);
    ASSERT_TRUE(a && b && again && empty);
    EXPECT_EQ(texts(doc), (std::vector<std::string>{"a", "\xB9l", "a", ""}));
    // When two elements hold the same text, the earlier one is returned.
    EXPECT_EQ(doc_find_element(doc, "a"), a) << "the first of two";
    EXPECT_EQ(doc_find_element(doc, "\xB9l"), b);
    EXPECT_EQ(doc_find_element(doc, ""), empty);
    EXPECT_EQ(doc_find_element(doc, "A"), nullptr) << "case counts";
    EXPECT_EQ(doc_find_text(doc, "\xB9l"), 1);
    EXPECT_EQ(doc_find_text(doc, "b"), 0);
    EXPECT_EQ(doc_find_element(doc, nullptr), nullptr);
    EXPECT_EQ(doc_find_element(nullptr, "a"), nullptr);
    // A null text is refused with a null result.
    EXPECT_EQ(doc_append_text(doc, nullptr, 0), nullptr);
    EXPECT_EQ(std::memcmp(b->text, "\xB9l\0\0\0", 6), 0) << "the room asked for, zeroed";
    doc_free(doc);
}

TEST(IndexedDocument, IndexingALongListMakesLookupsConstant) {
    Document* doc = doc_create("list");
    for (int i = 0; i < 3000; i++) doc_append_text(doc, ("n" + std::to_string(i)).c_str(), 0);
    ASSERT_EQ(doc_index_texts(doc), 1);
    // The bound allows an average of three key comparisons for each of the 3000 lookups, far below
    // a walk through the list. Indexing after the list is built covers the elements already there.
    uint64_t before = g_key_comparisons;
    for (int i = 0; i < 3000; i++) ASSERT_EQ(doc_find_text(doc, ("n" + std::to_string(i)).c_str()), 1);
    EXPECT_LE(g_key_comparisons - before, 3u * 3000);
    doc_free(doc);
}

// Each change the index does not follow: afterwards lookups still give the first
// element holding the text.
TEST(IndexedDocument, OtherChangesLeaveLookupsRight) {
    // Each change starts from the list y, x, x. expected is the position, in the list after the
    // change, of the element whose text matches.
    struct Case {
        const char* what;
        void (*change)(Document*, Element* first_x);
        const char* text;
        int expected;  // index into the list of the element found, or -1
    } cases[] = {
        {"an element appended, its text set after",
         [](Document* doc, Element*) {
             Element* e = doc_append_element(doc);
             e->text = static_cast<char*>(mem_alloc(2));
             e->text[0] = 'z';
         },
         "z", 3},
        {"an element inserted before the first x",
         [](Document* doc, Element*) {
             // Inserting after y puts the new x at position 1, ahead of the x that was first and
             // is now at 2.
             Element* e = doc_insert_element_after(doc, doc->first);
             e->text = static_cast<char*>(mem_alloc(2));
             e->text[0] = 'x';
         },
         "x", 1},
        {"the first x removed", [](Document* doc, Element* x) { doc_remove_element(doc, x); }, "x", 1},
        {"the first x renamed", [](Document* doc, Element* x) { doc_set_text(doc, x, "w"); }, "x", 2},
    };
    for (const Case& c : cases) {
        Document* doc = doc_create("list");
        doc_index_texts(doc);
        doc_append_text(doc, "y", 0);
        // The first of the two x elements, passed to each change. After removal the second x sits
        // at 1. After renaming to w, the x at 2 is the first.
        Element* x = doc_append_text(doc, "x", 0);
        doc_append_text(doc, "x", 0);
        c.change(doc, x);
        Element* found = doc_find_element(doc, c.text);
        int at = -1, i = 0;
        for (Element* e = doc->first; e; e = e->next, i++)
            if (e == found) at = i;
        EXPECT_EQ(at, c.expected) << c.what;
        doc_free(doc);
    }
}

// Allows n allocations for n from 0 to 11, so failures land in doc_index_texts itself and in the
// appends after it.
TEST(IndexedDocument, RunningOutOfMemoryLeavesLookupsRight) {
    int64_t before = mem_outstanding_bytes();
    for (int n = 0; n < 12; n++) {
        Document* doc = doc_create("list");
        mem_fail_after(n);
        doc_index_texts(doc);
        std::vector<std::string> added;
        // Twenty appends over fifteen texts give t0 to t4 twice, so duplicates test the
        // first-match rule.
        for (int i = 0; i < 20; i++) {
            std::string text = "t" + std::to_string(i % 15);
            // Only appends that returned an element are expected in the list.
            if (doc_append_text(doc, text.c_str(), 0)) added.push_back(text);
        }
        mem_fail_after(-1);
        EXPECT_EQ(texts(doc), added) << "after " << n;
        // t15 is never appended, so its lookup must be null. For the other texts the expected
        // element comes from a plain walk of the list.
        for (int i = 0; i < 16; i++) {
            std::string text = "t" + std::to_string(i);
            Element* first = nullptr;
            for (Element* e = doc->first; e && !first; e = e->next)
                if (text == e->text) first = e;
            EXPECT_EQ(doc_find_element(doc, text.c_str()), first) << text << " after " << n;
        }
        doc_free(doc);
        // Every allocation count, including the ones that failed part-way, must give all bytes
        // back.
        EXPECT_EQ(mem_outstanding_bytes(), before) << "after " << n;
    }
}

}  // namespace
