// The linter's files and findings: a file parsed once with the span of every element,
// and findings made at the places those spans give.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "lint/lint_internal.h"
#include "platform/codepage.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_folder.h"

// A comment holding this word silences the findings of the tag or word after it.
static const char* const k_ignore_word = "lint-ignore";

// A comment is an opening tag whose text, as the parser read it, begins with '!'.
static int is_comment(const LintFile& file, size_t index) {
    const Element* e = file.elements[index];
    return e->kind == ELEMENT_TAG && e->form == FORM_OPEN_TAG && lint_read_text(file, index).rfind('!', 0) == 0;
}

// An empty text run (the parser makes some) is passed over to the element after it.
static void find_silenced(LintFile* file) {
    size_t count = file->elements.size();
    for (size_t i = 0; i < count; i++) {
        if (!is_comment(*file, i) || lint_read_text(*file, i).find(k_ignore_word) == std::string::npos) continue;
        // Silences the element after the comment, skipping empty text runs; a comment with nothing
        // after it silences nothing, and repeated comments before one element insert the same
        // index once.
        size_t next = i + 1;
        while (next < count && file->elements[next]->kind == ELEMENT_TEXT && lint_read_text(*file, next).empty())
            next++;
        if (next < count) file->silenced.insert(next);
    }
}

static void find_line_starts(LintSource* source) {
    // The first line always starts at 0, so "ab\ncd" gives starts {0, 3}; a converted file counts
    // lines in the author's UTF-8 bytes, so lines match what the author sees.
    source->line_starts.assign(1, 0);
    if (source->converted) {
        for (size_t i = 0; i < source->written.size(); i++) {
            if (source->written[i] == '\n') source->line_starts.push_back(i + 1);
        }
        return;
    }
    for (size_t i = 0; i < source->parsed.size; i++) {
        if (source->parsed.bytes[i] == '\n') source->line_starts.push_back(i + 1);
    }
}

// An article of a folder magazine written in UTF-8: converted in its block as the
// viewer converts it, keeping the author's bytes, where each converted byte came from
// and the characters the code page lacks.
static void convert_written(LintSource* source, VFile* opened) {
    // Only a folder magazine's text entry, not a loose file, whose bytes are valid UTF-8 is
    // converted; anything else is parsed as it stands.
    if (opened->loose || !vdisk_is_folder() || !vdisk_text_entry(source->name.c_str()) ||
        !utf8_text_is_utf8(opened->data, opened->size))
        return;
    source->converted = 1;
    // The author's bytes are copied first because the conversion below rewrites `opened->data` in
    // place.
    source->written.assign(reinterpret_cast<const char*>(opened->data), opened->size);
    // One slot per byte plus one for the end is enough room for the map before conversion; it is
    // then cut to the converted size plus one.
    source->written_at.resize((size_t)opened->size + 1);
    opened->size = (uint32_t)utf8_text_convert(opened->data, opened->size, source->written_at.data(), &source->missing);
    source->written_at.resize((size_t)opened->size + 1);
}

// Each element is known by its index in the parse, which is the index of its span.
static void number_elements(LintFile* file) {
    // Stops at the parser's span count, so every numbered element has a span at the same index.
    for (const Element* e = file->doc->first; e && file->elements.size() < file->source.parsed.count; e = e->next) {
        file->span_of[e] = file->elements.size();
        file->elements.push_back(e);
    }
}

LintFile* lint_file_open(const char* name) {
    // Only a file that cannot be opened gives none; a failed parse still returns a file with no
    // document, no elements and no silenced indices.
    VFile* opened = vfile_open_as_written(name);
    if (!opened) return nullptr;
    auto* file = new LintFile();
    file->source.name = name;
    // Conversion must come before parsing so the parser reads code page 1250 text, and before the
    // line starts, which depend on `converted`.
    convert_written(&file->source, opened);
    file->doc = doc_create(name);
    if (!doc_parse_with_spans(file->doc, opened, &file->source.parsed)) {
        doc_free(file->doc);
        file->doc = nullptr;
    }
    find_line_starts(&file->source);
    if (file->doc) number_elements(file);
    find_silenced(file);
    return file;
}

void lint_file_close(LintFile* file) {
    // Takes none.
    if (!file) return;
    doc_free(file->doc);
    doc_source_free(&file->source.parsed);
    delete file;
}

// Both lists come from the parser reading the same bytes, element for element.
int lint_place(const LintFile& file, const Document* doc, std::unordered_map<const Element*, size_t>* out) {
    // Walks both lists in step; a differing kind or length returns 0, leaving in `out` the
    // elements placed before the mismatch.
    out->clear();
    size_t i = 0;
    for (const Element* e = doc ? doc->first : nullptr; e; e = e->next, i++) {
        if (i >= file.elements.size() || e->kind != file.elements[i]->kind) return 0;
        (*out)[e] = i;
    }
    return i == file.elements.size();
}

void lint_report_at(LintContext* ctx, const LintFile& file, size_t offset, LintSeverity severity,
                    const std::string& message) {
    // The message is converted from code page 1250 to UTF-8; `ends` is set only for an error made
    // while the context marks errors as ending.
    int line = 1, column = 1;
    lint_line_column(file.source, offset, &line, &column);
    ctx->sink->push_back({ctx->prefix + file.source.name, line, column, severity, cp1250_to_utf8(message.c_str()),
                          severity == LINT_ERROR && ctx->ending});
}

void lint_report_written(LintContext* ctx, const LintFile& file, size_t written_offset, LintSeverity severity,
                         const std::string& message) {
    int line = 1, column = 1;
    // Unlike lint_report_at, the message is kept as given, already UTF-8.
    lint_written_line_column(file.source, written_offset, &line, &column);
    ctx->sink->push_back({ctx->prefix + file.source.name, line, column, severity, message,
                          severity == LINT_ERROR && ctx->ending});
}

void lint_report_span(LintContext* ctx, const LintFile& file, size_t index, LintSeverity severity,
                      const std::string& message) {
    // A silenced element drops every finding made at it; an index with no span is reported at
    // offset 0.
    if (file.silenced.count(index)) return;
    size_t offset = index < file.source.parsed.count ? file.source.parsed.spans[index].start : 0;
    lint_report_at(ctx, file, offset, severity, message);
}

void lint_report_byte(LintContext* ctx, const LintFile& file, size_t index, size_t byte, LintSeverity severity,
                      const std::string& message) {
    // A byte past the element's text falls back to the element's own place.
    size_t place = lint_byte_place(file, index, byte);
    if (place == std::string::npos) {
        lint_report_span(ctx, file, index, severity, message);
        return;
    }
    if (file.silenced.count(index)) return;
    lint_report_at(ctx, file, place, severity, message);
}

void lint_report_element(LintContext* ctx, const LintFile& file,
                         const std::unordered_map<const Element*, size_t>& places, const Element* element,
                         LintSeverity severity, const std::string& message) {
    auto found = places.find(element);
    // An element lint_place could not place is reported at the file's start and cannot be
    // silenced.
    if (found == places.end()) lint_report_at(ctx, file, 0, severity, message);
    else lint_report_span(ctx, file, found->second, severity, message);
}

void lint_report_attribute(LintContext* ctx, const LintFile& file, size_t index, const Attribute* attribute,
                           LintSeverity severity, const std::string& message) {
    // Points at the attribute's name; when the parser's split does not find it, at the element.
    size_t byte = lint_attribute_byte(file, index, attribute, 0);
    if (byte == std::string::npos) lint_report_span(ctx, file, index, severity, message);
    else lint_report_byte(ctx, file, index, byte, severity, message);
}

void lint_report_file(LintContext* ctx, const std::string& name, LintSeverity severity, const std::string& message) {
    ctx->sink->push_back({ctx->prefix + name, 1, 1, severity, cp1250_to_utf8(message.c_str()),
                          severity == LINT_ERROR && ctx->ending});
}

std::string lint_format(const char* format, ...) {
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    // Text longer than 1023 bytes is cut off.
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
}

std::string lint_quote(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; p++) {
        // The cut is made only when a 41st byte exists: a 40-byte text has no "...", a 45-byte one
        // keeps 40 bytes plus "...". No text gives "".
        if (out.size() >= 40) return out + "...";
        out.push_back((unsigned char)*p < 32 ? '?' : *p);
    }
    return out;
}

const char* lint_attribute(const Element* tag, const char* name) {
    const char* value = nullptr;
    for (const Attribute* a = tag ? tag->attributes : nullptr; a; a = a->next) {
        // A later attribute of the same name replaces an earlier one; one written without a value
        // gives "".
        if (a->name && !std::strcmp(a->name, name)) value = a->value ? a->value : "";
    }
    return value;
}

int lint_file_exists(const char* name) {
    if (!name || !name[0]) return 0;
    // Opened only to learn whether it exists, then closed at once.
    VFile* file = vfile_open(name);
    vfile_close(file);
    return file != nullptr;
}

int lint_is_tag(const Element* element, const char* name) {
    return element && element->kind == ELEMENT_TAG && element->text && !std::strcmp(element->text, name);
}
