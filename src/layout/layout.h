// The layout contract: formatting a parsed Document (fonts, colours, pictures),
// filling and placing lines, cutting pages, the link map and its queries, the
// layout walk over the block tags, and the one place where callers combine them.
//
// Tables (fields of Document): the line, link area and page tables and the list of
// owned sprites start at 8192 lines, 1024 areas, 256 page entries (pages and the
// terminator) and 256 sprites, and double whenever they are full, so an article of
// any length is laid out, paged and released whole. None is ever written past. Only
// when memory runs out does a table stop growing: a layout then stops as a failed
// layout stops (0, paged and paged_allowed cleared), and pagination gives up, so the
// callers fall back to one column. A line holds at most 511 pending elements: one
// that would need a 512th ends early and the element starts the next line.
//
// Every function here runs on the main thread. The formatter and the walk make
// their fonts and pictures on the display given to layout_use_display; without a
// display no font is made.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "markup/document.h"
#include "sprites/sprite_check.h"

struct Display;
struct TagVocabulary;
struct Rect;
struct Sprite;

// ---- Formatter ----

// Walks the list once: removes empty text runs, gives every text run its font,
// visited font, width and height, every IMG and ANIM its picture and placement,
// applies NP, COLOR, LINK, TITLE and FONT, sets max_width/max_height and decides
// paged_allowed. Run after doc_set_geometry. 1, or 0 for a none document.
int doc_format(Document* doc);
// Records a sprite as made by (and released with) the document. 1 when recorded or
// already recorded (none is accepted: 1 and nothing recorded), 0 when memory for a
// longer list runs out: the sprite is then not recorded, and its maker deletes it.
int doc_own_sprite(Document* doc, Sprite* sprite);
// 1 when the document made (and will release) the sprite, 0 otherwise.
int doc_owns_sprite(const Document* doc, const Sprite* sprite);
// sprite_delete for every recorded sprite, in order; the record list is emptied.
void doc_release_sprites(Document* doc);
// Everything the layout owns in a document: the sprites, the section list, the line
// and page tables. Called by doc_free once the layout installed it there (with the
// first block it made for a document); the document stays usable as a list.
void doc_release_layout(Document* doc);
// "#RRGGBB" read as 0xRRGGBB: the first character is skipped whatever it is, then
// six hexadecimal digits in either case; any other character, and any place past
// the end, counts as 0. None gives 0.
uint32_t parse_colour(const char* text);
// The formatter's entry for a tag it acts on (NP, COLOR, LINK, TITLE, FONT, IMG,
// ANIM) with the attributes that act with it; none for any other name.
const TagVocabulary* layout_format_tag(const char* name);

// ---- Line engine ----

// The viewport (view_*) and the hit-test offset (origin_*). Also makes the line, link
// and page tables on first use. 1; 0 for none or when memory runs out for the tables.
int doc_set_geometry(Document* doc, int origin_x, int origin_y, int view_x, int view_y, int view_width,
                     int view_height);
// Gives one measured element to the line being filled (floating pictures narrow the
// lines instead); a full line, or one holding 511 elements already, is finished
// first. 1; 0 when it is wider than an empty line or the finished line could not be
// recorded: generated runs are then removed and paged/paged_allowed cleared.
int line_add(Document* doc, Element* element);
// Finishes the line being filled: places its elements by the alignment, records
// its link areas and appends it to the line table. 1 when a line was finished, 0
// when nothing was pending or the line would end below the deepest y a column may
// reach (nothing changes then; table_overflow is set in the second case).
int line_flush(Document* doc);
// Cuts the line table into pages of view_height and sets paged. 1; 0 without any
// change when paged_allowed is clear (or there is no table); 0 with no pages (page_count
// 0, paged unchanged) when the page tables cannot grow or the strip of pages would be
// too long for 32-bit positions.
int doc_paginate(Document* doc);
// Forgets the link areas (link_count = 0). Run before laying a document out again.
void doc_clear_links(Document* doc);
// Removes and releases every generated run (form 15) and forgets every reference
// the layout kept to them (lines, pages, pending, last_text).
void doc_remove_generated(Document* doc);
// Inserts after `after` a generated run of `count` copies of `character` in `font`
// (measured, space_after 1, align 3, no link). 1; 0 when the font is none, the count
// is not above 0 or memory runs out (nothing inserted).
int insert_generated_run(Document* doc, Element* after, char character, int count, Sprite* font,
                         Sprite* visited_font);

// ---- Link map queries: link indexes, -1 for none; links with stay other than 0
// are left out by every query but link_at. Pages outside 0..page_count-1 and link
// indexes outside the table give -1. ----

int link_first_on_page(Document* doc, int page);
int link_last_on_page(Document* doc, int page);
int link_first_in_window(Document* doc, int window_top);
int link_last_in_window(Document* doc, int window_top);
int link_last(Document* doc);
// The link of page A nearest in height to link k of page B (first of equal ones).
int link_nearest(Document* doc, int page_a, int page_b, int k);
// The link under the mouse (window coordinates). `position` is the page number of a
// paged document or the scroll position of a scrolling one. With a rectangle, fills
// it with the highlight in window coordinates (a paged link running below its page
// then gives -1).
int link_at(Document* doc, int mouse_x, int mouse_y, int position, Rect* highlight);

// ---- Layout walk ----

// The y of a text run or picture that the last layout did not place (the layout
// failed before it, or its line lay above the top): below every view, so a failed
// layout shows the lines it finished and nothing at old or empty positions. Its sum
// with any element height stays inside 32 bits.
enum : int32_t {
    LAYOUT_UNPLACED_Y = (1 << 30) + (1 << 29),
};

// Lays the formatted document out into one column `width` pixels wide: lines, link
// areas, content_height, the section list. 1 when the whole list was laid out; 0 for
// none or a failed layout (an element wider than an empty line, a dotted leader
// without room, a table that cannot grow, a column too long for 32-bit positions),
// with paged/paged_allowed cleared and the lines finished before the failure kept.
// Call doc_clear_links first on a re-layout.
int doc_layout(Document* doc, int width);
// The walk's entry for a tag it acts on (B, FONT, LINE, R, C, J, L, PRE, IMG, ANIM,
// LINK, SECTION, DOTS, PAGE) with the attributes that act with it; none for any
// other name.
const TagVocabulary* layout_block_tag(const char* name);

// The y the section list gives the section named `name` ('#' included), in *y; 1
// when the list has it, 0 (y unchanged) when the document has no such section. A
// name is listed once, at its first definition, so the first and the last section
// of a name are the same one. Takes the same time however many sections there are.
int doc_section_y(const Document* doc, const char* name, int32_t* y);

// Where the walk writes its trace lines: standard output unless changed; none
// silences them (quorle-tool and the benchmarks).
void layout_set_trace(FILE* stream);

// The display the layout makes its fonts and pictures on and measures with, one for
// the process: set by start-up to the viewer's display, and by quorle-tool and lint
// to the display of the skin they lay out for; none until set, and none again when
// its owner shuts that display down.
void layout_use_display(Display* display);
// That display, or none.
Display* layout_display();

// The picture an IMG or ANIM tag shows: the value of its last NAME or, when it has
// none, the name carried from the IMG or ANIM before it. `carried` follows the tags
// of one document in order (nullptr before the first) and is updated here; the
// result is nullptr or empty when the tag names no file.
const char* layout_picture_name(const Element* tag, const char** carried);

// ---- What a document will load ----

// One file that formatting and laying out a document would need and could not use:
// the sprite layer would end the program on it. Pointers are valid during the report.
struct DocLoadProblem {
    const Element* element;     // the tag or text run that asks for it; none for the
                                // white font1.bmp every layout starts in
    const char* file;           // the name the sprite layer would be asked for
    SpriteUse use;
    SpriteProblem problem;
    const PictureFacts* facts;  // none for an empty frame name
    const char* list;           // ANIM: its list of frames in full (the sprite keeps 127
                                // bytes of it); else none
    int title;                  // 1: the title font, made when the title is first drawn
    const char* text;           // what is wrong with the file, in words for a person
};

struct DocLoadCheck {
    Display* display;           // where fonts and pictures are found by name and made;
                                // without one the formatter makes nothing
    const Document* leaving;    // the document released before this one is formatted (its
                                // sprites are not found then), or none
    int history;                // the history setting: links get a font in the visited colour
    const char* title_font;     // the title font when the document's title would be its
                                // first, or none
    // The facts of a picture, or none to decode each picture once per check.
    const PictureFacts* (*facts)(void* context, const char* name);
    // Called for each problem in document order; return 1 to go on, 0 to stop. May be none.
    int (*report)(void* context, const DocLoadProblem* problem);
    void* context;
};

// Follows the formatter and the layout walk over a parsed document without making
// anything: the font of every text run in each colour (the visited colour too), the
// fonts FONT names, the pictures of IMG and the frames of ANIM (a name carried from
// the tag before, sprites found by name), the layout's white font1.bmp and the title
// font; each file that must be made is asked of the sprite layer's rules. 1 when the
// document can be formatted, laid out and drawn without ending the program.
int doc_check_loads(const Document* doc, const DocLoadCheck* check);

// The first file formatting `doc` would need and could not use, as `doc_check_loads`
// finds it with the history setting on: its name in `name` and what is wrong with it in
// `why` (either may be none). 1 when there is one, 0 when everything loads.
int doc_find_unusable_file(Display* display, const Document* doc, char* name, size_t size, char* why,
                           size_t why_size);
// The same, the name only.
int doc_find_missing_file(Display* display, const Document* doc, char* name, size_t size);

// ---- The callers' combinations (navigation, the F1 switch, start-up) ----

enum LayoutColumns {
    LAYOUT_ONE_COLUMN = 0,       // the scrolling layout
    LAYOUT_COLUMNS_CHOSEN = 1,   // two columns when the format setting is 1 and the document allows it
    LAYOUT_TWO_COLUMNS = 2,      // two columns when the document allows it (reopening a paged entry)
};

// Opens a loaded document for showing: geometry from the layout's display's viewport
// (origin 0, 0), doc_format, then the paged attempt when `columns` asks for it
// (doc_layout at half the viewport width, doc_paginate) and otherwise, or when that
// fails, has STAY regions or cannot paginate, doc_clear_links and doc_layout at the
// full width. Afterwards doc->paged says which layout stands. 1 when the standing
// layout took the whole list; 0 for none or when even the one-column layout failed
// (the lines finished before the failure are shown).
int doc_prepare(Document* doc, int columns);
// The F1 switch. Does nothing and returns 0 unless paged_allowed is 1; otherwise
// removes the generated runs and lays the document out again in the other mode:
// one column when it was paged, else two columns with pagination, falling back to
// one column when that fails or the document has STAY regions. Returns 1; the
// caller copies doc->paged into its navigation entry.
int doc_switch_columns(Document* doc);
// The start-up information document: geometry, doc_format, doc_layout at half the
// viewport width, no pagination. The result of doc_layout (0 also for none).
int doc_prepare_info(Document* doc);
