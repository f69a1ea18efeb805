// Looking records up by name without walking a list: a hash index from keys to the
// records that hold them, and the count of records a lookup compares with its key,
// which tests read to see that lookups do not walk growing lists.
#pragma once
#include <cstdint>
#include <cstring>

// Records compared with a key by the lookups of names (sections, history, sprites,
// owned sprites) since the process started, hashed or walked.
extern uint64_t g_key_comparisons;

// 1 when the two texts are equal byte for byte; one comparison counted.
inline int name_equal(const char* a, const char* b) {
    g_key_comparisons++;
    return std::strcmp(a, b) == 0;
}
// 1 when the two records are the same one; one comparison counted.
inline int record_equal(const void* a, const void* b) {
    g_key_comparisons++;
    return a == b;
}

// One place of an index: a record (none: the place is free) and its key's hash.
struct NameSlot {
    uint64_t hash;
    void* item;
};

// A hash index from keys to records, open addressing with linear probing, at most
// half full. It refers to records and owns none; a key is held by one record at
// most, and the caller's match function says which record holds the key asked for.
// A zero-filled index is empty. Its table comes from mem_alloc.
struct NameIndex {
    NameSlot* slots;
    uint32_t capacity;  // a power of two, or 0 before the first record
    uint32_t count;
};

// 1 when `item` holds the key `key` points to.
typedef int (*NameMatch)(const void* item, const void* key);

// The hash of a text (its bytes up to the NUL).
uint64_t name_hash(const char* text);
// A hash with a number (a colour, an address) mixed in.
uint64_t name_hash_mix(uint64_t hash, uint64_t value);

// The record filed under `hash` that matches `key`, or none. Each record looked at
// counts one comparison.
void* name_index_find(const NameIndex* index, uint64_t hash, NameMatch match, const void* key);
// Files `item` (not none) under `hash`; its key must not be filed yet. 1; 0 when the
// table cannot grow (the index is unchanged).
int name_index_add(NameIndex* index, uint64_t hash, void* item);
// Puts `item` in the place of `old`, filed under `hash` (the two hold the same key).
// 1; 0 when `old` is not filed there.
int name_index_replace(NameIndex* index, uint64_t hash, const void* old, void* item);
// Takes `item`, filed under `hash`, out. 1; 0 when it is not filed there.
int name_index_remove(NameIndex* index, uint64_t hash, const void* item);
// Frees the table; the index is empty again.
void name_index_free(NameIndex* index);
