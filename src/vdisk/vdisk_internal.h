// The open archive's record, shared by the archive and the stream calls.
#pragma once
#include <cstdint>
#include <cstdio>

#include "vdisk/vdisk.h"

struct VDiskEntry {
    char name[VDISK_NAME_SIZE];
    uint32_t size;
    uint32_t offset;    // from the start of the data area
    uint32_t absolute;  // from the start of the file
};

enum { VDISK_FOLDER_SIZE = 4096 };

// One per process: filled by vdisk_open, emptied by vdisk_close. A folder opened as
// the magazine has no stream: its entries are read from `folder` when opened.
struct VDisk {
    FILE* stream;
    unsigned char header[VDISK_HEADER_SIZE];
    uint32_t count;
    uint32_t file_size;
    int is_folder;
    char folder[VDISK_FOLDER_SIZE];  // the folder's absolute path
    VDiskEntry entries[VDISK_MAX_ENTRIES];
};

extern VDisk g_vdisk;

// The folder side of vdisk_open: lists the folder into g_vdisk. 1, or 0 with the
// reason in check.
int vdisk_open_folder(const char* path, VDiskCheck* check);
// An entry of the open folder, read whole into memory as an archive entry is; an
// article in UTF-8 is converted to code page 1250 unless `as_written`.
VFile* vdisk_folder_open_entry(int index, int as_written);
