// VFile: archive entries read whole into memory at open, loose files read through stdio.
#include <cstdlib>
#include <cstring>

#include "platform/regular_file.h"
#include "vdisk/page_block.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_internal.h"

static unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// The requested name is a prefix of the entry's name, a-z folded to A-Z.
static int name_is_prefix(const char* name, const char* entry) {
    for (; *name; name++, entry++) {
        if (!*entry || fold((unsigned char)*name) != fold((unsigned char)*entry)) return 0;
    }
    return 1;
}

int vfile_loose_name_allowed(const char* name) {
    if (!name || !name[0] || name[0] == '/') return 0;
    const char* part = name;
    while (*part) {
        const char* end = std::strchr(part, '/');
        size_t length = end ? (size_t)(end - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.') return 0;
        if (!end) break;
        part = end + 1;
    }
    return 1;
}

VFile* vfile_open_entry(int index) {
    if (index < 0 || index >= vdisk_entry_count()) return nullptr;
    if (g_vdisk.is_folder) return vdisk_folder_open_entry(index, 0);
    const VDiskEntry* entry = &g_vdisk.entries[index];
    // An entry larger than the whole archive cannot be real; refuse it instead of
    // allocating whatever a damaged directory claims.
    if (entry->size > g_vdisk.file_size) return nullptr;
    auto* file = static_cast<VFile*>(std::calloc(1, sizeof(VFile)));
    if (!file) return nullptr;
    file->entry_index = index;
    file->size = entry->size;
    file->archive_offset = entry->absolute;
    file->data = static_cast<unsigned char*>(page_block_alloc(entry->size));
    if (!file->data) {
        std::free(file);
        return nullptr;
    }
    // Data past the end of the archive stays zero.
    size_t got = 0;
    if (std::fseek(g_vdisk.stream, (long)entry->absolute, SEEK_SET) == 0)
        got = std::fread(file->data, 1, entry->size, g_vdisk.stream);
    std::memset(file->data + got, 0, entry->size - got);
    return file;
}

VFile* vfile_open_loose(const char* name) {
    if (!vfile_loose_name_allowed(name)) return nullptr;
    auto* file = static_cast<VFile*>(std::calloc(1, sizeof(VFile)));
    if (!file) return nullptr;
    file->loose = 1;
    // Only a regular file is a loose file: anything else fails as a missing one.
    file->stream = regular_file_open(name);
    if (!file->stream) {
        std::free(file);
        return nullptr;
    }
    return file;
}

int vdisk_lookup(const char* name) {
    if (!name) return -1;
    int count = vdisk_entry_count();
    for (int i = 0; i < count; i++) {
        if (name_is_prefix(name, g_vdisk.entries[i].name)) return i;
    }
    return -1;
}

VFile* vfile_open(const char* name) {
    if (!name) return nullptr;
    int index = vdisk_lookup(name);
    return index >= 0 ? vfile_open_entry(index) : vfile_open_loose(name);
}

VFile* vfile_open_as_written(const char* name) {
    if (!name) return nullptr;
    int index = vdisk_lookup(name);
    if (index >= 0 && g_vdisk.is_folder) return vdisk_folder_open_entry(index, 1);
    return vfile_open(name);
}

long vfile_read(void* buffer, size_t size, size_t count, VFile* file) {
    if (!file || !buffer) return -1;
    if (file->loose) return (long)std::fread(buffer, size, count, file->stream);
    if (file->position >= file->size) return 0;
    size_t left = file->size - file->position;
    size_t want = size * count;
    if (size != 0 && want / size != count) want = left;  // overflow: as much as there is
    if (want > left) want = left;
    std::memcpy(buffer, file->data + file->position, want);
    file->position += (uint32_t)want;
    return (long)want;
}

int vfile_seek(VFile* file, long offset, int origin) {
    if (!file) return -1;
    if (file->loose) return std::fseek(file->stream, offset, origin);
    if (origin == SEEK_SET) file->position = (uint32_t)offset;
    else if (origin == SEEK_END) file->position = file->size - (uint32_t)offset;
    else if (origin == SEEK_CUR) file->position += (uint32_t)offset;
    else return -1;
    return 0;
}

long vfile_tell(VFile* file) {
    if (!file) return -1;
    if (file->loose) return std::ftell(file->stream);
    return (long)file->position;
}

int vfile_getc(VFile* file) {
    if (!file) return 0;
    if (file->loose) return (int)(signed char)std::fgetc(file->stream);
    if (file->position >= file->size) return -1;
    return (int)(signed char)file->data[file->position++];
}

int vfile_eof(VFile* file) {
    if (!file) return 0;
    // A read error ends a loose file as its end does, so no read loop waits forever.
    if (file->loose) return std::feof(file->stream) || std::ferror(file->stream) ? 1 : 0;
    return file->position >= file->size ? 1 : 0;
}

int vfile_close(VFile* file) {
    if (!file) return 1;
    if (file->stream) std::fclose(file->stream);
    std::free(file->data);
    std::free(file);
    return 1;
}
