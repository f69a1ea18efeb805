// Keys and string values of the registry file: parsing the REGEDIT4 text, finding and
// changing one value while every other line of the file is kept as it was.
#include "platform/registry.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/registry_file.h"

namespace {

enum LineKind { LINE_OTHER, LINE_HEADER, LINE_VALUE };

// One line of the file. Values keep their name and, for string values, the
// unescaped text; every line keeps its raw bytes so that it is written back unchanged.
struct RegLine {
    std::string raw;
    int kind;
    std::string name;     // header: the key's path; value: the value's name
    int is_string;        // value: 1 for "name"="text"
    std::string text;     // value: the unescaped text of a string value
};

struct RegFile {
    std::vector<RegLine> lines;
    std::string eol;      // the file's line ending, kept on rewrite
    int exists;
    int has_header;       // 1 once the REGEDIT4 line was seen
};

const char* const HEADER = "REGEDIT4";

int equal_nocase(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return 0;
    for (size_t i = 0; i < n; i++) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x + 32);
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y + 32);
        if (x != y) return 0;
    }
    return 1;
}

int is_blank(char c) { return c == ' ' || c == '\t'; }

// Reads a quoted text at line[*pos] (which is '"'), undoing the \\ and \" escapes.
// Returns 1 with *pos after the closing quote, 0 for an unclosed text or another escape.
int parse_quoted(const std::string& line, size_t* pos, std::string* out) {
    out->clear();
    size_t i = *pos + 1;
    while (i < line.size()) {
        char c = line[i];
        if (c == '"') {
            *pos = i + 1;
            return 1;
        }
        if (c == '\\') {
            if (i + 1 >= line.size() || (line[i + 1] != '\\' && line[i + 1] != '"')) return 0;
            c = line[++i];
        }
        out->push_back(c);
        i++;
    }
    return 0;
}

std::string quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// Parses a value line ("name"=... or @=...). Other value types (dword:, hex:) are
// kept raw; *continues is set when such a line goes on in the next one.
int parse_value(const std::string& line, size_t start, RegLine* out, int* continues) {
    size_t pos = start;
    if (line[pos] == '@') {
        out->name.clear();
        pos++;
    } else if (!parse_quoted(line, &pos, &out->name)) {
        return 0;
    }
    if (pos >= line.size() || line[pos] != '=') return 0;
    pos++;
    out->kind = LINE_VALUE;
    if (pos < line.size() && line[pos] == '"') {
        if (!parse_quoted(line, &pos, &out->text)) return 0;
        while (pos < line.size() && is_blank(line[pos])) pos++;
        out->is_string = 1;
        return pos == line.size();
    }
    *continues = !line.empty() && line.back() == '\\';
    return 1;
}

// Classifies one line. Returns 0 when the line cannot belong to a registry file.
int parse_line(RegLine* line, int in_section, int* continues) {
    const std::string& raw = line->raw;
    size_t start = 0;
    while (start < raw.size() && is_blank(raw[start])) start++;
    line->kind = LINE_OTHER;
    if (*continues) {
        *continues = !raw.empty() && raw.back() == '\\';
        return 1;
    }
    if (start == raw.size() || raw[start] == ';') return 1;
    if (raw[start] == '[') {
        size_t close = raw.rfind(']');
        if (close == std::string::npos || close < start) return 0;
        for (size_t i = close + 1; i < raw.size(); i++)
            if (!is_blank(raw[i])) return 0;
        line->kind = LINE_HEADER;
        line->name = raw.substr(start + 1, close - start - 1);
        return 1;
    }
    if (in_section && (raw[start] == '"' || raw[start] == '@')) return parse_value(raw, start, line, continues);
    return 0;
}

// Splits text into lines, noting whether the file uses CR LF endings.
std::vector<std::string> split_lines(const std::string& text, std::string* eol) {
    std::vector<std::string> lines;
    size_t start = 0;
    *eol = "\n";
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            if (lines.empty()) *eol = "\r\n";
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Parses the file's text. An empty file is an empty registry; anything else must
// start with the REGEDIT4 line. Returns 0 for a text that is not a registry file.
int parse_file(const std::string& text, RegFile* file) {
    std::vector<std::string> raws = split_lines(text, &file->eol);
    int seen_header = 0, in_section = 0, continues = 0;
    for (const std::string& raw : raws) {
        RegLine line{raw, LINE_OTHER, "", 0, ""};
        if (!seen_header) {
            size_t first = raw.find_first_not_of(" \t");
            if (first != std::string::npos) {
                size_t last = raw.find_last_not_of(" \t");
                if (raw.compare(first, last + 1 - first, HEADER) != 0) return 0;
                seen_header = 1;
            }
        } else if (!parse_line(&line, in_section, &continues)) {
            return 0;
        }
        if (line.kind == LINE_HEADER) in_section = 1;
        file->lines.push_back(line);
    }
    file->has_header = seen_header;
    return 1;
}

// The path of the file in use, and whether it could be formed.
int current_path(std::string* path) {
    char buffer[REGISTRY_PATH_SIZE];
    if (!registry_file_path(buffer, sizeof buffer)) return 0;
    *path = buffer;
    return 1;
}

// Loads and parses the file. Returns 0 when there is no path or the file is damaged.
int load(RegFile* file, std::string* path) {
    *file = RegFile{};
    std::string text;
    if (!current_path(path) || !registry_file_load(path->c_str(), &text, &file->exists)) return 0;
    return parse_file(text, file);
}

int save(const RegFile& file, const std::string& path) {
    std::string text;
    for (const RegLine& line : file.lines) text += line.raw + file.eol;
    return registry_file_replace(path.c_str(), text);
}

int is_key_header(const RegLine& line, const char* key) {
    return line.kind == LINE_HEADER && equal_nocase(line.name, key);
}

// Index of the last line holding `name` in a section of `key` (a later line wins, as
// when such a file is imported), or -1.
int find_value(const RegFile& file, const char* key, const char* name) {
    int found = -1, in_key = 0;
    for (size_t i = 0; i < file.lines.size(); i++) {
        const RegLine& line = file.lines[i];
        if (line.kind == LINE_HEADER) in_key = is_key_header(line, key);
        else if (in_key && line.kind == LINE_VALUE && equal_nocase(line.name, name)) found = (int)i;
    }
    return found;
}

int find_key(const RegFile& file, const char* key) {
    for (size_t i = 0; i < file.lines.size(); i++)
        if (is_key_header(file.lines[i], key)) return (int)i;
    return -1;
}

void push_line(RegFile* file, const std::string& raw) { file->lines.push_back(RegLine{raw, LINE_OTHER, "", 0, ""}); }

// Appends the key's header (after the REGEDIT4 line of a new file) and returns its index.
int add_key(RegFile* file, const char* key) {
    if (!file->has_header) {
        file->lines.clear();
        push_line(file, HEADER);
        file->has_header = 1;
    }
    if (!file->lines.back().raw.empty()) push_line(file, "");
    file->lines.push_back(RegLine{std::string("[") + key + "]", LINE_HEADER, key, 0, ""});
    push_line(file, "");
    return (int)file->lines.size() - 2;
}

// Where a new value of the section starting at `header` goes: after its last non-blank
// line, but never right after a line that goes on ('\' at its end), where it would be
// read as part of that value. Before a value whose continuation never ends.
int insert_position(const RegFile& file, int header) {
    int last = header, group = header + 1, continues = 0;
    for (size_t i = (size_t)header + 1; i < file.lines.size() && file.lines[i].kind != LINE_HEADER; i++) {
        const RegLine& line = file.lines[i];
        int continued = continues;
        int backslash = !line.raw.empty() && line.raw.back() == '\\';
        continues = backslash && (continued || (line.kind == LINE_VALUE && !line.is_string));
        if (continues && !continued) group = (int)i;
        if (continued || line.raw.find_first_not_of(" \t") != std::string::npos) last = (int)i;
    }
    return continues ? group : last + 1;
}

// Drops the lines that carry on the value at `index` (a value other than a string
// whose line ends in '\'), so that a new line put in its place leaves none behind.
void erase_continuation(RegFile* file, size_t index) {
    const RegLine& line = file->lines[index];
    int continues = line.kind == LINE_VALUE && !line.is_string && !line.raw.empty() && line.raw.back() == '\\';
    size_t end = index + 1;
    while (continues && end < file->lines.size()) {
        const std::string& raw = file->lines[end].raw;
        continues = !raw.empty() && raw.back() == '\\';
        end++;
    }
    file->lines.erase(file->lines.begin() + (long)index + 1, file->lines.begin() + (long)end);
}

}  // namespace

int registry_file_damaged() {
    RegFile file;
    std::string path;
    return current_path(&path) && !load(&file, &path);
}

int registry_key_exists(const char* key) {
    RegFile file;
    std::string path;
    return key && load(&file, &path) && find_key(file, key) >= 0;
}

int registry_create_key(const char* key) {
    RegFile file;
    std::string path;
    if (!key || !load(&file, &path)) return 0;
    if (find_key(file, key) >= 0) return 1;
    add_key(&file, key);
    return save(file, path);
}

int registry_read_value(const char* key, const char* name, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    buffer[0] = 0;
    RegFile file;
    std::string path;
    if (!key || !name || !load(&file, &path)) return 0;
    int index = find_value(file, key, name);
    if (index < 0 || !file.lines[(size_t)index].is_string) return 0;
    const std::string& text = file.lines[(size_t)index].text;
    size_t length = text.size() < (size_t)capacity - 1 ? text.size() : (size_t)capacity - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return 1;
}

int registry_write_value(const char* key, const char* name, const char* text) {
    if (!key || !name || !text || std::strpbrk(text, "\r\n") || std::strpbrk(name, "\r\n")) return 0;
    RegFile file;
    std::string path;
    if (!load(&file, &path)) return 0;
    RegLine line{quote(name) + "=" + quote(text), LINE_VALUE, name, 1, text};
    int index = find_value(file, key, name);
    if (index >= 0) {
        erase_continuation(&file, (size_t)index);
        file.lines[(size_t)index] = line;
    } else {
        int header = find_key(file, key);
        if (header < 0) header = add_key(&file, key);
        file.lines.insert(file.lines.begin() + insert_position(file, header), line);
    }
    return save(file, path);
}
