// The archive itself: checking it at open, holding its directory and its stream.
#include <cstdlib>
#include <cstring>

#include "vdisk/vdisk.h"
#include "vdisk/vdisk_internal.h"

VDisk g_vdisk;

static uint32_t read_u32(const unsigned char* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

const char* vdisk_status_text(VDiskStatus status) {
    switch (status) {
        case VDISK_OK: return "ok";
        case VDISK_MISSING: return "missing or unreadable";
        case VDISK_SHORT_HEADER: return "short header";
        case VDISK_BAD_MAGIC: return "bad magic";
        case VDISK_TOO_MANY_ENTRIES: return "entry count too large";
        case VDISK_SHORT_DIRECTORY: return "short directory";
        case VDISK_SHORT_FILE: return "no room for the CRC trailer";
        case VDISK_BAD_CRC: return "CRC mismatch";
    }
    return "unknown";
}

static int refuse(VDiskCheck* check, VDiskStatus status, FILE* file) {
    if (file) std::fclose(file);
    check->status = status;
    return 0;
}

// Reads the header and the directory into g_vdisk.
static int read_directory(FILE* file, VDiskCheck* check) {
    if (std::fread(g_vdisk.header, 1, VDISK_HEADER_SIZE, file) != VDISK_HEADER_SIZE)
        return refuse(check, VDISK_SHORT_HEADER, file);
    // Compared as a NUL-terminated string: the byte after the ten characters must be 0.
    if (std::memcmp(g_vdisk.header, VDISK_MAGIC, sizeof VDISK_MAGIC) != 0)
        return refuse(check, VDISK_BAD_MAGIC, file);
    uint32_t count = read_u32(g_vdisk.header + 20);
    check->entry_count = count;
    if (count > VDISK_MAX_ENTRIES) return refuse(check, VDISK_TOO_MANY_ENTRIES, file);

    static unsigned char raw[VDISK_MAX_ENTRIES * VDISK_ENTRY_SIZE];
    size_t want = (size_t)count * VDISK_ENTRY_SIZE;
    if (std::fread(raw, 1, want, file) != want) return refuse(check, VDISK_SHORT_DIRECTORY, file);

    uint32_t data_start = VDISK_HEADER_SIZE + VDISK_ENTRY_SIZE * count;
    for (uint32_t i = 0; i < count; i++) {
        VDiskEntry* entry = &g_vdisk.entries[i];
        const unsigned char* p = raw + (size_t)i * VDISK_ENTRY_SIZE;
        std::memcpy(entry->name, p, VDISK_NAME_SIZE);
        entry->name[VDISK_NAME_SIZE - 1] = 0;
        entry->size = read_u32(p + 256);
        entry->offset = read_u32(p + 260);
        entry->absolute = entry->offset + data_start;
    }
    g_vdisk.count = count;
    return 1;
}

// Runs the CRC over every byte before the trailer, in 32768-byte blocks.
static int check_trailer(const char* path, FILE* file, VDiskCheck* check, FILE** kept) {
    if (std::fseek(file, 0, SEEK_END) != 0) return refuse(check, VDISK_MISSING, file);
    long size = std::ftell(file);
    if (size < VDISK_HEADER_SIZE + 4) return refuse(check, VDISK_SHORT_FILE, file);
    unsigned char trailer[4];
    if (std::fseek(file, size - 4, SEEK_SET) != 0 || std::fread(trailer, 1, 4, file) != 4)
        return refuse(check, VDISK_SHORT_FILE, file);
    std::fclose(file);
    check->stored_crc = read_u32(trailer);

    FILE* stream = std::fopen(path, "rb");
    if (!stream) return refuse(check, VDISK_MISSING, nullptr);
    static unsigned char block[32768];
    uint32_t crc = 0xFFFFFFFFu;
    long left = size - 4;
    while (left > 0) {
        size_t want = left < (long)sizeof block ? (size_t)left : sizeof block;
        size_t got = std::fread(block, 1, want, stream);
        if (got == 0) break;
        crc = vdisk_crc_update(crc, block, got);
        left -= (long)got;
    }
    check->computed_crc = crc;
    if (left != 0 || crc != check->stored_crc) return refuse(check, VDISK_BAD_CRC, stream);
    g_vdisk.file_size = (uint32_t)size;
    *kept = stream;
    return 1;
}

int vdisk_open(const char* path, VDiskCheck* check) {
    VDiskCheck local{};
    if (!check) check = &local;
    *check = VDiskCheck{};
    vdisk_close();

    FILE* file = std::fopen(path, "rb");
    if (!file) return refuse(check, VDISK_MISSING, nullptr);
    if (!read_directory(file, check)) {
        g_vdisk.count = 0;
        return 0;
    }
    FILE* stream = nullptr;
    if (!check_trailer(path, file, check, &stream)) {
        g_vdisk.count = 0;
        return 0;
    }
    g_vdisk.stream = stream;
    check->status = VDISK_OK;
    return 1;
}

int vdisk_close() {
    if (g_vdisk.stream) std::fclose(g_vdisk.stream);
    g_vdisk.stream = nullptr;
    g_vdisk.count = 0;
    return 1;
}

int vdisk_entry_count() { return g_vdisk.stream ? (int)g_vdisk.count : 0; }

static const VDiskEntry* entry_at(int index) {
    if (index < 0 || index >= vdisk_entry_count()) return nullptr;
    return &g_vdisk.entries[index];
}

const char* vdisk_entry_name(int index) {
    const VDiskEntry* entry = entry_at(index);
    return entry ? entry->name : "";
}

uint32_t vdisk_entry_size(int index) {
    const VDiskEntry* entry = entry_at(index);
    return entry ? entry->size : 0;
}

uint32_t vdisk_entry_offset(int index) {
    const VDiskEntry* entry = entry_at(index);
    return entry ? entry->offset : 0;
}
