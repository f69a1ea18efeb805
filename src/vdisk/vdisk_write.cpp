// The archive writer: header, directory, data and CRC trailer, byte for byte as the
// reader expects them.
#include "vdisk/vdisk_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_write.h"
#include "vdisk/vdisk.h"

// Stores v little-endian, lowest byte first, as every number of the format is stored: 0x12345678
// becomes 78 56 34 12.
static void put_u32(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
    p[2] = (unsigned char)(v >> 16);
    p[3] = (unsigned char)(v >> 24);
}

// Always returns 0, so a caller can write `return fail(...)`; a detail, when given, follows the
// text after ": ", and a null or empty buffer gets nothing.
static int fail(char* error, size_t error_size, const char* text, const char* detail) {
    if (error && error_size) std::snprintf(error, error_size, "%s%s%s", text, detail ? ": " : "", detail ? detail : "");
    return 0;
}

// Writes bytes and folds them into the running CRC.
static int put(FILE* file, const unsigned char* data, size_t size, uint32_t* crc) {
    // An empty entry adds nothing and may have no data pointer, so it is neither folded nor
    // written.
    if (size == 0) return 1;
    *crc = vdisk_crc_update(*crc, data, size);
    return std::fwrite(data, 1, size, file) == size;
}

static int check_sources(const VDiskSource* sources, int count, char* error, size_t error_size) {
    if (count < 0 || count > VDISK_MAX_ENTRIES)
        return fail(error, error_size, "too many files for one archive (at most 512)", nullptr);
    // The total counts the header, one directory record per file and all the data; the 4 trailer
    // bytes are added at the check.
    uint64_t total = VDISK_HEADER_SIZE + (uint64_t)VDISK_ENTRY_SIZE * count;
    for (int i = 0; i < count; i++) {
        if (std::strlen(sources[i].name) > VDISK_NAME_SIZE - 1)
            return fail(error, error_size, "name longer than 255 bytes", sources[i].name);
        total += sources[i].size;
    }
    // Offsets are 32-bit and the reader positions with long: keep the archive below 2 GiB.
    if (total + 4 > 0x7FFFFFFFu) return fail(error, error_size, "archive would exceed 2 GiB", nullptr);
    return 1;
}

static int write_all(FILE* file, const VDiskSource* sources, int count) {
    // The CRC is seeded with all bits set and carried through header, directory and data; the
    // trailer itself is not folded in.
    uint32_t crc = 0xFFFFFFFFu;
    unsigned char header[VDISK_HEADER_SIZE] = {};
    std::memcpy(header, VDISK_MAGIC, sizeof VDISK_MAGIC);
    // The file count sits at byte 20 of the header; every other header byte is the magic or zero.
    put_u32(header + 20, (uint32_t)count);
    if (!put(file, header, sizeof header, &crc)) return 0;

    uint32_t offset = 0;
    for (int i = 0; i < count; i++) {
        unsigned char entry[VDISK_ENTRY_SIZE] = {};
        // The name is copied without its terminator; the rest of the zeroed record pads it.
        std::memcpy(entry, sources[i].name, std::strlen(sources[i].name));
        put_u32(entry + 256, sources[i].size);
        // Offsets run from the data area: sizes 10 and 20 give offsets 0 and 10.
        put_u32(entry + 260, offset);
        offset += sources[i].size;
        if (!put(file, entry, sizeof entry, &crc)) return 0;
    }
    for (int i = 0; i < count; i++) {
        if (!put(file, sources[i].data, sources[i].size, &crc)) return 0;
    }
    unsigned char trailer[4];
    put_u32(trailer, crc);
    return std::fwrite(trailer, 1, 4, file) == 4;
}

// "cannot create 'path': reason" and the like, for a failed step of the write.
static int fail_on_file(char* error, size_t error_size, const FileReplace& out, const char* path) {
    std::string text = std::string("cannot ") + file_write_step_verb(out.failed) + " '" + path + "': " +
                       file_write_reason(out.error);
    return fail(error, error_size, text.c_str(), nullptr);
}

int vdisk_write(const char* path, const VDiskSource* sources, int count, char* error, size_t error_size) {
    if (!check_sources(sources, count, error, error_size)) return 0;
    FileReplace out;
    if (!file_replace_begin(&out, path, 0666)) return fail_on_file(error, error_size, out, path);
    errno = 0;
    if (!write_all(out.stream, sources, count)) {
        // A failed write that set no errno is still reported as an I/O error rather than with no
        // reason.
        out.error = errno ? errno : EIO;
        out.failed = FILE_STEP_WRITE;
        file_replace_abort(&out);
        return fail_on_file(error, error_size, out, path);
    }
    if (!file_replace_commit(&out)) return fail_on_file(error, error_size, out, path);
    return 1;
}
