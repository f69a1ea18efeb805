// Finding the files a document's formatting would need and not find: a missing font
// or picture ends the viewer, so authors' tools look for them first.
#include <cstdio>
#include <cstring>
#include <string>

#include "display/display.h"
#include "layout/layout.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"

static int file_exists(const char* name) {
    VFile* file = vfile_open(name);
    vfile_close(file);
    return file != nullptr;
}

// The first missing part of an ANIM list ("" for an empty part), or nothing.
static int missing_animation_part(const std::string& list, std::string* missing) {
    for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos && part.empty()) return 0;
        if (part.empty() || !file_exists(part.c_str())) {
            *missing = part.empty() ? list : part;
            return 1;
        }
        if (comma == std::string::npos) return 0;
        start = comma + 1;
    }
    return 0;
}

// The first file an IMG, ANIM or FONT tag needs and lacks.
static int missing_for_tag(Display* display, const Element* e, const char** carried, std::string* missing) {
    int img = !std::strcmp(e->text, "IMG"), anim = !std::strcmp(e->text, "ANIM"), font = !std::strcmp(e->text, "FONT");
    if (img || anim) {
        const char* name = layout_picture_name(e, carried);
        if (!name || !name[0]) return 0;
        std::string value = name;
        int comma = value.find(',') != std::string::npos;
        if (img && !comma && !sprite_find(display, name) && !file_exists(name)) return *missing = value, 1;
        return anim && missing_animation_part(value, missing);
    }
    for (const Attribute* a = e->attributes; font && a; a = a->next) {
        if (std::strcmp(a->name, "NAME") != 0 || !a->value || !a->value[0]) continue;
        std::string value = a->value;
        if (value.find(".bmp") != std::string::npos && !file_exists(a->value)) return *missing = value, 1;
    }
    return 0;
}

int doc_find_missing_file(Display* display, const Document* doc, char* name, size_t size) {
    std::string missing;
    int found = !file_exists("font1.bmp") && !sprite_find(display, "font1.bmp");
    if (found) missing = "font1.bmp";
    const char* carried = nullptr;
    for (const Element* e = doc ? doc->first : nullptr; e && !found; e = e->next) {
        if (e->kind == ELEMENT_TAG && e->text) found = missing_for_tag(display, e, &carried, &missing);
    }
    if (found && name && size) std::snprintf(name, size, "%s", missing.c_str());
    return found;
}
