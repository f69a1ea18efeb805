// The resource archive ("virtual disk"): its check at start-up, its directory, and the
// VFile stream calls through which every loader reads archive entries and loose files.
#pragma once
#include <cstdint>
#include <cstdio>

enum {
    VDISK_MAX_ENTRIES = 512,
    VDISK_NAME_SIZE = 256,
    VDISK_HEADER_SIZE = 24,
    VDISK_ENTRY_SIZE = 264,
    VDISK_DETAIL_SIZE = 1024,
};

// The largest data one entry can have: archives stay below 2 GiB (offsets are 32-bit
// and positions are long), and even an archive of one entry has its header, its
// directory entry and the trailer besides. A loose file of a folder read as the
// magazine is held to the same size.
constexpr uint32_t VDISK_MAX_ENTRY_DATA = 0x7FFFFFFFu - VDISK_HEADER_SIZE - VDISK_ENTRY_SIZE - 4;

// The magic at offset 0: ten characters and a NUL byte at offset 10.
#define VDISK_MAGIC "|JEXfs2.0|"

// An open file: an archive entry copied into memory, or a loose file of the working
// directory. Owned by the caller from vfile_open until vfile_close.
struct VFile {
    int32_t entry_index;
    uint32_t position;
    uint32_t size;
    FILE* stream;
    uint32_t archive_offset;
    unsigned char* data;
    int loose;
};

// Why an archive was refused; VDISK_OK when it was accepted.
enum VDiskStatus {
    VDISK_OK = 0,
    VDISK_MISSING,
    VDISK_SHORT_HEADER,
    VDISK_BAD_MAGIC,
    VDISK_TOO_MANY_ENTRIES,
    VDISK_SHORT_DIRECTORY,
    VDISK_SHORT_FILE,
    VDISK_BAD_CRC,
    VDISK_LONG_NAME,  // a folder read as a magazine holds a name over 255 bytes
    VDISK_NOT_REGULAR,  // a named pipe, a device or a socket: never opened for reading
    VDISK_FOLDER_UNREADABLE,  // a folder read as a magazine could not be walked
};

// The outcome of checking an archive file, with both CRC values for a mismatch, and
// for a folder the file at fault and why ("" when there is nothing to add).
struct VDiskCheck {
    VDiskStatus status;
    uint32_t entry_count;
    uint32_t stored_crc;
    uint32_t computed_crc;
    char detail[VDISK_DETAIL_SIZE];
};

// The archive's CRC-32: the reflected 0xEDB88320 CRC with its register started at 0
// instead of 0xFFFFFFFF. `crc` is the value so far (vdisk_crc of nothing to start).
uint32_t vdisk_crc_update(uint32_t crc, const unsigned char* data, size_t size);
uint32_t vdisk_crc(const unsigned char* data, size_t size);
// The CRC of A followed by B, from the CRC of A, the CRC of B and B's length.
uint32_t vdisk_crc_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b);
// Text for a status, for messages: "missing", "short header", ...
const char* vdisk_status_text(VDiskStatus status);
// 1 when the status says the file or folder could not be read at all (missing, not a
// regular file, a folder that cannot be walked), 0 for an archive that was read and
// found damaged, or accepted.
int vdisk_status_unreadable(VDiskStatus status);
// The whole reason for a refused archive, in the words `quorle-tool verify` uses
// ("CRC mismatch: trailer 0x..., computed 0x...", "entry count too large: N (at
// most 512)", "bad magic", "a file name longer than 255 bytes: 'name' (300 bytes)",
// ...), into out (capacity bytes; VDISK_REASON_SIZE holds every reason whole).
enum { VDISK_REASON_SIZE = VDISK_DETAIL_SIZE + 128 };
void vdisk_check_text(const VDiskCheck* check, char* out, size_t capacity);

// Opens and verifies the archive at path: header, magic, count (at most 512),
// directory and CRC trailer. Returns 1 and keeps it open on success, 0 on failure;
// `check` (may be none) receives the reason. Only a regular file is opened (a named
// pipe would block the opener until a writer came): anything else is refused as
// VDISK_NOT_REGULAR. A folder at path is read as if it were packed: its files
// (vdisk_list_folder) are the entries, with the same limits, and each is read from
// the folder when it is opened; an article written in UTF-8 (vdisk_text_entry) is
// then converted to code page 1250.
int vdisk_open(const char* path, VDiskCheck* check = nullptr);
// Opens path again in place of the open archive (to pick up an author's changes):
// when the new one is refused, the old one stays open as it was. Returns 1 or 0.
int vdisk_reopen(const char* path, VDiskCheck* check = nullptr);
// 1 while the open magazine is a folder rather than an archive file.
int vdisk_is_folder();
// Closes the archive stream and forgets the directory. Returns 1.
int vdisk_close();
// The directory of the open archive (0 entries when none is open).
int vdisk_entry_count();
const char* vdisk_entry_name(int index);
uint32_t vdisk_entry_size(int index);
uint32_t vdisk_entry_offset(int index);
// The size in bytes of the open archive file (0 when none is open).
uint32_t vdisk_file_size();
// 1 when entry `index`'s data lies wholly in the data area, before the trailer; 0
// when its offset and size claim bytes the file does not have (a damaged directory
// that the CRC still covers), or for no such entry.
int vdisk_entry_intact(int index);

// Opens an archive entry whose name starts with `name` (a-z folded to A-Z), or else
// a loose file in the working directory. Loose names must be relative, stay inside
// the working directory and name a regular file (a folder or a pipe counts as
// missing). Returns none when neither exists. An entry of a folder magazine larger
// than VDISK_MAX_ENTRY_DATA, or one whose memory cannot be had, is refused: its name,
// size and the reason go to standard error and stay in vfile_failure.
VFile* vfile_open(const char* name);
// vfile_open, except that an article of a folder magazine saved in UTF-8 comes as its
// author wrote it, not converted to code page 1250 (for the authors' checker, which
// converts it itself to place its findings in the author's file).
VFile* vfile_open_as_written(const char* name);
// Why the latest open of an entry of a folder magazine was refused ("'big.pml' is
// 3000000000 bytes, more than an archive entry can hold (2147483355)"), or "".
const char* vfile_failure();
// The directory index of the first entry whose name starts with `name` (a-z
// folded to A-Z), the entry vfile_open reads; -1 when none does.
int vdisk_lookup(const char* name);
// Opens entry `index` of the archive by its place in the directory, whatever
// earlier entries a name lookup would find first. None when there is no such entry
// or its data cannot be held.
VFile* vfile_open_entry(int index);
// Opens `name` as a loose file of the working directory only, never from the
// archive (for the reader's own files such as history.log). Same rules as above.
VFile* vfile_open_loose(const char* name);
// Reads up to size * count bytes; returns bytes (whole elements for loose files),
// or -1 when file or buffer is none.
long vfile_read(void* buffer, size_t size, size_t count, VFile* file);
// Origin 0: from the start; 2: size - offset (archive entries); loose files use fseek.
int vfile_seek(VFile* file, long offset, int origin);
long vfile_tell(VFile* file);
// Next byte as a signed 8-bit value widened to int (0xE6 gives -26); -1 at the end;
// 0 when file is none. Use vfile_eof to detect the end.
int vfile_getc(VFile* file);
// Archive entry: 1 once the position reached the size. Loose file: the stream's
// end-of-file flag, or its error flag (a read that fails ends the file). 0 when
// file is none.
int vfile_eof(VFile* file);
// Closes and frees; none is accepted. Returns 1.
int vfile_close(VFile* file);

// Whether a name may be opened as a loose file: relative, and no '..' component.
int vfile_loose_name_allowed(const char* name);
