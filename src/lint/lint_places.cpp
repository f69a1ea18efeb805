// Places in a file, from the spans the parser recorded: the line and column of an
// offset, an element's text as the parser read it, where each byte of that text and
// each of its attributes stands, and whether a tag was closed or broken.
#include "lint/lint_internal.h"

void lint_line_column(const LintSource& source, size_t offset, int* line, int* column) {
    if (source.converted && !source.written_at.empty()) {
        size_t last = source.written_at.size() - 1;
        lint_written_line_column(source, source.written_at[offset < last ? offset : last], line, column);
        return;
    }
    lint_written_line_column(source, offset, line, column);
}

void lint_written_line_column(const LintSource& source, size_t offset, int* line, int* column) {
    size_t low = 0, high = source.line_starts.size();
    while (high - low > 1) {
        size_t middle = (low + high) / 2;
        if (source.line_starts[middle] <= offset) low = middle;
        else high = middle;
    }
    *line = (int)low + 1;
    size_t start = source.line_starts.empty() ? 0 : source.line_starts[low];
    if (!source.converted) {
        *column = (int)(offset - start) + 1;
        return;
    }
    // Characters of the author's line up to the offset, as an editor counts them.
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.written.data());
    size_t end = offset < source.written.size() ? offset : source.written.size();
    int line_in_line = 1;
    utf8_text_line_column(bytes + start, end - start, end - start, &line_in_line, column);
}

static const DocSpan* span_at(const LintFile& file, size_t index) {
    return index < file.source.parsed.count ? &file.source.parsed.spans[index] : nullptr;
}

std::string lint_read_text(const LintFile& file, size_t index) {
    const DocSpan* span = span_at(file, index);
    if (!span) return "";
    std::string text(doc_span_read(&file.source.parsed, span, nullptr, nullptr, 0), '\0');
    doc_span_read(&file.source.parsed, span, text.data(), nullptr, text.size());
    return text;
}

// The places of every byte of the element's text, worked out once per element.
static const std::vector<size_t>& places_of(const LintFile& file, size_t index) {
    auto found = file.places.find(index);
    if (found != file.places.end()) return found->second;
    std::vector<size_t>& places = file.places[index];
    const DocSpan* span = span_at(file, index);
    if (!span) return places;
    places.resize(doc_span_read(&file.source.parsed, span, nullptr, nullptr, 0));
    doc_span_read(&file.source.parsed, span, nullptr, places.data(), places.size());
    return places;
}

size_t lint_byte_place(const LintFile& file, size_t index, size_t byte) {
    const std::vector<size_t>& places = places_of(file, index);
    return byte < places.size() ? places[byte] : std::string::npos;
}

// The parser's name and value point into the element's text, which is the text it
// read less a closing tag's '/'.
size_t lint_attribute_byte(const LintFile& file, size_t index, const Attribute* attribute, int value) {
    const Element* e = index < file.elements.size() ? file.elements[index] : nullptr;
    const char* at = attribute ? (value ? attribute->value : attribute->name) : nullptr;
    if (!e || !e->text || !at || at < e->text) return std::string::npos;
    size_t byte = (size_t)(at - e->text) + (e->form == FORM_CLOSE_TAG ? 1 : 0);
    return byte < places_of(file, index).size() ? byte : std::string::npos;
}

int lint_closed(const LintFile& file, size_t index) {
    const Element* e = index < file.elements.size() ? file.elements[index] : nullptr;
    const DocSpan* span = span_at(file, index);
    return e && span && doc_span_closed(&file.source.parsed, span, e->kind == ELEMENT_TAG);
}

int lint_tag_broken(const LintFile& file, size_t index) {
    int quoted = 0;
    for (char c : lint_read_text(file, index)) {
        if (c == '"') quoted = !quoted;
        else if (c == '<' && !quoted) return 1;
    }
    return quoted ? 2 : 0;
}
