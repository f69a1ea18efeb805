// Fuzz target for the PML parser: the input is parsed once as an archive entry (the
// bytes held in memory) and once as a loose file, and the lists walked end to end.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "markup/document.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"

namespace {

// Walks the list both ways and every attribute, so a broken link shows up.
void walk(const Document* doc) {
    size_t forward = 0, backward = 0;
    for (const Element* e = doc->first; e; e = e->next) {
        forward++;
        for (const Attribute* a = e->attributes; a; a = a->next) {
            if (!a->name) std::abort();
        }
        if (e->kind != ELEMENT_TEXT && e->kind != ELEMENT_TAG) std::abort();
    }
    for (const Element* e = doc->last; e; e = e->prev) backward++;
    if (forward != backward) std::abort();
}

void parse_as(const char* name) {
    Document* doc = doc_load(name);
    if (!doc) std::abort();
    walk(doc);
    doc_free(doc);
}

}  // namespace

int fuzz_parse(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    vdisk_close();
    FILE* loose = std::fopen("loose.pml", "wb");
    if (!loose) return 0;
    std::fwrite(data, 1, size, loose);
    std::fclose(loose);
    parse_as("loose.pml");

    VDiskSource source = {"entry.pml", data, (uint32_t)size};
    char error[256];
    if (!vdisk_write("fuzz.res", &source, 1, error, sizeof error) || !vdisk_open("fuzz.res")) return 0;
    parse_as("entry.pml");
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_parse)
