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

// One per process: filled by vdisk_open, emptied by vdisk_close.
struct VDisk {
    FILE* stream;
    unsigned char header[VDISK_HEADER_SIZE];
    uint32_t count;
    uint32_t file_size;
    VDiskEntry entries[VDISK_MAX_ENTRIES];
};

extern VDisk g_vdisk;
