// The markup contract: a PML file read into a Document, a doubly linked list of
// Elements (words, preformatted lines, tags with their Attributes), and the string
// helpers that search the system's code page 1250 text.
#pragma once
#include <cstddef>
#include <cstdint>

#include "markup/name_index.h"

struct Sprite;
struct VFile;

enum ElementKind : uint8_t {
    ELEMENT_TEXT = 1,
    ELEMENT_TAG = 2,
};

enum ElementForm : uint8_t {
    FORM_WORD = 0,
    FORM_OPEN_TAG = 3,
    FORM_CLOSE_TAG = 4,
    FORM_PRE_LINE = 6,
    FORM_GENERATED = 15,
};

// One attribute of a tag. `name` (upper case) and `value` (case kept, or none) point
// into the text buffer of the element that holds the attribute; the record owns no
// storage of its own.
struct Attribute {
    char* name;
    char* value;
    Attribute* next;
};

// One word, preformatted line, tag or generated run. The parser fills text, kind,
// form, line_end, space_after, the attributes and the links; the formatter and the
// layout fill the rest. The document owns `text`: the parser's texts and attributes
// lie in the document's pool (see Document), any other text is a mem_alloc block.
// Replace the text of an element that has one only through doc_set_text.
struct Element {
    char* text;
    uint8_t kind;
    uint8_t form;
    uint8_t storage;  // the markup's bookkeeping: which parts lie in the document's pool
    int32_t width;
    int32_t height;
    int32_t line_height;
    int32_t line_end;
    int32_t space_after;
    int32_t align;
    int32_t x;
    int32_t y;
    int32_t gap;
    uint8_t picture_flag;
    uint8_t stay;
    int32_t is_link;
    const char* link_target;
    const char* link_desc;
    int32_t section_y;
    Sprite* font;
    Sprite* visited_font;
    Sprite* picture;
    Attribute* attributes;
    Attribute* attributes_last;
    Element* next;
    Element* prev;
};

// Sizes of the layout's tables (src/layout/layout.h says how each is kept): the
// pending line is fixed; the others start at these sizes and double as needed.
enum {
    DOC_PENDING_MAX = 511,
    DOC_LINK_START = 1024,
    DOC_LINE_START = 8192,
    DOC_PAGE_START = 256,
    DOC_OWNED_START = 256,
};

// One clickable rectangle of a laid-out article, in column coordinates; the target
// and description point into the LINK tag's attributes.
struct LinkArea {
    int32_t left, top, right, bottom;
    const char* target;
    const char* desc;
    int32_t stay;
};

struct DocPool;

// An article, skin or list read from one file. The list fields come first; the
// layout's fields follow them. Owns its path, its elements and their attributes,
// and (through src/layout) its tables, section list and the sprites it made. The
// element records, the parser's texts and the attributes are carved out of a few
// large blocks (the pool), given back together by doc_free; a removed record is
// reused by the next element the document gets.
struct Document {
    char* path;
    Element* first;
    Element* last;
    // Formatter, line engine and layout walk (src/layout).
    const char* title;
    int32_t title_width, title_scroll;
    int32_t view_x, view_y, view_width, view_height;
    int32_t origin_x, origin_y;
    uint32_t page_count;
    uint32_t max_width, max_height;
    Element* pending[DOC_PENDING_MAX];
    Element* last_text;
    Element* last_float;
    int32_t align;
    int32_t gap;
    int32_t line_left, line_right;
    int32_t float_bottom;
    int32_t column_right, column_left;
    int32_t pen_y;
    int32_t content_height;
    uint32_t pending_count;
    int32_t remaining;
    int32_t stay_value;
    int32_t in_pre;
    int32_t in_link;
    const char* link_target;
    const char* link_desc;
    uint32_t text_colour, link_colour, visited_colour;
    uint32_t link_count;
    uint32_t line_capacity;
    uint32_t line_total;
    uint32_t page_capacity;  // entries of each page table: pages and the terminator
    int32_t* page_top;
    int32_t* page_bottom;
    Element** page_first;
    Element** lines;
    uint32_t link_capacity;
    LinkArea* links;
    int32_t paged;
    int32_t paged_allowed;
    int32_t has_stay;
    uint32_t owned_count;
    uint32_t owned_capacity;
    Sprite** owned;          // mem_alloc'd on the first sprite recorded
    Document* section_list;
    int32_t tables_ready;    // 1 once the line, link and page tables exist and the gap is set
    int32_t table_overflow;  // 1 when the running layout could not grow its line or link table
    DocPool* pool;           // the blocks the elements come from (src/markup), or none yet
    // With texts_indexed 1, each element text to the first element holding it (see
    // doc_index_texts); the sprites in `owned` by address (src/layout), unless memory
    // ran out for them.
    NameIndex texts;
    int32_t texts_indexed;
    NameIndex owned_index;
};

// A new empty document for `name` (the name is copied), or none when memory runs
// out or the name is none.
Document* doc_create(const char* name);

// Opens the document's path through vfile_open, reads it into the element list and
// closes the file. Run once on a fresh document. Returns 1 on success; 0 when the
// file cannot be opened or memory runs out (the elements built so far stay in the
// document). Malformed markup is never a failure. While g_error_logging is above 0
// it writes "pml parse '<path>'... " to the log and "ok" after a success.
int doc_parse(Document* doc);
// doc_parse from a loose file of the working directory only, never from the archive:
// the reader's own files (history.log) are not the magazine's to replace.
int doc_parse_loose(Document* doc);
// doc_parse from a file the caller has opened already (the one vfile_open of the
// path would give), which it closes. 0 for a none file, as for a missing one.
int doc_parse_file(Document* doc, VFile* file);

// doc_create then doc_parse. Returns the document, or none after logging
// "ERROR: file not found" (while g_error_logging is above 0) and releasing it.
Document* doc_load(const char* name);

// Releases what the layout owns (through the release the layout installed: its
// sprites, section list and tables), every element with its text and attributes, the
// path and the record. None is accepted and does nothing.
void doc_free(Document* doc);
// What doc_free calls first to release what the layout made for a document. The
// layout installs it (doc_release_layout) when it first makes something a document
// holds; until then no document holds anything of the layout's. One for the process.
void doc_set_layout_release(void (*release)(Document* doc));

// A new zeroed element linked after the last one, or none when memory runs out.
// A caller that sets `text` of a new element gives it a mem_alloc block; the
// document frees it.
Element* doc_append_element(Document* doc);

// A new zeroed element linked directly after `after` (the new last element when
// `after` was last), or none when memory runs out or an argument is none.
Element* doc_insert_element_after(Document* doc, Element* after);

// Unlinks the element from the list and releases it with its text and attributes.
// None for either argument does nothing.
void doc_remove_element(Document* doc, Element* element);

// 1 when the list may hold an element that does not come from the file: one added
// by doc_append_element or doc_insert_element_after and not removed since, or one
// whose text doc_set_text replaced. 0 when every element is the parser's.
int doc_has_added_elements(const Document* doc);

// Gives the element a copy of `text` in place of its own, reusing its block when it
// is a mem_alloc block long enough. 1; 0 when memory runs out or an argument is none
// (the element keeps its text).
int doc_set_text(Document* doc, Element* element, const char* text);

// 1 when some element's text equals `text` byte for byte, else 0.
int doc_find_text(Document* doc, const char* text);
// The first element whose text equals `text` byte for byte, or none.
Element* doc_find_element(const Document* doc, const char* text);
// From now on keeps an index of the element texts, so that doc_find_element and
// doc_find_text take the same time however long the list is. The index holds while
// the list grows only through doc_append_text; any other change to the list drops it
// and lookups walk the list again, as they do when memory runs out for it. 1 when the
// index stands.
int doc_index_texts(Document* doc);
// Appends an element holding a copy of `text` followed by `room` more zero bytes (a
// mem_alloc block the document frees), and notes it in the index when there is one.
// None when memory runs out or an argument is none (nothing is appended).
Element* doc_append_text(Document* doc, const char* text, size_t room);

// The position of the first occurrence of needle in text, or -1; bytes compared
// exactly. An empty needle is found at 0; none for either argument gives -1.
int text_find(const char* needle, const char* text);
// As text_find, with the ASCII letters a-z and A-Z treated alike (every other byte,
// the Polish letters included, compared exactly).
int text_find_nocase(const char* needle, const char* text);

// The references the parser decodes in a text run, in the order it tries them: the
// whole reference ("&quot;") and the character it stands for.
struct PmlEntity {
    const char* name;
    char replacement;
};
enum { PML_ENTITY_COUNT = 5 };
extern const PmlEntity g_pml_entities[PML_ENTITY_COUNT];

// What a reader of the markup makes of a tag: its name (upper case, as the parser
// folds it) and the attributes it reads, a list ended by none (empty for a tag that
// reads none). Each folder that reads tags keeps a table of these beside the code
// that reads them (the formatter's and the layout walk's tags, the search's, the
// skin's elements), and the authors' checker reads the same tables.
struct TagVocabulary {
    const char* name;
    const char* const* attributes;
};

// Writes `text` into out (capacity bytes with the NUL) as one word that the parser
// reads back as exactly `text`: unchanged when it can be, else with '&', '<', '>'
// and blanks written as the references &amp;, &lt;, &gt; and &nbsp;. Returns 1, or
// 0 when no such word exists (an empty text, tabs, line ends or the byte 0xFF,
// which the parser's character source never keeps, a ';' that stops the reference
// decoding, or no room in out).
int pml_encode_word(const char* text, char* out, size_t capacity);
