// The linter's files and findings: a file read twice, by the scanner and by the real
// parser, with each element placed on its token; and findings made at those places.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "lint/lint_internal.h"
#include "platform/codepage.h"
#include "vdisk/vdisk.h"

// A comment holding this word silences the findings of the tag or word after it.
static const char* const k_ignore_word = "lint-ignore";

static void find_silenced(LintFile* file) {
    const std::vector<LintToken>& tokens = file->source.tokens;
    for (size_t i = 0; i < tokens.size(); i++) {
        if (!tokens[i].tag || tokens[i].text.rfind('!', 0) != 0) continue;
        if (tokens[i].text.find(k_ignore_word) == std::string::npos) continue;
        size_t next = i + 1;
        while (next < tokens.size() && !tokens[next].tag && tokens[next].text.empty()) next++;
        if (next < tokens.size()) file->silenced.insert(next);
    }
}

LintFile* lint_file_open(const char* name) {
    auto* file = new LintFile();
    file->doc = nullptr;
    file->drawable = 0;
    if (!lint_read(&file->source, name)) {
        delete file;
        return nullptr;
    }
    file->doc = doc_load(name);
    if (file->doc) lint_place(*file, file->doc, &file->token_of);
    find_silenced(file);
    return file;
}

void lint_file_close(LintFile* file) {
    if (!file) return;
    doc_free(file->doc);
    delete file;
}

int lint_place(const LintFile& file, const Document* doc, std::unordered_map<const Element*, size_t>* out) {
    out->clear();
    const std::vector<LintToken>& tokens = file.source.tokens;
    size_t i = 0;
    for (const Element* e = doc ? doc->first : nullptr; e; e = e->next, i++) {
        if (i >= tokens.size() || (e->kind == ELEMENT_TAG) != (tokens[i].tag == 1)) return 0;
        (*out)[e] = i;
    }
    return i == tokens.size();
}

void lint_report_at(LintContext* ctx, const LintFile& file, size_t offset, LintSeverity severity,
                    const std::string& message) {
    int line = 1, column = 1;
    lint_line_column(file.source, offset, &line, &column);
    ctx->sink->push_back({ctx->prefix + file.source.name, line, column, severity, cp1250_to_utf8(message.c_str()),
                          severity == LINT_ERROR && ctx->ending});
}

void lint_report_token(LintContext* ctx, const LintFile& file, size_t token, LintSeverity severity,
                       const std::string& message) {
    if (file.silenced.count(token)) return;
    size_t offset = token < file.source.tokens.size() ? file.source.tokens[token].start : 0;
    lint_report_at(ctx, file, offset, severity, message);
}

void lint_report_byte(LintContext* ctx, const LintFile& file, size_t token, size_t index, LintSeverity severity,
                      const std::string& message) {
    if (token >= file.source.tokens.size() || index >= file.source.tokens[token].at.size()) {
        lint_report_token(ctx, file, token, severity, message);
        return;
    }
    if (file.silenced.count(token)) return;
    lint_report_at(ctx, file, file.source.tokens[token].at[index], severity, message);
}

void lint_report_element(LintContext* ctx, const LintFile& file,
                         const std::unordered_map<const Element*, size_t>& places, const Element* element,
                         LintSeverity severity, const std::string& message) {
    auto found = places.find(element);
    if (found == places.end()) lint_report_at(ctx, file, 0, severity, message);
    else lint_report_token(ctx, file, found->second, severity, message);
}

void lint_report_attribute(LintContext* ctx, const LintFile& file, size_t token, size_t index,
                           LintSeverity severity, const std::string& message) {
    if (token >= file.source.tokens.size()) {
        lint_report_token(ctx, file, token, severity, message);
        return;
    }
    std::vector<LintAttributePlace> places = lint_attribute_places(file.source.tokens[token]);
    if (index >= places.size()) lint_report_token(ctx, file, token, severity, message);
    else lint_report_byte(ctx, file, token, places[index].name, severity, message);
}

void lint_report_file(LintContext* ctx, const std::string& name, LintSeverity severity, const std::string& message) {
    ctx->sink->push_back({ctx->prefix + name, 1, 1, severity, cp1250_to_utf8(message.c_str()),
                          severity == LINT_ERROR && ctx->ending});
}

std::string lint_format(const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

std::string lint_quote(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; p++) {
        if (out.size() >= 40) return out + "...";
        out.push_back((unsigned char)*p < 32 ? '?' : *p);
    }
    return out;
}

const char* lint_attribute(const Element* tag, const char* name) {
    const char* value = nullptr;
    for (const Attribute* a = tag ? tag->attributes : nullptr; a; a = a->next) {
        if (a->name && !std::strcmp(a->name, name)) value = a->value ? a->value : "";
    }
    return value;
}

size_t lint_attribute_index(const Element* tag, const Attribute* attribute) {
    size_t index = 0;
    for (const Attribute* a = tag->attributes; a && a != attribute; a = a->next) index++;
    return index;
}

int lint_file_exists(const char* name) {
    if (!name || !name[0]) return 0;
    VFile* file = vfile_open(name);
    vfile_close(file);
    return file != nullptr;
}

int lint_is_tag(const Element* element, const char* name) {
    return element && element->kind == ELEMENT_TAG && element->text && !std::strcmp(element->text, name);
}
