// The linter's shared records: files parsed with the span of every element, the run's
// findings and decoded pictures, and the checks' entry points.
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
#include "markup/spans.h"
#include "platform/utf8_text.h"
#include "sprites/sprite_check.h"

struct Display;

// A file as the parser read it: its bytes, the span of each element the parse made,
// and where its lines start. An article its author wrote in UTF-8 is parsed as the
// code page 1250 text the viewer reads; `written` keeps the author's bytes, and
// places are given in those.
struct LintSource {
    std::string name;                 // the entry name
    DocSource parsed;                 // the parser's bytes and spans
    std::vector<size_t> line_starts;  // offset of each line's first byte (in `written` when converted)
    int converted = 0;                // 1 when the author's file is UTF-8
    std::string written;              // the author's bytes when converted
    std::vector<uint32_t> written_at; // offset in `written` of each parsed byte, and of its end
    std::vector<Utf8Missing> missing; // characters code page 1250 lacks, in `written`
};

// Line and column (from 1) of a source offset: in a code page 1250 file a column is a
// byte; in one written in UTF-8 it is a character of the author's file (a multi-byte
// sequence counts once, the byte-order mark not at all).
void lint_line_column(const LintSource& source, size_t offset, int* line, int* column);
// The same for an offset in the author's bytes (`written` when converted).
void lint_written_line_column(const LintSource& source, size_t written_offset, int* line, int* column);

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

// One article or skin: the parser's document and the span of each of its elements.
// Elements are known by their index in the parse, the index of their span.
struct LintFile {
    LintSource source;
    Document* doc;                                         // parsed, not formatted
    std::vector<const Element*> elements;                  // index -> element
    std::unordered_map<const Element*, size_t> span_of;    // element -> index
    std::set<size_t> silenced;                             // elements after a lint-ignore comment
    int drawable;   // with the display checked last, its fonts and pictures all load: it
                    // can be formatted and laid out without ending the program
    mutable std::map<size_t, std::vector<size_t>> places;  // byte places of the elements asked for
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
    std::map<std::string, std::string> modules;  // each module's problem (empty: it plays), found once per run
    std::string modules_unprobed;  // why the module player could not be asked, when it could not
};

// ---- Files and findings (lint_file.cpp) ----

// Reads and parses `name`, with the span of every element. None when it cannot be
// opened; a file the parser could not finish (memory ran out) has no document.
LintFile* lint_file_open(const char* name);
void lint_file_close(LintFile* file);
// Places the elements of `doc` (parsed afresh from the same file, not yet formatted)
// on the file's spans: element -> index in `out`. 1 when every element found its span.
int lint_place(const LintFile& file, const Document* doc, std::unordered_map<const Element*, size_t>* out);

// ---- An element's bytes in the file (lint_places.cpp) ----

// The text of element `index` as the parser read it: tabs as blanks, line ends as
// blanks outside preformatted text, a closing tag's with its '/'.
std::string lint_read_text(const LintFile& file, size_t index);
// The source offset of byte `byte` of the element's text as the parser read it (where
// a tab counts as the blanks it gives), or none (npos) past its end.
size_t lint_byte_place(const LintFile& file, size_t index, size_t byte);
// The byte of the element's text at which an attribute's name (value 0) or value
// (value 1) begins, from the parser's split of that text, or npos.
size_t lint_attribute_byte(const LintFile& file, size_t index, const Attribute* attribute, int value);
// 1 when the element is a tag its '>' ended.
int lint_closed(const LintFile& file, size_t index);
// How a tag is broken: 0 not at all, 1 it holds a '<' outside quotes (a '>' is
// missing, so it swallowed the next tag), 2 a quote is left open in it.
int lint_tag_broken(const LintFile& file, size_t index);

// A finding at a source offset of the file; `message` is code page 1250 text.
void lint_report_at(LintContext* ctx, const LintFile& file, size_t offset, LintSeverity severity,
                    const std::string& message);
// At an element of the file (a tag's '<', a text's first byte), or at byte `byte` of
// its text as the parser read it.
void lint_report_span(LintContext* ctx, const LintFile& file, size_t index, LintSeverity severity,
                      const std::string& message);
void lint_report_byte(LintContext* ctx, const LintFile& file, size_t index, size_t byte, LintSeverity severity,
                      const std::string& message);
// At an element of the file's document (or of a document placed with lint_place).
void lint_report_element(LintContext* ctx, const LintFile& file,
                         const std::unordered_map<const Element*, size_t>& places, const Element* element,
                         LintSeverity severity, const std::string& message);
// At the name of an attribute of the file's element `index`.
void lint_report_attribute(LintContext* ctx, const LintFile& file, size_t index, const Attribute* attribute,
                           LintSeverity severity, const std::string& message);
// A finding at an offset of the author's bytes (see LintSource); `message` is UTF-8
// text already.
void lint_report_written(LintContext* ctx, const LintFile& file, size_t written_offset, LintSeverity severity,
                         const std::string& message);
// A finding at line 1, column 1 of `name` (a file the magazine lacks).
void lint_report_file(LintContext* ctx, const std::string& name, LintSeverity severity, const std::string& message);

// printf into a string.
std::string lint_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A text quoted for a message: at most 40 bytes (then "..."), control bytes as '?'.
std::string lint_quote(const char* text);
// The command that writes a copy of the picture `name` upright and scaled as `options`
// say ("--width 524", or "" only to turn it): "quorle-tool picture NAME -o STEM-SUFFIX.jpg
// OPTIONS" (.bmp for a BMP's name), the names quoted for the shell where they need it.
std::string lint_picture_command(const char* name, const char* suffix, const std::string& options);
// The value of the last attribute `name` of a tag element, or none.
const char* lint_attribute(const Element* tag, const char* name);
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
// Why a module named by a link or a skin plays nothing (empty when it plays), as a
// phrase after its name: "is not in the magazine", "cannot be opened as a module ..."
// (lint_modules.cpp).
std::string lint_module_problem(LintContext* ctx, const std::string& name);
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
