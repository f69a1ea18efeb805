// Fuzz target for the search: the input's parts are the search text, the three option
// boxes and up to eight articles, packed into an archive (with one entry that is not
// an article) and searched as F7 does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "search/search.h"
#include "vdisk/vdisk.h"

int fuzz_search(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    std::vector<std::string> parts = fuzz_split(data, size, 10);
    std::string text = parts[0].c_str();
    std::string boxes = parts.size() > 1 ? parts[1] : "";
    SearchOptions options = {boxes.size() > 0 ? (unsigned char)boxes[0] % 3 : 1,
                             boxes.size() > 1 ? (unsigned char)boxes[1] % 3 : 1,
                             boxes.size() > 2 ? (unsigned char)boxes[2] % 3 : 0};
    std::vector<FuzzFile> files = {{"picture.bmp", "BM not an article"}};
    for (size_t i = 2; i < parts.size(); i++)
        files.push_back({(i % 2 ? "a" : "B") + std::to_string(i) + (i % 3 ? ".pml" : ".PML"), parts[i]});
    if (!fuzz_write_archive("search.res", files) || !vdisk_open("search.res")) std::abort();

    SearchResults* results = new SearchResults();
    int found = search_run(text.c_str(), &options, results);
    if (found != results->count || found < 0 || found > SEARCH_RESULT_MAX) std::abort();
    for (int i = 0; i < found; i++)
        if (std::strlen(results->labels[i]) >= SEARCH_LABEL_SIZE || !results->files[i]) std::abort();
    char line[SEARCH_LINE_SIZE];
    search_not_found_line(text.c_str(), line, sizeof line);
    search_options_settle(&options);
    delete results;
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_search)
