// The plain-text export of an article: its markup read afresh and laid out in
// characters, 79 to a line, into the folder "Articles" of the working directory.
#pragma once
#include <cstddef>
#include <cstdio>

struct Document;

enum {
    EXPORT_LINE_WIDTH = 79,
    // The most words one line can take: every word costs its length and a space, and
    // an empty run costs just the space, so 79 columns hold 80 runs.
    EXPORT_PENDING_MAX = EXPORT_LINE_WIDTH + 1,
    EXPORT_DIR_SIZE = 4001,
    EXPORT_NAME_SIZE = 260,
};

// The folder the export writes into, under the working directory.
#define EXPORT_DIRECTORY "Articles"

// F2: parses a fresh copy of doc's file and writes it as "<name>.txt" into the folder
// "Articles" (created when missing; a symbolic link of that name is refused), then
// restores the working directory. The file is written under a unique temporary name
// and renamed into place, so an earlier export is only ever replaced by a whole one
// and a link at the file's name is never written through. Returns 1 when the file was written whole; 0
// for no document, a file that cannot be parsed, a name that cannot be used or
// created, and a failed write (export_failure says which).
int export_document(const Document* doc);
// Makes the export write into `folder` (a path, created with the folders on the way
// when missing) instead of "Articles" of the working directory: the desktop launch's
// documents folder. None goes back to "Articles".
void export_set_folder(const char* folder);
// Why the last export_document returned 0, in words ("cannot use the folder
// 'Articles': Permission denied"); empty after a success.
const char* export_failure();

// The file name for an article path: the part after the last '/', its first '.' and
// what follows replaced by ".txt" (a name without '.' unchanged). Always a plain name
// inside the export folder: a path that ends in '/' or whose name would not fit the
// buffer gives 0. Returns 1 with the name in buffer.
int export_file_name(const char* path, char* buffer, size_t capacity);

// Writes the words of a freshly parsed document to out as lines of 79 characters,
// each ended by a line feed. May change the document's space_after and width fields
// and insert generated runs (dotted leaders) into it. Returns 1, or 0 when a write
// failed or memory ran out.
int export_write_text(Document* copy, FILE* out);
