// Character checks: bytes the proportional font in use has no glyph for, bytes that are
// UTF-8 rather than code page 1250, characters of a UTF-8 article that code page 1250
// lacks, and entities the viewer does not know.
#include <cctype>
#include <cstring>

#include "lint/lint_internal.h"
#include "platform/codepage.h"
#include "sprites/font.h"

namespace {

// The length of the valid multi-byte UTF-8 sequence at p (2 to 4), or 0.
size_t utf8_bytes(const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || length > left) return 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < length; i++) {
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    }
    return length;
}

// A UTF-8 sequence of a character that code page 1250 has too: what an article saved
// as UTF-8 holds. Sequences of other characters are read as the code page 1250
// letters they are (an upper-case "ÓŁ" is the valid UTF-8 of a Cyrillic letter).
// Returns its length, or 0; *cp1250 receives the character.
size_t utf8_sequence(const unsigned char* p, size_t left, std::string* cp1250) {
    size_t length = utf8_bytes(p, left);
    if (!length) return 0;
    *cp1250 = utf8_to_cp1250(std::string((const char*)p, length).c_str());
    return cp1250->size() == 1 && *cp1250 != "?" ? length : 0;
}

std::string utf8_message(const unsigned char* p, size_t length, const std::string& cp1250) {
    std::string hex;
    for (size_t i = 0; i < length; i++) hex += lint_format("%s%02X", i ? " " : "", p[i]);
    return "bytes " + hex + " are UTF-8 for '" + cp1250 +
           "': the viewer reads code page 1250 and shows other characters; save the file in code page 1250";
}

std::string glyph_message(unsigned char c) {
    // What an author can do about a printable character: use a face that draws it.
    std::string advice = g_font_extra_glyph_map[c] == FONT_NO_GLYPH
                             ? std::string()
                             : lint_format(" (a font picture of all %d glyphs, as the sample's, draws it)",
                                           (int)FONT_EXTENDED_GLYPH_COUNT);
    if (c == '\'') return "the fonts have no apostrophe: it is drawn as a double quote" + advice;
    if (c < 32 || c == 127) return lint_format("control byte 0x%02X has no glyph in the fonts; it is drawn as a blank", c);
    if (c == 0xAD) return "the soft hyphen (byte AD) has no glyph in the fonts; it is drawn as a blank: leave it out";
    if (c < 128) return lint_format("'%c' has no glyph in the fonts; it is drawn as a blank", c) + advice;
    return lint_format("'%c' (byte %02X) has no glyph in the fonts; it is drawn as a blank", c, c) + advice;
}

// The face a text is drawn in: the fixed grid draws every code; a proportional face
// draws the glyph map's characters, and every printable one when its picture carries
// the extra glyphs.
struct Face {
    int grid;
    int extended;
};

Face face_named(LintContext* ctx, const std::string& name) {
    if (name == "dosfont.bmp") return {1, 0};
    return {0, lint_picture(ctx, name).glyphs == FONT_EXTENDED_GLYPH_COUNT};
}

// 1 when a proportional face draws `c` with a glyph. The no-break space is a blank by
// its nature, so drawing it as one is no fault.
int face_draws(const Face& face, unsigned char c) {
    if (c == ' ' || c == 0xA0) return 1;
    if (face.extended && g_font_extra_glyph_map[c] != FONT_NO_GLYPH) return 1;
    return c != '\'' && g_font_glyph_map[c] != FONT_NO_GLYPH;
}

// The face a FONT tag's NAME makes current: the text falls back to font1.bmp when
// the name holds no ".bmp".
std::string face_after(const Element* font_tag, const std::string& current) {
    const char* name = lint_attribute(font_tag, "NAME");
    if (!name) return current;
    return std::strstr(name, ".bmp") ? std::string(name) : std::string("font1.bmp");
}

// Titles are drawn in the skins' title fonts (font1.bmp when a skin names none): they
// draw a character when every skin's does.
Face title_face(LintContext* ctx) {
    Face face = {0, 0};
    for (const LintSkin& skin : ctx->skins) {
        if (!skin.present) continue;
        Face one = face_named(ctx, skin.title_font.empty() ? std::string("font1.bmp") : skin.title_font);
        if (!one.extended) return {0, 0};
        face.extended = 1;
    }
    return face;
}

// Link descriptions are drawn in the face of info.pml's first word.
Face description_face(LintContext* ctx) {
    for (const LintFile* file : ctx->articles) {
        if (file->source.name != "info.pml" || !file->doc) continue;
        std::string face = "font1.bmp";
        for (const Element* e = file->doc->first; e; e = e->next) {
            if (e->kind == ELEMENT_TAG && lint_is_tag(e, "FONT")) face = face_after(e, face);
            if (e->kind == ELEMENT_TEXT && e->text && e->text[0]) return face_named(ctx, face);
        }
    }
    return {0, 0};
}

// What one drawn text needs: its bytes as the parser read them, where they lie in
// their element's text, and the face it is drawn in.
struct Drawn {
    const LintFile* file;
    size_t index;               // of the element in the file
    const unsigned char* bytes;
    size_t length;
    size_t first;               // the byte of the element's text where `bytes` begins
    Face face;
};

void check_bytes(LintContext* ctx, const Drawn& d) {
    for (size_t i = 0; i < d.length;) {
        std::string character;
        size_t sequence = utf8_sequence(d.bytes + i, d.length - i, &character);
        if (sequence) {
            lint_report_byte(ctx, *d.file, d.index, d.first + i, LINT_WARNING,
                             utf8_message(d.bytes + i, sequence, character));
            i += sequence;
            continue;
        }
        unsigned char c = d.bytes[i];
        if (!d.face.grid && !face_draws(d.face, c))
            lint_report_byte(ctx, *d.file, d.index, d.first + i, LINT_WARNING, glyph_message(c));
        i++;
    }
}

// 1 when `name`, the text between a '&' and its ';', is one of the parser's entities
// or the start of one (the parser takes '&l;' for '&lt;').
int is_entity(const std::string& name) {
    for (const PmlEntity& entity : g_pml_entities) {
        size_t length = std::strlen(entity.name) - 2;  // without the '&' and the ';'
        if (name.size() <= length && std::strncmp(entity.name + 1, name.c_str(), name.size()) == 0) return 1;
    }
    return 0;
}

// The parser's entities for a message: "&quot; &lt; ...".
std::string entity_list() {
    std::string list;
    for (const PmlEntity& entity : g_pml_entities) list += (list.empty() ? "" : " ") + std::string(entity.name);
    return list;
}

// '&' and a name of letters, digits or '#' up to ';' that is no entity of the parser's.
void check_entities(LintContext* ctx, const LintFile& file, size_t index, const std::string& text) {
    for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', amp + 1)) {
        size_t end = amp + 1;
        while (end < text.size() && (std::isalnum((unsigned char)text[end]) || text[end] == '#')) end++;
        if (end >= text.size() || text[end] != ';' || end - amp < 3) continue;
        std::string name = text.substr(amp + 1, end - amp - 1);
        if (is_entity(name)) continue;
        lint_report_byte(ctx, file, index, amp, LINT_WARNING,
                         lint_format("'&%s;' is no entity the viewer knows (%s); it is shown as written",
                                     lint_quote(name.c_str()).c_str(), entity_list().c_str()));
    }
}

// The bytes of an attribute's value as the parser keeps it (quotes taken off), placed
// in its tag's text.
int value_bytes(const LintFile& file, size_t index, const Attribute* a, Drawn* out) {
    size_t first = lint_attribute_byte(file, index, a, 1);
    if (first == std::string::npos || !a->value) return 0;
    out->bytes = reinterpret_cast<const unsigned char*>(a->value);
    out->length = std::strlen(a->value);
    out->first = first;
    return 1;
}

// TITLE's name (drawn in the title font), a LINK's description (drawn in info.pml's
// font) and AUTHOR's name (shown by the search dialog, only its code page counts).
void check_values(LintContext* ctx, const LintFile& file, size_t index, const Element* tag) {
    int title = lint_is_tag(tag, "TITLE"), link = lint_is_tag(tag, "LINK"), author = lint_is_tag(tag, "AUTHOR");
    if (!title && !link && !author) return;
    Face face = author ? Face{1, 0} : title ? title_face(ctx) : description_face(ctx);
    for (const Attribute* a = tag->attributes; a; a = a->next) {
        if (std::strcmp(a->name, link ? "DESC" : "NAME") != 0) continue;
        Drawn d = {&file, index, nullptr, 0, 0, face};
        if (value_bytes(file, index, a, &d)) check_bytes(ctx, d);
    }
}

// The words that mark a character the code page lacks, which pack's --replace answers.
const char* const MISSING_CHARACTER = " is not in code page 1250, the text the viewer reads: ";

// What an author reads about a character of a UTF-8 article that the code page lacks
// (UTF-8 text: it quotes the character as written).
std::string missing_message(const LintSource& source, const Utf8Missing& m) {
    if (m.code_point == UTF8_NOT_UTF8)
        return lint_format("byte %02X is no UTF-8, yet the file starts with a byte-order mark: the viewer shows '?'; "
                           "save the file as UTF-8",
                           (unsigned char)source.written[m.offset]);
    std::string shown = m.code_point < 0x20 || (m.code_point >= 0x7F && m.code_point < 0xA0)
                            ? std::string()
                            : " '" + source.written.substr(m.offset, m.length) + "'";
    const char* spelling = utf8_text_suggestion(m.code_point);
    std::string advice = spelling ? lint_format("write \"%s\" instead", spelling)
                                  : std::string("write it otherwise or leave it out");
    return lint_format("U+%04X%s%s", (unsigned)m.code_point, shown.c_str(), MISSING_CHARACTER) +
           advice + " (the viewer shows '?')";
}

}  // namespace

void lint_text(LintContext* ctx, const LintFile& file) {
    for (const Utf8Missing& m : file.source.missing)
        lint_report_written(ctx, file, m.offset, LINT_ERROR, missing_message(file.source, m));
    std::string face = "font1.bmp";
    for (const Element* e = file.doc ? file.doc->first : nullptr; e; e = e->next) {
        auto found = file.span_of.find(e);
        if (found == file.span_of.end()) break;
        size_t index = found->second;
        if (e->kind == ELEMENT_TAG) {
            if (lint_is_tag(e, "FONT")) face = face_after(e, face);
            check_values(ctx, file, index, e);
            continue;
        }
        std::string text = lint_read_text(file, index);
        check_bytes(ctx, {&file, index, reinterpret_cast<const unsigned char*>(text.data()), text.size(), 0,
                          face_named(ctx, face)});
        check_entities(ctx, file, index, text);
    }
}

int lint_finding_is_missing_character(const LintFinding& finding) {
    return finding.message.find(MISSING_CHARACTER) != std::string::npos;
}
