// The export file's name: the article's own name with ".txt" for its extension.
#include <cstring>

#include "export/export.h"

int export_file_name(const char* path, char* buffer, size_t capacity) {
    if (!path || !buffer || capacity == 0) return 0;
    // Only the last part of the path is used, even after a leading '/', so the file
    // always lands in the export folder and never at an absolute place.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strchr(name, '.');
    size_t stem = dot ? (size_t)(dot - name) : std::strlen(name);
    const char* extension = dot ? ".txt" : "";
    size_t length = stem + std::strlen(extension);
    if (length == 0 || length + 1 > capacity) return 0;
    std::memcpy(buffer, name, stem);
    std::memcpy(buffer + stem, extension, std::strlen(extension) + 1);
    return 1;
}
