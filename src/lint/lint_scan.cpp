// The linter's scanner: cuts a file into tokens exactly as the PML parser's tokenizer
// does (tabs, line ends, tags, PRE, the skipping of delimiters), noting the source
// offset of every byte, so that each element the parser makes has a line and column.
#include <cstring>

#include "lint/lint_internal.h"
#include "vdisk/vdisk.h"

namespace {

enum { TAB_WIDTH = 8, END_BYTE = 0xFF };

struct Scanner {
    LintSource* source;
    size_t pos;            // next byte of source->bytes
    int in_tag, tag_pending, in_pre;
    unsigned column;       // bytes delivered on the current line
    int tab_owed;          // spaces still owed for a tab
    size_t tab_at;         // that tab's offset
    size_t tag_at;         // the '<' of the tag being read
    int space_seen, line_seen;
    std::string token;
    std::vector<size_t> at;
};

int more(const Scanner& s) { return s.tab_owed > 0 || s.pos < s.source->bytes.size(); }

// The parser's character source: tabs to the next multiple of 8, line ends as spaces
// outside preformatted mode. *at receives the byte's source offset.
unsigned char next_char(Scanner* s, size_t* at) {
    if (s->tab_owed > 0) {
        s->tab_owed--;
        s->column++;
        *at = s->tab_at;
        return ' ';
    }
    *at = s->pos;
    unsigned char c = (unsigned char)s->source->bytes[s->pos++];
    unsigned char delivered = c;
    if (c == '\t') {
        delivered = ' ';
        s->tab_owed = TAB_WIDTH - 1 - s->column % TAB_WIDTH;
        s->tab_at = *at;
    } else if ((c == '\r' || c == '\n') && !s->in_pre) {
        delivered = ' ';
    }
    s->column++;
    if (c == '\n') s->column = 0;
    return delivered;
}

// The parser's delimiter test; also remembers where a tag's '<' stands.
int is_delimiter(Scanner* s, unsigned char c, size_t at) {
    s->space_seen = s->line_seen = 0;
    if (c == ' ' && !s->in_pre && !s->in_tag) return s->space_seen = 1;
    if (c == '>' && s->tag_pending) {
        s->tag_pending = 0;
        return 1;
    }
    if (c == END_BYTE) return 1;
    if (c == '<' && !s->in_tag) {
        s->tag_pending = 1;
        s->tag_at = at;
        return 1;
    }
    if ((c == '\r' || c == '\n') && !s->in_tag) return s->space_seen = s->line_seen = 1;
    return 0;
}

void complete(Scanner* s, size_t length, int closed) {
    LintToken t;
    t.tag = s->in_tag;
    t.closed = closed;
    t.pre = s->in_pre;
    t.text = s->token.substr(0, length);
    t.at.assign(s->at.begin(), s->at.begin() + (long)length);
    t.start = t.tag ? s->tag_at : (length > 0 ? s->at[0] : s->at.empty() ? 0 : s->at.back());
    // Only a tag written exactly "pre" or "PRE" (a NUL byte included) switches the mode.
    if (t.tag) {
        int closing = length > 0 && t.text[0] == '/';
        std::string name = t.text.substr(closing);
        if (name == "pre" || name == "PRE") s->in_pre = !closing;
    }
    s->source->tokens.push_back(std::move(t));
}

// Delimiters at the start of a token outside preformatted mode are skipped; the
// first byte kept replaces the token's first. Returns whether it is a delimiter
// (only at the end of the data).
int skip_delimiters(Scanner* s, unsigned char* c) {
    for (;;) {
        int pending = s->tag_pending;
        int delimiter = is_delimiter(s, *c, s->at[0]);
        if (pending && !s->tag_pending) s->in_tag = 0;
        if (!delimiter || !more(*s)) return delimiter;
        size_t at = 0;
        *c = next_char(s, &at);
        s->token[0] = (char)*c;
        s->at[0] = at;
    }
}

void tokenize(Scanner* s) {
    while (more(*s)) {
        size_t at = 0;
        unsigned char c = next_char(s, &at);
        s->token.push_back((char)c);
        s->at.push_back(at);
        int delimiter;
        if (s->token.size() == 1 && c != END_BYTE && !s->in_pre) delimiter = skip_delimiters(s, &c);
        else delimiter = is_delimiter(s, c, at);
        if (delimiter) {
            complete(s, s->token.size() - 1, c == '>');
            s->in_tag = c == '<';
            s->token.clear();
            s->at.clear();
        }
        if (s->tag_pending) s->in_tag = 1;
    }
    if (!s->token.empty()) complete(s, s->token.size(), 0);
    s->source->unclosed = s->tag_pending;
    s->source->unclosed_at = s->tag_at;
}

}  // namespace

void lint_scan(LintSource* source) {
    source->tokens.clear();
    source->line_starts.assign(1, 0);
    for (size_t i = 0; i < source->bytes.size(); i++) {
        if (source->bytes[i] == '\n') source->line_starts.push_back(i + 1);
    }
    Scanner s = {};
    s.source = source;
    tokenize(&s);
}

int lint_read(LintSource* source, const char* name) {
    VFile* file = vfile_open(name);
    if (!file) return 0;
    source->name = name;
    source->bytes.clear();
    // Byte by byte, as the parser reads: a loose file's end arrives as one more 0xFF.
    while (!vfile_eof(file)) source->bytes.push_back((char)vfile_getc(file));
    vfile_close(file);
    lint_scan(source);
    return 1;
}

void lint_line_column(const LintSource& source, size_t offset, int* line, int* column) {
    size_t low = 0, high = source.line_starts.size();
    while (high - low > 1) {
        size_t middle = (low + high) / 2;
        if (source.line_starts[middle] <= offset) low = middle;
        else high = middle;
    }
    *line = (int)low + 1;
    *column = (int)(offset - (source.line_starts.empty() ? 0 : source.line_starts[low])) + 1;
}

// The first c at or after `from` and before `end` outside double quotes (each '"'
// toggles, starting outside), or npos.
static size_t find_outside_quotes(const std::string& text, size_t from, size_t end, char c) {
    int quoted = 0;
    for (size_t i = from; i < end; i++) {
        if (text[i] == '"') quoted = !quoted;
        else if (text[i] == c && !quoted) return i;
    }
    return std::string::npos;
}

int lint_tag_broken(const LintToken& tag) {
    int quoted = 0;
    for (char c : tag.text) {
        if (c == '"') quoted = !quoted;
        else if (c == '<' && !quoted) return 1;
    }
    return quoted ? 2 : 0;
}

std::vector<LintAttributePlace> lint_attribute_places(const LintToken& tag) {
    std::vector<LintAttributePlace> places;
    const std::string& text = tag.text;
    size_t begin = !text.empty() && text[0] == '/' ? 1 : 0;
    // The parser cuts its copy at the first NUL; a tag holding one ends there.
    size_t end = text.find('\0', begin);
    if (end == std::string::npos) end = text.size();
    if (begin >= end || text[begin] == '!') return places;
    size_t space = find_outside_quotes(text, begin, end, ' ');
    if (space == std::string::npos || space == begin) return places;
    size_t rest = space + 1;
    if (end > rest && text[end - 1] == ' ') end--;
    for (;;) {
        LintAttributePlace place = {rest, std::string::npos};
        size_t equals = find_outside_quotes(text, rest, end, '=');
        if (equals != std::string::npos) place.value = equals + 1;
        places.push_back(place);
        if (equals == std::string::npos) break;
        size_t gap = find_outside_quotes(text, equals + 1, end, ' ');
        if (gap == std::string::npos) break;
        rest = gap + 1;
    }
    return places;
}
