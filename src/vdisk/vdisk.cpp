// The archive itself: checking it at open, holding its directory and its stream.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/regular_file.h"
#include "vdisk/page_block.h"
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
        case VDISK_LONG_NAME: return "a file name longer than 255 bytes";
        case VDISK_NOT_REGULAR: return "not a regular file";
        case VDISK_FOLDER_UNREADABLE: return "the folder cannot be read whole";
    }
    return "unknown";
}

int vdisk_status_unreadable(VDiskStatus status) {
    return status == VDISK_MISSING || status == VDISK_NOT_REGULAR || status == VDISK_FOLDER_UNREADABLE;
}

void vdisk_check_text(const VDiskCheck* check, char* out, size_t capacity) {
    if (!out || capacity == 0) return;
    if (check->status == VDISK_BAD_CRC)
        std::snprintf(out, capacity, "CRC mismatch: trailer 0x%08X, computed 0x%08X", check->stored_crc,
                      check->computed_crc);
    else if (check->status == VDISK_TOO_MANY_ENTRIES)
        std::snprintf(out, capacity, "entry count too large: %u (at most %d)", check->entry_count, VDISK_MAX_ENTRIES);
    else if (check->status == VDISK_FOLDER_UNREADABLE && check->detail[0])
        std::snprintf(out, capacity, "%s", check->detail);  // says which file and why on its own
    else if (check->detail[0])
        std::snprintf(out, capacity, "%s: %s", vdisk_status_text(check->status), check->detail);
    else
        std::snprintf(out, capacity, "%s", vdisk_status_text(check->status));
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

enum { CRC_BLOCK = 1 << 17 };

// The CRC of the first `length` bytes of the file, read straight into one page-aligned
// block of 128 KiB (no stdio buffer between) at a time: the block stays in the cache
// between the copy and the CRC, and the CRC keeps up with the reads, so one thread
// checks about as fast as the file can be read. 128 KiB is what `cat` reads at a time;
// 64 KiB blocks cost about 0.5 ms more on 64 MiB in calls. (Mapping the file instead
// costs several times more here, in page tables.) A smaller file gets a block of its
// own size. 1 when all could be read.
static int crc_of_file(int fd, long length, uint32_t* crc) {
    *crc = 0xFFFFFFFFu;
    size_t block_size = length < (long)CRC_BLOCK ? (size_t)length + 1 : (size_t)CRC_BLOCK;
    auto* block = static_cast<unsigned char*>(page_block_alloc(block_size));
    if (!block) return 0;
    long done = 0;
    while (done < length) {
        size_t want = length - done < (long)block_size ? (size_t)(length - done) : block_size;
        ssize_t got = pread(fd, block, want, (off_t)done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        *crc = vdisk_crc_update(*crc, block, (size_t)got);
        done += (long)got;
    }
    std::free(block);
    return done == length;
}

// Checks the CRC trailer against every byte before it. The stream stays open as the
// archive's on success.
static int check_trailer(FILE* file, VDiskCheck* check) {
    if (std::fseek(file, 0, SEEK_END) != 0) return refuse(check, VDISK_MISSING, file);
    long size = std::ftell(file);
    if (size < VDISK_HEADER_SIZE + 4) return refuse(check, VDISK_SHORT_FILE, file);
    unsigned char trailer[4];
    if (std::fseek(file, size - 4, SEEK_SET) != 0 || std::fread(trailer, 1, 4, file) != 4)
        return refuse(check, VDISK_SHORT_FILE, file);
    check->stored_crc = read_u32(trailer);
    uint32_t crc = 0;
    int whole = crc_of_file(fileno(file), size - 4, &crc);
    check->computed_crc = crc;
    if (!whole || crc != check->stored_crc) return refuse(check, VDISK_BAD_CRC, file);
    g_vdisk.file_size = (uint32_t)size;
    return 1;
}

int vdisk_open(const char* path, VDiskCheck* check) {
    VDiskCheck local{};
    if (!check) check = &local;
    *check = VDiskCheck{};
    vdisk_close();

    std::error_code ec;
    if (!path) return refuse(check, VDISK_MISSING, nullptr);
    if (std::filesystem::is_directory(path, ec)) {
        if (vdisk_open_folder(path, check)) return 1;
        vdisk_close();
        return 0;
    }
    // Opened without blocking: a named pipe in its place is refused at once.
    FILE* file = regular_file_open(path);
    if (!file) return refuse(check, errno == 0 ? VDISK_NOT_REGULAR : VDISK_MISSING, nullptr);
    if (!read_directory(file, check)) {
        g_vdisk.count = 0;
        return 0;
    }
    if (!check_trailer(file, check)) {
        g_vdisk.count = 0;
        return 0;
    }
    g_vdisk.stream = file;
    check->status = VDISK_OK;
    return 1;
}

int vdisk_close() {
    if (g_vdisk.stream) std::fclose(g_vdisk.stream);
    g_vdisk.stream = nullptr;
    g_vdisk.is_folder = 0;
    g_vdisk.folder[0] = 0;
    g_vdisk.count = 0;
    return 1;
}

int vdisk_reopen(const char* path, VDiskCheck* check) {
    static VDisk kept;
    kept = g_vdisk;
    g_vdisk.stream = nullptr;  // not closed: it stays the archive if the new one fails
    if (vdisk_open(path, check)) {
        if (kept.stream) std::fclose(kept.stream);
        return 1;
    }
    g_vdisk = kept;
    return 0;
}

int vdisk_is_folder() { return g_vdisk.is_folder; }

int vdisk_entry_count() { return g_vdisk.stream || g_vdisk.is_folder ? (int)g_vdisk.count : 0; }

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

uint32_t vdisk_file_size() { return g_vdisk.stream ? g_vdisk.file_size : 0; }

int vdisk_entry_intact(int index) {
    const VDiskEntry* entry = entry_at(index);
    if (!entry) return 0;
    if (g_vdisk.is_folder) return 1;
    uint64_t data_start = VDISK_HEADER_SIZE + (uint64_t)VDISK_ENTRY_SIZE * g_vdisk.count;
    uint64_t start = data_start + entry->offset;
    return start + entry->size <= (uint64_t)g_vdisk.file_size - 4;
}
