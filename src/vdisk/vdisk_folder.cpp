// The magazine as a folder: its listing, opened in place of an archive (the same
// sorted names, lookups and limits), and its files read whole at open as entries are.
#include "vdisk/vdisk_folder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/regular_file.h"
#include "vdisk/vdisk_internal.h"

namespace fs = std::filesystem;

namespace {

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
        else skipped->push_back(name + (fs::is_symlink(it->symlink_status()) ? ": a link to nothing" : ": not a regular file"));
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

// Opens the folder at path as the magazine. Entries get the sizes and offsets
// packing would give them; nothing is read until an entry is opened.
int vdisk_open_folder(const char* path, VDiskCheck* check) {
    std::vector<std::string> names, skipped;
    std::string error;
    char real[VDISK_FOLDER_SIZE];
    if (!realpath(path, real) || !vdisk_list_folder(real, &names, &skipped, &error)) {
        check->status = VDISK_MISSING;
        return 0;
    }
    check->entry_count = (uint32_t)names.size();
    if (names.size() > VDISK_MAX_ENTRIES) return check->status = VDISK_TOO_MANY_ENTRIES, 0;
    uint32_t offset = 0;
    for (size_t i = 0; i < names.size(); i++) {
        if (names[i].size() >= VDISK_NAME_SIZE) return check->status = VDISK_LONG_NAME, 0;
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

// Reads the entry's file as it is now (an author may have saved it since the folder
// was opened). None when it cannot be read.
VFile* vdisk_folder_open_entry(int index) {
    std::string path = std::string(g_vdisk.folder) + "/" + g_vdisk.entries[index].name;
    FILE* stream = regular_file_open(path.c_str());
    if (!stream) return nullptr;
    std::string bytes;
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, stream)) > 0 && bytes.size() <= UINT32_MAX) bytes.append(block, got);
    int failed = std::ferror(stream) || bytes.size() > UINT32_MAX;
    std::fclose(stream);
    if (failed) return nullptr;
    auto* file = static_cast<VFile*>(std::calloc(1, sizeof(VFile)));
    if (!file) return nullptr;
    file->entry_index = index;
    file->size = (uint32_t)bytes.size();
    file->data = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
    if (!file->data) {
        std::free(file);
        return nullptr;
    }
    std::memcpy(file->data, bytes.data(), bytes.size());
    return file;
}
