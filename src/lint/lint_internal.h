// The linter's shared records: files read as the parser reads them with the place of
// every token, the run's findings and decoded pictures, and the checks' entry points.
// Private to src/lint/.
#pragma once
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "lint/lint.h"
#include "markup/document.h"
#include "sprites/sprite_check.h"

struct Display;

// One token as the parser's tokenizer cuts it: a tag (the text between '<' and '>')
// or a word or preformatted line, with the source offset of each of its bytes.
struct LintToken {
    int tag;                // 1 for a tag, 0 for text
    int closed;             // a tag: 1 when a '>' ended it
    int pre;                // text read in preformatted mode
    size_t start;           // offset of a tag's '<', or of the text's first byte
    std::string text;       // the bytes as the parser gets them (a closing tag keeps its '/')
    std::vector<size_t> at; // source offset of each byte of `text`
};

// A file read as the parser reads it, cut into tokens.
struct LintSource {
    std::string name;                // the entry name
    std::string bytes;               // every byte vfile_getc gave
    std::vector<size_t> line_starts; // offset of each line's first byte
    std::vector<LintToken> tokens;   // one per element the parser makes, in order
    int unclosed;                    // 1 when the file ends inside a tag
    size_t unclosed_at;              // that tag's '<'
};

// Reads `name` through vfile_open, as doc_parse does, and cuts it into tokens.
// Returns 0 when the file cannot be opened.
int lint_read(LintSource* source, const char* name);
// Cuts source->bytes into tokens with the parser's rules (tabs, line ends, tags,
// PRE) and fills the line table.
void lint_scan(LintSource* source);
// How a tag token is broken: 0 not at all, 1 it holds a '<' outside quotes (a '>'
// is missing, so it swallowed the next tag), 2 a quote is left open in it.
int lint_tag_broken(const LintToken& tag);
// Line and column (from 1, in bytes) of a source offset.
void lint_line_column(const LintSource& source, size_t offset, int* line, int* column);

// Where one attribute of a tag token starts: its name and its value (npos without
// '='), as offsets into the token's text, found as the parser splits attributes.
struct LintAttributePlace {
    size_t name;
    size_t value;
};
std::vector<LintAttributePlace> lint_attribute_places(const LintToken& tag);

// What a skin file gives the other checks.
struct LintSkin {
    std::string name;
    int present;        // the magazine holds it
    int loadable;       // skin_check passes: load_skin, the work surfaces and a title can be made
    int has_viewport;
    int view_x, view_y, view_width, view_height;
    std::string title_font;
    std::set<std::string> sprite_names;  // NAMEs of its picture elements
};

// One article or skin: its tokens, the parser's document and which token made each
// element.
struct LintFile {
    LintSource source;
    Document* doc;                                         // parsed, not formatted
    std::unordered_map<const Element*, size_t> token_of;   // element -> token index
    std::set<size_t> silenced;                             // tokens after a lint-ignore comment
    int drawable;   // with the display checked last, its fonts and pictures all load: it
                    // can be formatted and laid out without ending the program
};

struct LintContext {
    std::string prefix;
    std::vector<LintFinding> findings;
    std::vector<LintFinding>* sink;        // where findings go now: `findings` or a skin's list
    int ending;                            // errors made now are ones the viewer ends on
    std::map<std::string, PictureFacts> pictures;  // each picture decoded once per run
    std::vector<LintSkin> skins;
    std::vector<LintFile*> articles;
    std::map<std::string, std::vector<std::string>> sections;  // SECTION names of each linked document
};

// ---- Files and findings (lint_file.cpp) ----

// Reads, scans and parses `name`, and places its elements. None when it cannot be read.
LintFile* lint_file_open(const char* name);
void lint_file_close(LintFile* file);
// Places the elements of `doc` (parsed from the same file, not yet formatted) on the
// file's tokens: element -> token index in `out`. 1 when every element found its token.
int lint_place(const LintFile& file, const Document* doc, std::unordered_map<const Element*, size_t>* out);

// A finding at a source offset of the file; `message` is code page 1250 text.
void lint_report_at(LintContext* ctx, const LintFile& file, size_t offset, LintSeverity severity,
                    const std::string& message);
// At a token (its '<' or first byte), or at byte `index` of its text.
void lint_report_token(LintContext* ctx, const LintFile& file, size_t token, LintSeverity severity,
                       const std::string& message);
void lint_report_byte(LintContext* ctx, const LintFile& file, size_t token, size_t index, LintSeverity severity,
                      const std::string& message);
// At an element of the file's document (or of a document placed with lint_place).
void lint_report_element(LintContext* ctx, const LintFile& file,
                         const std::unordered_map<const Element*, size_t>& places, const Element* element,
                         LintSeverity severity, const std::string& message);
// At the name of attribute `index` of a tag token.
void lint_report_attribute(LintContext* ctx, const LintFile& file, size_t token, size_t index,
                           LintSeverity severity, const std::string& message);
// A finding at line 1, column 1 of `name` (a file the magazine lacks).
void lint_report_file(LintContext* ctx, const std::string& name, LintSeverity severity, const std::string& message);

// printf into a string.
std::string lint_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A text quoted for a message: at most 40 bytes (then "..."), control bytes as '?'.
std::string lint_quote(const char* text);
// The value of the last attribute `name` of a tag element, or none.
const char* lint_attribute(const Element* tag, const char* name);
// The index of the token of a tag element's attribute, for lint_report_attribute.
size_t lint_attribute_index(const Element* tag, const Attribute* attribute);
// 1 when vfile_open finds the name (in the magazine or as a loose file).
int lint_file_exists(const char* name);
// 1 when a tag element of the given name.
int lint_is_tag(const Element* element, const char* name);

// ---- The checks ----

// Tags and attributes the viewer knows, tags and quotes left open (lint_markup.cpp).
void lint_markup(LintContext* ctx, const LintFile& file, int skin);
// Characters the fonts cannot draw, UTF-8 bytes, unknown entities (lint_text.cpp).
void lint_text(LintContext* ctx, const LintFile& file);
// Link targets: documents, anchors and modules (lint_links.cpp).
void lint_links(LintContext* ctx, const LintFile& file);
// Pictures and fonts an article names that are shown otherwise than meant, and
// pictures touching the next word (lint_pictures.cpp).
void lint_pictures(LintContext* ctx, const LintFile& file);
// A picture file's facts, decoded once per run.
const PictureFacts& lint_picture(LintContext* ctx, const std::string& name);
// Why a picture cannot serve the sprite layer as `use` (empty when it can), as a
// phrase after its name: "is not in the magazine", "cannot be read: ...", ...
std::string lint_picture_problem(LintContext* ctx, const std::string& name, SpriteUse use);
// The same phrase for a problem the checks found.
std::string lint_problem_phrase(SpriteProblem problem, const PictureFacts* facts, SpriteUse use);
// The fonts and pictures an article will load, checked as the viewer checks them on
// `display` (lint_loads.cpp): each that would end the viewer is an error at the tag
// or word that asks for it. Sets file->drawable.
void lint_loads(LintContext* ctx, LintFile* file, Display* display);
// A skin file: elements, pictures, places (lint_skin.cpp). Fills ctx->skins.
void lint_skin(LintContext* ctx, const char* name);
// The layout checks of every article at one skin's viewport (lint_layout.cpp), on
// the layout's display (layout_display), which has that skin's viewport (and sprites when it loaded).
void lint_layout(LintContext* ctx, LintFile* file);
// Link descriptions wider than info.pml's box, at the display's viewport (lint_info.cpp).
void lint_descriptions(LintContext* ctx);
