// The hash index from keys to records (linear probing, grown by doubling, places
// freed by moving later records back), the hashes of texts, and the count of
// records compared by lookups.
#include "markup/name_index.h"

#include <cstddef>
#include <cstdint>

#include "base/memory.h"

uint64_t g_key_comparisons = 0;

// Spreads every bit of x over all the others, so that the low bits that pick a
// place depend on the whole key.
static uint64_t scramble(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

uint64_t name_hash(const char* text) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) hash = (hash ^ *c) * 0x100000001B3ull;
    return scramble(hash);
}

uint64_t name_hash_mix(uint64_t hash, uint64_t value) { return scramble(hash ^ (value * 0x9E3779B97F4A7C15ull)); }

static uint32_t home(const NameIndex* index, uint64_t hash) { return (uint32_t)hash & (index->capacity - 1); }
static uint32_t after(const NameIndex* index, uint32_t place) { return (place + 1) & (index->capacity - 1); }

void* name_index_find(const NameIndex* index, uint64_t hash, NameMatch match, const void* key) {
    if (!index->capacity) return nullptr;
    for (uint32_t i = home(index, hash); index->slots[i].item; i = after(index, i)) {
        g_key_comparisons++;
        if (index->slots[i].hash == hash && match(index->slots[i].item, key)) return index->slots[i].item;
    }
    return nullptr;
}

// The place of `item` filed under `hash`, or -1.
static long place_of(const NameIndex* index, uint64_t hash, const void* item) {
    if (!index->capacity) return -1;
    for (uint32_t i = home(index, hash); index->slots[i].item; i = after(index, i)) {
        if (index->slots[i].item == item) return i;
    }
    return -1;
}

static void put(NameIndex* index, uint64_t hash, void* item) {
    uint32_t i = home(index, hash);
    while (index->slots[i].item) i = after(index, i);
    index->slots[i] = {hash, item};
    index->count++;
}

// Room for one more record with the table at most half full. 1, or 0 with the
// index unchanged.
static int make_room(NameIndex* index) {
    if ((uint64_t)(index->count + 1) * 2 <= index->capacity) return 1;
    uint64_t capacity = index->capacity ? (uint64_t)index->capacity * 2 : 16;
    if (capacity > (1u << 31) || capacity > SIZE_MAX / sizeof(NameSlot)) return 0;
    auto* slots = static_cast<NameSlot*>(mem_alloc(capacity * sizeof(NameSlot)));
    if (!slots) return 0;
    NameIndex grown = {slots, (uint32_t)capacity, 0};
    for (uint32_t i = 0; i < index->capacity; i++) {
        if (index->slots[i].item) put(&grown, index->slots[i].hash, index->slots[i].item);
    }
    mem_free(index->slots);
    *index = grown;
    return 1;
}

int name_index_add(NameIndex* index, uint64_t hash, void* item) {
    if (!item || !make_room(index)) return 0;
    put(index, hash, item);
    return 1;
}

int name_index_replace(NameIndex* index, uint64_t hash, const void* old, void* item) {
    long place = place_of(index, hash, old);
    if (place < 0 || !item) return 0;
    index->slots[place].item = item;
    return 1;
}

// 1 when `home_place` lies cyclically after `gap` and up to `place`: a record there
// may not move back into the gap.
static int stays(uint32_t gap, uint32_t place, uint32_t home_place) {
    if (gap <= place) return home_place > gap && home_place <= place;
    return home_place > gap || home_place <= place;
}

int name_index_remove(NameIndex* index, uint64_t hash, const void* item) {
    long found = place_of(index, hash, item);
    if (found < 0) return 0;
    uint32_t gap = (uint32_t)found;
    index->slots[gap] = {0, nullptr};
    index->count--;
    // Later records of the same run move back, so that no lookup stops at the gap.
    for (uint32_t i = after(index, gap); index->slots[i].item; i = after(index, i)) {
        if (stays(gap, i, home(index, index->slots[i].hash))) continue;
        index->slots[gap] = index->slots[i];
        index->slots[i] = {0, nullptr};
        gap = i;
    }
    return 1;
}

void name_index_free(NameIndex* index) {
    mem_free(index->slots);
    *index = NameIndex{};
}
