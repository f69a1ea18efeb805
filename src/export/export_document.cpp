// F2: the current article written as a text file into the folder "Articles", with the
// working directory put back on every path.
#include "export/export.h"
#include "markup/document.h"
#include "platform/directory.h"

namespace {

// Parses a copy of the article (looked up from inside the export folder, so archive
// entries are found and loose files of the old working directory are not) and writes
// it to the named file. Returns 1 when the file was written whole.
int write_copy(const char* path) {
    char name[EXPORT_NAME_SIZE];
    Document* copy = doc_create(path);
    if (!copy) return 0;
    int written = 0;
    if (doc_parse(copy) && export_file_name(path, name, sizeof name)) {
        FILE* out = std::fopen(name, "wb");
        if (out) {
            written = export_write_text(copy, out);
            if (std::fclose(out) != 0) written = 0;
        }
    }
    doc_free(copy);
    return written;
}

}  // namespace

int export_document(const Document* doc) {
    char saved[EXPORT_DIR_SIZE];
    // Without the way back nothing is changed: history.log is later written to the
    // working directory and must land where it always does.
    if (!directory_get_current(saved, sizeof saved)) return 0;
    if (!directory_create(EXPORT_DIRECTORY) || !directory_set_current(EXPORT_DIRECTORY)) return 0;
    int written = doc && doc->path ? write_copy(doc->path) : 0;
    directory_set_current(saved);
    return written;
}
