// Fuzz target for the PML parser: the input is parsed once as an archive entry (the
// bytes held in memory) and once as a loose file, and the lists walked end to end.
// Build: cmake -S . -B build-fuzz -DQUORLE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//        -DCMAKE_C_COMPILER=clang && cmake --build build-fuzz --target fuzz_parse
// The target changes into a temporary directory, so give the corpus as an absolute path.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "markup/document.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"

namespace {

// A private working directory for the run, so the loose file and the archive do not
// collide with anything else.
const std::string& work_dir() {
    static std::string dir = [] {
        char pattern[] = "/tmp/quorle-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made || chdir(made) != 0) std::abort();
        return std::string(made);
    }();
    return dir;
}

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    work_dir();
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
