// Helpers for the markup tests: parse bytes as an archive entry or as a loose file
// and get the element list back as plain values that compare and print well.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "markup/document.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

using AttributeValue = std::pair<std::string, std::optional<std::string>>;

struct Parsed {
    std::string text;
    int kind = ELEMENT_TEXT;
    int form = FORM_WORD;
    int space_after = 0;
    int line_end = 0;
    std::vector<AttributeValue> attributes;
    bool operator==(const Parsed&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Parsed& e) {
    out << "{'" << e.text << "' kind " << e.kind << " form " << e.form << " space " << e.space_after << " line "
        << e.line_end;
    for (const auto& [name, value] : e.attributes) out << " [" << name << "=" << (value ? *value : "none") << "]";
    return out << "}";
}

// Shorthands for expected elements.
inline Parsed word(const std::string& text, int space_after = 0) { return {text, ELEMENT_TEXT, FORM_WORD, space_after, 0, {}}; }
inline Parsed pre_line(const std::string& text, int line_end = 0, int space_after = 0) {
    return {text, ELEMENT_TEXT, FORM_PRE_LINE, space_after, line_end, {}};
}
inline Parsed open_tag(const std::string& text, std::vector<AttributeValue> attributes = {}) {
    return {text, ELEMENT_TAG, FORM_OPEN_TAG, 0, 0, std::move(attributes)};
}
inline Parsed close_tag(const std::string& text) { return {text, ELEMENT_TAG, FORM_CLOSE_TAG, 0, 0, {}}; }

inline std::vector<Parsed> elements_of(const Document* doc) {
    std::vector<Parsed> out;
    for (const Element* e = doc->first; e; e = e->next) {
        Parsed p{e->text ? e->text : "", e->kind, e->form, e->space_after, e->line_end, {}};
        for (const Attribute* a = e->attributes; a; a = a->next)
            p.attributes.push_back({a->name, a->value ? std::optional<std::string>(a->value) : std::nullopt});
        out.push_back(p);
    }
    return out;
}

// What the formatter keeps: the list without its empty text runs.
inline std::vector<Parsed> without_empty_runs(std::vector<Parsed> list) {
    std::erase_if(list, [](const Parsed& e) { return e.kind == ELEMENT_TEXT && e.text.empty(); });
    return list;
}

enum class Source { archive, loose };

// Parses `bytes` stored as "doc.pml" in a fresh archive or as a loose file in a fresh
// working directory. `ok` receives doc_parse's result.
inline std::vector<Parsed> parse_bytes(const std::string& bytes, Source source = Source::archive, int* ok = nullptr) {
    TempDir dir;
    dir.cd();
    if (source == Source::archive) {
        EXPECT_EQ(make_archive(dir.file("test.res"), {{"doc.pml", bytes}}), 1);
        EXPECT_EQ(vdisk_open(dir.file("test.res").c_str()), 1);
    } else {
        write_file(dir.file("doc.pml"), bytes);
    }
    Document* doc = doc_create("doc.pml");
    int result = doc_parse(doc);
    if (ok) *ok = result;
    std::vector<Parsed> list = elements_of(doc);
    doc_free(doc);
    vdisk_close();
    return list;
}

// The list as the layout sees it, from an archive entry.
inline std::vector<Parsed> parse_kept(const std::string& bytes) { return without_empty_runs(parse_bytes(bytes)); }
