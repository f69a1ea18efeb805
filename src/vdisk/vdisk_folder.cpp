// The magazine as a folder: its listing, opened in place of an archive (the same
// sorted names, lookups and limits), and its files read whole at open as entries are.
#include "vdisk/vdisk_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/log.h"
#include "platform/regular_file.h"
#include "platform/utf8_text.h"
#include "vdisk/page_block.h"
#include "vdisk/vdisk_internal.h"

namespace fs = std::filesystem;

namespace {

// Why a name of the folder is not taken as an entry: a link that leads nowhere (or
// round in a circle), or something that is no regular file.
const char* skip_reason(const fs::directory_entry& entry, const std::error_code& status_error) {
    std::error_code ec;
    if (!fs::is_symlink(entry.symlink_status(ec))) return ": not a regular file";
    return status_error.value() == ELOOP ? ": a loop of links" : ": a link to nothing";
}

int walk(const fs::path& folder, const std::string& prefix, std::vector<fs::path>* walking,
         std::vector<std::string>* names, std::vector<std::string>* skipped, std::string* error) {
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec) return *error = "cannot read '" + folder.string() + "': " + ec.message(), 0;
    if (std::find(walking->begin(), walking->end(), real) != walking->end())
        return *error = "'" + folder.string() + "' links back into a folder being read", 0;
    walking->push_back(real);
    int ok = 1;
    for (auto it = fs::directory_iterator(folder, ec); ok && !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        if (leaf.empty() || leaf[0] == '.') continue;
        std::string name = prefix + leaf;
        std::error_code status_error;
        fs::file_status status = it->status(status_error);  // follows links
        if (fs::is_directory(status)) ok = walk(it->path(), name + "/", walking, names, skipped, error);
        else if (fs::is_regular_file(status)) names->push_back(name);
        else skipped->push_back(name + skip_reason(*it, status_error));
    }
    if (ok && ec) *error = "cannot read '" + folder.string() + "': " + ec.message(), ok = 0;
    walking->pop_back();
    return ok;
}

}  // namespace

int vdisk_list_folder(const char* folder, std::vector<std::string>* names, std::vector<std::string>* skipped,
                      std::string* error) {
    names->clear();
    skipped->clear();
    std::vector<fs::path> walking;
    if (!walk(folder, "", &walking, names, skipped, error)) return 0;
    std::sort(names->begin(), names->end());
    return 1;
}

// A name as it can be printed on one line: control characters and backslashes
// written as C escapes.
static std::string printable(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        char escape[8];
        if (c == '\\') out += "\\\\";
        else if (c < 0x20 || c == 0x7F) std::snprintf(escape, sizeof escape, "\\x%02X", c), out += escape;
        else out += (char)c;
    }
    return out;
}

static int refuse_folder(VDiskCheck* check, VDiskStatus status, const std::string& detail) {
    check->status = status;
    std::snprintf(check->detail, sizeof check->detail, "%s", detail.c_str());
    return 0;
}

// Opens the folder at path as the magazine. Entries get the sizes and offsets
// packing would give them; nothing is read until an entry is opened. A refusal says
// which file is at fault and why.
int vdisk_open_folder(const char* path, VDiskCheck* check) {
    std::vector<std::string> names, skipped;
    std::string error;
    char real[VDISK_FOLDER_SIZE];
    if (!realpath(path, real)) return refuse_folder(check, VDISK_MISSING, "");
    if (!vdisk_list_folder(path, &names, &skipped, &error))
        return refuse_folder(check, VDISK_FOLDER_UNREADABLE, printable(error));
    check->entry_count = (uint32_t)names.size();
    if (names.size() > VDISK_MAX_ENTRIES) return check->status = VDISK_TOO_MANY_ENTRIES, 0;
    uint32_t offset = 0;
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i].size() >= VDISK_NAME_SIZE)
            return refuse_folder(check, VDISK_LONG_NAME,
                                 "'" + printable(names[i]) + "' (" + std::to_string(names[i].size()) + " bytes)");
        VDiskEntry* entry = &g_vdisk.entries[i];
        std::memset(entry->name, 0, sizeof entry->name);
        std::memcpy(entry->name, names[i].c_str(), names[i].size());
        std::error_code ec;
        uintmax_t size = fs::file_size(fs::path(real) / names[i], ec);
        entry->size = ec || size > UINT32_MAX ? 0 : (uint32_t)size;
        entry->offset = offset;
        entry->absolute = offset;
        offset += entry->size;
    }
    std::snprintf(g_vdisk.folder, sizeof g_vdisk.folder, "%s", real);
    g_vdisk.is_folder = 1;
    g_vdisk.count = (uint32_t)names.size();
    g_vdisk.file_size = 0;
    check->status = VDISK_OK;
    return 1;
}

static char s_failure[VDISK_DETAIL_SIZE];

const char* vfile_failure() { return s_failure; }

// Notes why an entry is not read, and says so on standard error: the caller only
// learns that the entry could not be opened.
static VFile* refuse_entry(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
static VFile* refuse_entry(FILE* stream, const char* format, ...) {
    std::fclose(stream);
    va_list args;
    va_start(args, format);
    std::vsnprintf(s_failure, sizeof s_failure, format, args);
    va_end(args);
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, s_failure);
    return nullptr;
}

int vdisk_text_entry(const char* name) {
    for (const char* p = name; p[0] && p[1] && p[2] && p[3]; p++) {
        if (p[0] == '.' && (p[1] | 0x20) == 'p' && (p[2] | 0x20) == 'm' && (p[3] | 0x20) == 'l') return 1;
    }
    return 0;
}

// An article the author saved in UTF-8 becomes the code page 1250 text the viewer
// reads, in its own block; characters the code page lacks are shown as '?', and the
// log says how many and where the first one is.
static void convert_article(VFile* file, const char* name) {
    if (!vdisk_text_entry(name) || !utf8_text_is_utf8(file->data, file->size)) return;
    std::vector<Utf8Missing> missing;
    std::vector<unsigned char> written(file->data, file->data + file->size);
    file->size = (uint32_t)utf8_text_convert(file->data, file->size, nullptr, &missing);
    if (missing.empty()) return;
    int line = 1, column = 1;
    utf8_text_line_column(written.data(), written.size(), missing[0].offset, &line, &column);
    log_write("[%s] '%s' holds %zu characters that code page 1250 lacks: shown as '?' (the first at line %d, "
              "column %d)\n",
              log_now(), printable(name).c_str(), missing.size(), line, column);
}

// Reads the entry's file as it is now (an author may have saved it since the folder
// was opened), straight into the one block the VFile keeps: a file of any size costs
// its own size once, and one larger than an entry can be, or than memory allows, is
// refused instead of ending the program. None when it cannot be read.
VFile* vdisk_folder_open_entry(int index, int as_written) {
    s_failure[0] = 0;
    const char* name = g_vdisk.entries[index].name;
    std::string path = std::string(g_vdisk.folder) + "/" + name;
    FILE* stream = regular_file_open(path.c_str());
    if (!stream) return nullptr;
    struct stat info;
    if (fstat(fileno(stream), &info) != 0) return refuse_entry(stream, "'%s' cannot be read", printable(name).c_str());
    if ((uintmax_t)info.st_size > VDISK_MAX_ENTRY_DATA)
        return refuse_entry(stream, "'%s' is %jd bytes, more than an archive entry can hold (%u); it is not read",
                            printable(name).c_str(), (intmax_t)info.st_size, VDISK_MAX_ENTRY_DATA);
    auto size = (uint32_t)info.st_size;
    auto* file = static_cast<VFile*>(std::calloc(1, sizeof(VFile)));
    unsigned char* data = static_cast<unsigned char*>(page_block_alloc(size));
    if (!file || !data) {
        std::free(file);
        std::free(data);
        return refuse_entry(stream, "'%s' is %u bytes, more than the memory left can hold; it is not read",
                            printable(name).c_str(), size);
    }
    // A file cut short since its size was taken ends where it ends now.
    size_t got = std::fread(data, 1, size, stream);
    int failed = std::ferror(stream);
    std::fclose(stream);
    if (failed) {
        std::free(data);
        std::free(file);
        return nullptr;
    }
    file->entry_index = index;
    file->size = (uint32_t)got;
    file->data = data;
    if (!as_written) convert_article(file, name);
    return file;
}
