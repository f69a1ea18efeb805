// Markup checks: tags the viewer does not know, attributes a tag does not take or
// cannot read, values it misreads, and tags, quotes and comments left open.
#include <cstdlib>
#include <cstring>

#include "layout/layout.h"
#include "lint/lint_internal.h"
#include "search/search.h"
#include "skin/skin.h"

namespace {

// What the viewer reads of a tag, from the tables of the code that reads it: an
// article's tags are the formatter's, the layout walk's and the search's (the
// attributes of all that read one together), a skin's are the skin loader's. 1 when
// some reader knows the tag.
int known_tag(const char* name, int skin, std::set<std::string>* attributes) {
    // For a skin only the skin loader's table is asked; for an article all three readers are asked
    // and the attribute set becomes the union of their lists, each list ending at a null pointer.
    const TagVocabulary* readers[3] = {nullptr, nullptr, nullptr};
    if (skin) {
        readers[0] = skin_element(name);
    } else {
        readers[0] = layout_format_tag(name);
        readers[1] = layout_block_tag(name);
        readers[2] = search_tag(name);
    }
    // A tag found by some reader with an empty attribute list leaves the set empty, which
    // check_attribute_form reports as a tag taking no attributes.
    int known = 0;
    for (const TagVocabulary* tag : readers) {
        if (!tag) continue;
        known = 1;
        for (const char* const* a = tag->attributes; *a; a++) attributes->insert(*a);
    }
    return known;
}

// Attributes whose value is a colour, "#" and six hexadecimal digits.
const std::set<std::string> k_colour_attributes = {"NAME", "TEXT", "LINK", "ULINK", "SRC", "DST"};

// What one tag check needs to report: context, file, the element, its span index and whether the
// file is a skin, which changes both the vocabulary and which checks run.
struct TagCheck {
    LintContext* ctx;
    const LintFile* file;
    const Element* e;
    size_t index;  // of the element in the file
    int skin;
};

std::string shown(const TagCheck& c) {
    return std::string(c.e->form == FORM_CLOSE_TAG ? "</" : "<") + lint_quote(c.e->text) + ">";
}

void warn_attribute(const TagCheck& c, const Attribute* a, const std::string& message) {
    lint_report_attribute(c.ctx, *c.file, c.index, a, LINT_WARNING, message);
}

// Exactly seven characters, '#' then six hex digits in either case: '#ff00AA' passes, '#fff' fails
// on length, 'ff00aa' on the missing '#'.
int is_colour(const char* value) {
    if (!value || value[0] != '#' || std::strlen(value) != 7) return 0;
    for (int i = 1; i < 7; i++) {
        if (!std::strchr("0123456789abcdefABCDEF", value[i])) return 0;
    }
    return 1;
}

// An optional sign, then at least one digit and nothing else: '-12' passes, while '-', '' and
// '12px' fail; the warnings show what atoi reads, so '12px' is said to read as 12.
int is_number(const char* value) {
    if (!value) return 0;
    if (*value == '-' || *value == '+') value++;
    if (!*value) return 0;
    for (; *value; value++) {
        if (*value < '0' || *value > '9') return 0;
    }
    return 1;
}

// A tag left open before the next one, or with a quote left open. 1 when found.
int check_open_parts(const TagCheck& c) {
    // lint_tag_broken gives 1 for a missing '>' and 2 for a quote left open, as these messages
    // say; any nonzero result makes check_tag skip the tag's other checks.
    int broken = lint_tag_broken(*c.file, c.index);
    std::string name = lint_quote(c.e->text);
    if (broken == 1)
        lint_report_span(c.ctx, *c.file, c.index, LINT_ERROR,
                         lint_format("tag '<%s' is not closed: a '>' is missing before the next '<', so the "
                                     "tag after it is swallowed", name.c_str()));
    if (broken == 2)
        lint_report_span(c.ctx, *c.file, c.index, LINT_ERROR,
                         lint_format("quote left open in tag '<%s': its attributes run on to the '>'", name.c_str()));
    return broken != 0;
}

// A comment ends at its first '>': one whose '<!--' has no '--' before that.
void check_comment(const TagCheck& c) {
    std::string text = lint_read_text(*c.file, c.index);
    // The raw text starts '!--' for a comment; it ends well only when it is at least five bytes
    // and ends in '--', so '!--' alone, whose dashes are its opening, is warned, as is '!-- a '
    // read from '<!-- a > b -->'.
    if (text.rfind("!--", 0) != 0 || (text.size() >= 5 && text.compare(text.size() - 2, 2, "--") == 0)) return;
    lint_report_span(c.ctx, *c.file, c.index, LINT_WARNING,
                     "comment ends at its first '>', not at '-->': what follows that '>' is shown as text");
}

// Only "<PRE>" and "<pre>" (and their closing forms) switch preformatted text.
void check_pre_spelling(const TagCheck& c) {
    std::string text = lint_read_text(*c.file, c.index);
    // The raw text is compared, so a leading '/' is dropped first; 'Pre', or 'PRE' with any
    // attribute after it, equals neither spelling and is warned.
    if (!text.empty() && text[0] == '/') text.erase(0, 1);
    if (text == "PRE" || text == "pre") return;
    lint_report_span(c.ctx, *c.file, c.index, LINT_WARNING,
                     lint_format("%s does not switch preformatted text %s: only <PRE> and <pre>, written "
                                  "without attributes, do", shown(c).c_str(),
                                  c.e->form == FORM_CLOSE_TAG ? "off" : "on"));
}

void check_attribute_form(const TagCheck& c, const Attribute* a, const std::set<std::string>& known) {
    // The branches run in order and only the first problem of an attribute is warned; a missing
    // value is warned only for a name the tag takes.
    std::string name = a->name ? a->name : "";
    // A leading blank in the name means a second blank stood before it in the tag; the warning
    // shows the name with its blanks dropped.
    if (!name.empty() && name[0] == ' ') {
        size_t first = name.find_first_not_of(' ');
        std::string bare = first == std::string::npos ? "" : lint_quote(name.c_str() + first);
        warn_attribute(c, a, lint_format("two spaces before '%s': the viewer reads it as ' %s' and ignores it",
                                         bare.c_str(), bare.c_str()));
    } else if (name.find(' ') != std::string::npos) {
        std::string first = name.substr(0, name.find(' '));
        warn_attribute(c, a, lint_format("'%s' has no '=value': the viewer reads '%s' as one attribute name and "
                                         "ignores it", lint_quote(first.c_str()).c_str(), lint_quote(name.c_str()).c_str()));
    } else if (known.empty()) {
        warn_attribute(c, a, lint_format("%s takes no attributes; '%s' is ignored", shown(c).c_str(),
                                         lint_quote(name.c_str()).c_str()));
    } else if (!known.count(name)) {
        warn_attribute(c, a, lint_format("%s takes no attribute '%s'; it is ignored", shown(c).c_str(),
                                         lint_quote(name.c_str()).c_str()));
    } else if (!a->value) {
        warn_attribute(c, a, lint_format("%s has no value", name.c_str()));
    }
}

void check_values(const TagCheck& c, const Attribute* a) {
    std::string tag = c.e->text, name = a->name;
    const char* value = a->value;
    if (!value) return;
    // At most one warning per attribute, from the first branch that matches; the colour test
    // covers only COLOR, TITLECOLOR and REPLACECOLOR, and the message shows parse_colour's reading
    // as six hex digits.
    int colour_tag = tag == "COLOR" || tag == "TITLECOLOR" || tag == "REPLACECOLOR";
    if (colour_tag && k_colour_attributes.count(name) && !is_colour(value)) {
        warn_attribute(c, a, lint_format("colour '%s' is not written #RRGGBB; the viewer reads it as #%06X",
                                         lint_quote(value).c_str(), (unsigned)parse_colour(value)));
    } else if ((tag == "IMG" || tag == "ANIM") && name == "ALIGN" && std::strcmp(value, "none") &&
               std::strcmp(value, "left") && std::strcmp(value, "right")) {
        warn_attribute(c, a, lint_format("ALIGN=%s is not none, left or right; it is ignored",
                                         lint_quote(value).c_str()));
    } else if (tag == "PAGE" && (name == "START" || name == "END" || name == "STAY") && !is_number(value)) {
        warn_attribute(c, a, lint_format("%s=%s is not a number; it reads as %d", name.c_str(),
                                         lint_quote(value).c_str(), std::atoi(value)));
    } else if (c.skin && name.size() == 1 && std::strchr("XYTGWHMS", name[0]) && !is_number(value)) {
        warn_attribute(c, a, lint_format("%s=%s is not a number; it reads as %d", name.c_str(),
                                         lint_quote(value).c_str(), std::atoi(value)));
    } else if (tag == "PAGE" && name == "Y" && value[0] != '#' && !is_number(value)) {
        warn_attribute(c, a, lint_format("Y=%s is neither a number nor a #place", lint_quote(value).c_str()));
    }
}

// ALIGN written before NAME: NAME resets the placement.
void check_align_order(const TagCheck& c) {
    // Keeps the latest ALIGN seen and warns once, at the first NAME that follows any ALIGN; an
    // ALIGN after every NAME is not warned.
    const Attribute* align = nullptr;
    for (const Attribute* a = c.e->attributes; a; a = a->next) {
        if (!std::strcmp(a->name, "ALIGN")) align = a;
        else if (!std::strcmp(a->name, "NAME") && align) {
            warn_attribute(c, align, "ALIGN before NAME has no effect (NAME resets it); write it after NAME");
            return;
        }
    }
}

// Opening tags whose meaning needs an attribute.
void check_required(const TagCheck& c, std::set<std::string>* sections) {
    std::string tag = c.e->text;
    // Closing tags need no attributes and add no sections.
    if (c.e->form != FORM_OPEN_TAG) return;
    const char* name = lint_attribute(c.e, "NAME");
    if ((tag == "LINK" || tag == "IMG" || tag == "ANIM" || tag == "FONT" || tag == "TITLE" || tag == "SECTION") &&
        !name) {
        const char* why = tag == "LINK" ? "it is no link" : tag == "IMG" || tag == "ANIM" ? "it shows no picture of its own"
                        : tag == "FONT" ? "the text falls back to font1.bmp" : "it does nothing";
        lint_report_span(c.ctx, *c.file, c.index, LINT_WARNING, lint_format("%s without NAME: %s", shown(c).c_str(), why));
    }
    // Sections gather in file order, so a PAGE Y=#x is warned when its SECTION comes only later;
    // names are compared with their '#', as written.
    if (tag == "SECTION" && name) sections->insert(name);
    const char* y = lint_attribute(c.e, "Y");
    if (tag == "PAGE" && y && y[0] == '#' && !sections->count(y)) {
        lint_report_span(c.ctx, *c.file, c.index, LINT_WARNING,
                         lint_format("PAGE Y=%s: no SECTION NAME=%s comes before it, so the region starts "
                                      "where the text before it ended", lint_quote(y).c_str(), lint_quote(y).c_str()));
    }
}

void check_tag(const TagCheck& c, std::set<std::string>* sections) {
    // A tag the end of the file left open is reported once, as such.
    if (!lint_closed(*c.file, c.index)) return;
    // Text starting with '!' is taken as a comment, and only its end is checked.
    if (c.e->text[0] == '!') {
        check_comment(c);
        return;
    }
    if (check_open_parts(c)) return;
    std::set<std::string> attributes;
    // A skin has no closing elements, so any closing tag in a skin is reported as unknown, as is a
    // tag no reader knows; neither gets attribute checks.
    if (!known_tag(c.e->text, c.skin, &attributes) || (c.skin && c.e->form == FORM_CLOSE_TAG)) {
        lint_report_span(c.ctx, *c.file, c.index, LINT_WARNING,
                         lint_format("unknown %s %s is ignored", c.skin ? "skin element" : "tag", shown(c).c_str()));
        return;
    }
    std::string tag = c.e->text;
    // Only articles check PRE spelling, ALIGN order and required attributes; skins get the form
    // and value checks alone.
    if (!c.skin && tag == "PRE") check_pre_spelling(c);
    for (const Attribute* a = c.e->attributes; a; a = a->next) {
        check_attribute_form(c, a, attributes);
        check_values(c, a);
    }
    if (!c.skin && (tag == "IMG" || tag == "ANIM")) check_align_order(c);
    if (!c.skin) check_required(c, sections);
}

// The name is what the tag holds up to its first blank; a '<' at the very end holds
// nothing.
void check_unclosed_end(LintContext* ctx, const LintFile& file) {
    const DocSource& parsed = file.source.parsed;
    // open_tag marks a file ending inside a tag; the tag's name is shown only when the last
    // element is a tag starting at open_at, else the message quotes an empty name.
    if (!parsed.open_tag) return;
    size_t last = file.elements.size() - 1;
    std::string name;
    if (!file.elements.empty() && file.elements[last]->kind == ELEMENT_TAG && parsed.spans[last].start == parsed.open_at) {
        name = lint_read_text(file, last);
        // The name is cut at its first blank: 'IMG NAME=a' gives 'IMG'.
        name = name.substr(0, name.find(' '));
    }
    lint_report_at(ctx, file, parsed.open_at, LINT_ERROR,
                   lint_format("tag '<%s' is not closed: no '>' before the end of the file",
                               lint_quote(name.c_str()).c_str()));
}

}  // namespace

void lint_markup(LintContext* ctx, const LintFile& file, int skin) {
    // The unclosed end is reported before any element, and the section set lives for the whole
    // file.
    check_unclosed_end(ctx, file);
    std::set<std::string> sections;
    for (const Element* e = file.doc ? file.doc->first : nullptr; e; e = e->next) {
        auto found = file.span_of.find(e);
        // The walk stops at the first element without a span, since every report needs one.
        if (found == file.span_of.end()) break;
        if (e->kind == ELEMENT_TEXT) {
            // Text between tags is warned only in a skin and only when not empty; an article's
            // text is not checked here.
            if (skin && e->text && e->text[0])
                lint_report_span(ctx, file, found->second, LINT_WARNING,
                                 lint_format("text '%s' outside a tag is ignored", lint_quote(e->text).c_str()));
            continue;
        }
        // A tag element with null text is skipped.
        if (e->text) check_tag({ctx, &file, e, found->second, skin}, &sections);
    }
}
