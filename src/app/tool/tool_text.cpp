// pack's conversion of articles written in UTF-8 to the code page 1250 the archive
// holds, and its refusal of characters the code page lacks.
#include <cstdio>

#include "app/tool/tool.h"
#include "platform/utf8_text.h"
#include "vdisk/vdisk_folder.h"

// Returns 1 to pack the bytes and 0 to refuse the file. An entry that is not text, or not UTF-8,
// passes through unchanged.
int tool_convert_article(const std::string& name, std::vector<unsigned char>* bytes, int replace) {
    if (!vdisk_text_entry(name.c_str()) || !utf8_text_is_utf8(bytes->data(), bytes->size())) return 1;
    // The conversion rewrites bytes in place and shrinks them. Each missing offset points into
    // this untouched copy, and that is where line and column are counted.
    std::vector<unsigned char> written = *bytes;
    std::vector<Utf8Missing> missing;
    bytes->resize(utf8_text_convert(bytes->data(), bytes->size(), nullptr, &missing));
    // With replace set, the converted bytes are packed even when characters were missing, and no
    // message is printed.
    if (replace) return 1;
    std::string shown = tool_printable(name.c_str());
    for (const Utf8Missing& m : missing) {
        int line = 1, column = 1;
        utf8_text_line_column(written.data(), written.size(), m.offset, &line, &column);
        // This marker is not a code point: it stands for a byte that is not UTF-8 in a file that
        // begins with a byte-order mark.
        if (m.code_point == UTF8_NOT_UTF8) {
            std::fprintf(stderr, "quorle-tool: %s:%d:%d: byte %02X is no UTF-8, yet the file starts with a byte-order "
                         "mark\n", shown.c_str(), line, column, written[m.offset]);
            continue;
        }
        const char* spelling = utf8_text_suggestion(m.code_point);
        std::string advice = spelling ? std::string("write \"") + spelling + "\" instead" : "write it otherwise";
        std::fprintf(stderr, "quorle-tool: %s:%d:%d: U+%04X is not in code page 1250, the archive's text: %s\n",
                     shown.c_str(), line, column, (unsigned)m.code_point, advice.c_str());
    }
    // Every missing character is reported first; the file is refused only after that.
    if (missing.empty()) return 1;
    std::fprintf(stderr, "quorle-tool: '%s' holds %zu characters code page 1250 lacks; nothing packed (--replace "
                 "packs each as '?')\n", shown.c_str(), missing.size());
    return 0;
}
