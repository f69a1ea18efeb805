// F2: the current article written as a text file into the folder "Articles", with the
// working directory put back on every path.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/log.h"
#include "export/export.h"
#include "markup/document.h"
#include "platform/directory.h"
#include "platform/file_write.h"

namespace {

// Why the last export failed, for the reader's terminal.
char s_failure[EXPORT_NAME_SIZE + 128];

// Records why the export fails, with the system's reason when there is one. Returns 0.
int refuse(const char* what, const char* name) {
    int error = errno;
    if (name) std::snprintf(s_failure, sizeof s_failure, "%s '%s'", what, name);
    else std::snprintf(s_failure, sizeof s_failure, "%s", what);
    size_t used = std::strlen(s_failure);
    if (error) std::snprintf(s_failure + used, sizeof s_failure - used, ": %s", file_write_reason(error));
    // A link planted where the export writes is worth a line in the reader's log too.
    if (error == ELOOP) log_write("[%s] export: %s\n", log_now(), s_failure);
    return 0;
}

// Says which step of writing `name` failed, with its reason. Returns 0.
int refuse_step(const FileReplace& out, const char* name) {
    char what[32];
    std::snprintf(what, sizeof what, "cannot %s", file_write_step_verb(out.failed));
    errno = out.error;
    return refuse(what, name);
}

// Writes the copy to `name` through a temporary file renamed over it, so a full disk
// or a failed write never leaves a cut file in place of an earlier export, and a
// symbolic link at the name is never written through.
int write_file_whole(Document* copy, const char* name) {
    FileReplace out;
    if (!file_replace_begin(&out, name, 0666)) return refuse_step(out, name);
    errno = 0;
    if (!export_write_text(copy, out.stream)) {
        int error = errno;
        file_replace_abort(&out);
        errno = error;
        return refuse("cannot write", name);
    }
    if (!file_replace_commit(&out)) return refuse_step(out, name);
    return 1;
}

// Parses a copy of the article (looked up from inside the export folder, so archive
// entries are found and loose files of the old working directory are not) and writes
// it to its file. Returns 1 when the file was written whole.
int write_copy(const char* path) {
    char name[EXPORT_NAME_SIZE];
    errno = 0;
    if (!export_file_name(path, name, sizeof name)) return refuse("no file name can be made for", path);
    Document* copy = doc_create(path);
    if (!copy) return refuse("not enough memory to export", path);
    int written = doc_parse(copy) ? write_file_whole(copy, name) : (errno = 0, refuse("cannot read", path));
    doc_free(copy);
    return written;
}

}  // namespace

// The folder set by export_set_folder, or "" for "Articles".
static std::string s_folder;

const char* export_failure() { return s_failure; }

void export_set_folder(const char* folder) { s_folder = folder ? folder : ""; }

int export_document(const Document* doc) {
    char saved[EXPORT_DIR_SIZE];
    s_failure[0] = 0;
    errno = 0;
    // Without the way back nothing is changed: history.log is later written to the
    // working directory and must land where it always does.
    if (!directory_get_current(saved, sizeof saved)) return refuse("cannot tell the working directory", nullptr);
    // A symbolic link named Articles would carry the files out of the working directory.
    if (s_folder.empty() ? !directory_enter_own(EXPORT_DIRECTORY) : !directory_enter_made(s_folder.c_str(), 0777))
        return refuse("cannot use the folder", s_folder.empty() ? EXPORT_DIRECTORY : s_folder.c_str());
    int written = doc && doc->path ? write_copy(doc->path) : refuse("no article is shown", nullptr);
    directory_set_current(saved);
    return written;
}
