// Fuzz target for the article export: the input is an archive entry whose name the
// input's hash picks from a few forms, exported as F2 does into Articles/ of the
// working directory; the export's file name is also asked for the input's first line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "export/export.h"
#include "fuzz_support.h"
#include "markup/document.h"
#include "vdisk/vdisk.h"

int fuzz_export(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    static const char* const names[] = {"article.pml", "deep/dir/name.pml", "noext", ".pml", "a.b.c.pml",
                                        "dir/", "ARTICLE.PML"};
    uint32_t seed = fuzz_hash(data, size);
    const char* name = names[seed % 7];
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (!fuzz_write_archive("export.res", {{name, bytes}}) || !vdisk_open("export.res")) std::abort();

    if (Document* doc = doc_load(name)) {
        export_document(doc);
        doc_free(doc);
    }
    // The name is made from a path of the reader's archive: any bytes up to a line end.
    std::string first = bytes.substr(0, bytes.find('\n')).c_str();
    char file_name[EXPORT_NAME_SIZE];
    if (export_file_name(first.c_str(), file_name, sizeof file_name) &&
        (std::strchr(file_name, '/') || std::strlen(file_name) >= sizeof file_name))
        std::abort();
    char small[8];
    export_file_name(first.c_str(), small, sizeof small);
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_export)
