// The search command: the dialog's search from the command line, one result a line
// (the label it would list, a tab, the archive entry it opens).
#include <cstdio>
#include <cstring>

#include "app/tool/tool.h"
#include "platform/codepage.h"
#include "search/search.h"

static int usage() {
    std::fprintf(stderr, "usage: quorle-tool search WORD [--author] [--whole-words] [--archive FILE]\n");
    return 2;
}

int tool_search(int argc, char** argv) {
    if (argc < 1) return usage();
    if (!tool_open_archive(&argc, argv)) return 1;
    const char* word = nullptr;
    // "przeszukuj wszystko" with "całe wyrazy" cleared, unless asked otherwise.
    SearchOptions options = {0, 1, 0};
    for (int i = 0; i < argc; i++) {
        if (std::strcmp(argv[i], "--author") == 0) options = {1, 0, 2};
        else if (std::strcmp(argv[i], "--whole-words") == 0) options.btc = 1;
        else if (argv[i][0] == '-' && argv[i][1]) return usage();
        else if (!word) word = argv[i];
        else return usage();
    }
    if (!word || !word[0]) return usage();
    std::string text = utf8_to_cp1250(word);
    if (options.bta == 1) options.btc = 2;
    static SearchResults results;
    if (search_run(text.c_str(), &options, &results) == 0) {
        char line[SEARCH_LINE_SIZE];
        search_not_found_line(text.c_str(), line, sizeof line);
        // Not a result: standard output stays empty for whoever reads the results.
        std::fprintf(stderr, "%s\n", cp1250_to_utf8(line).c_str());
        return 1;
    }
    for (int i = 0; i < results.count; i++)
        std::printf("%s\t%s\n", cp1250_to_utf8(results.labels[i]).c_str(), cp1250_to_utf8(results.files[i]).c_str());
    return 0;
}
