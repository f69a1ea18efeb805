// Writing files without following symbolic links: a whole file replaced through a
// temporary file under a unique name, a file opened to be written in place, folders
// entered one name at a time, and advisory locks. Every file the programs write
// (the log, history.log, exports, the settings file, archives, pictures, extracted
// entries) goes through these calls, so that a link planted at a name never makes a
// write land on the file it points to.
#pragma once
#include <cstdio>

// The longest last path component (the system's NAME_MAX).
enum { FILE_WRITE_NAME_SIZE = 256 };

// Which step of a replacement failed, for the caller's message.
enum FileWriteStep { FILE_STEP_NONE, FILE_STEP_CREATE, FILE_STEP_WRITE, FILE_STEP_REPLACE };

// A file being replaced: the new content is written through `stream` into a
// temporary file beside the target; file_replace_commit renames it over the target.
struct FileReplace {
    int dir_fd;                            // the target's folder, owned until commit or abort
    FILE* stream;                          // the temporary file, open for writing
    char name[FILE_WRITE_NAME_SIZE];       // the target's last component
    char temp[FILE_WRITE_NAME_SIZE];       // the temporary file's name in the same folder
    int error;                             // errno of the failure, 0 while all is well
    FileWriteStep failed;                  // the step that failed
};

// Starts replacing `path`. Its folder is the one the caller named (links on the way to
// it are the caller's own); its last component must not be a symbolic link. The
// temporary file is created with O_CREAT|O_EXCL|O_NOFOLLOW under a unique name with
// `mode` less the umask; when the target exists, its mode is kept instead. Returns 1
// with the stream open, or 0 with error and failed (FILE_STEP_CREATE) set: ELOOP when
// the name is a symbolic link. Nothing is left on disk after 0.
int file_replace_begin(FileReplace* f, const char* path, int mode);
// The same for `name`, one component, inside the open folder dir_fd (which the caller
// keeps; a copy is taken).
int file_replace_begin_at(FileReplace* f, int dir_fd, const char* name, int mode);
// Flushes the stream, syncs the file to the disk, closes it and renames it over the
// target, so readers see the old file or the new one whole. Returns 1, or 0 with
// error and failed (FILE_STEP_WRITE or FILE_STEP_REPLACE) set; the temporary file is
// then removed and the target left as it was.
int file_replace_commit(FileReplace* f);
// Drops the temporary file (the target stays as it was) and closes everything.
void file_replace_abort(FileReplace* f);

// Opens `path` to be written in place, without following a symbolic link at its last
// component and without truncating it; creates it (0666 less the umask) when it is
// missing. Only a regular file is taken (a named pipe never blocks the opener). The
// descriptor is closed on exec. Returns it, or -1 with errno set (ELOOP for a link).
int file_open_in_place(const char* path);
// Opens the folder `name` (one component) inside dir_fd, creating it (0777 less the
// umask) when `create` is 1 and it is missing; a symbolic link at the name is refused
// (ELOOP). Returns the folder's descriptor, or -1 with errno set.
int file_open_folder_at(int dir_fd, const char* name, int create);
// Opens the folder `path` as the caller names it (links followed) to write into.
// Returns its descriptor, or -1 with errno set.
int file_open_folder(const char* path);
// Opens the folder `path`, creating each missing folder of it with `mode` less the
// umask (a program's own state folder is made 0700). The folders on the way are the
// caller's own (links followed); a symbolic link at the last component is refused
// (ELOOP). Returns its descriptor, or -1 with errno set.
int file_make_folder(const char* path, int mode);

// Takes the advisory lock (flock) of an open file. wait 1 blocks until the lock is
// free; wait 0 returns at once. Returns 1 when held, 0 when another process holds it
// (wait 0), -1 when the file system refuses locks (errno set). Closing the
// descriptor releases it.
int file_lock(int fd, int wait);
// Cuts an open file to no bytes. Returns 1 or 0.
int file_truncate(int fd);

// Implemented by each backend: makes what was written to an open file reach the disk
// (fsync) before file_replace_commit renames it into place. The web page's files live
// in its memory and the page saves its folder itself, so there it does nothing: a sync
// there waits for the browser, which the page's leaving cannot do. Returns 1, or 0 with
// errno set.
int file_sync(int fd);

// Why a write failed, in words: a symbolic link at the name is said as such, any
// other error by the system's text.
const char* file_write_reason(int error);
// The verb of a failed step for messages ("create", "write", "replace").
const char* file_write_step_verb(FileWriteStep step);
