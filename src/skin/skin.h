// The skin: the SDL file that builds the panel's sprites and places the viewport, the
// title, the cursors, the music buttons and the covers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "sprites/sprite_check.h"

struct Display;
struct TagVocabulary;
struct Document;
struct Element;

enum { SKIN_MUSIC_SLOTS = 8, SKIN_MUSIC_NAME_SIZE = 1024 };

// Reads the SDL file `name` and builds its sprites; the other values go into the
// display's skin fields and the music slots. Returns 1; every failure is fatal.
int load_skin(Display* display, const char* name);
// The module file of music slot 1..8 ("" when unset or out of range).
const char* skin_music_slot(int slot);
// Empties the music slots (they are kept until set again, across loads).
void skin_clear_music_slots();
// The loader's entry for an element it makes something of (BITMAP, BUTTON,
// PROGRESSBAR, EMPTY, the three cursors, TITLECOLOR, TITLEFONT, REPLACECOLOR,
// STARTCOVER, ENDCOVER, STARTMUSIC) with the attributes that act with it; none for
// any other name.
const TagVocabulary* skin_element(const char* name);
// "#RRGGBB" read as 0xRRGGBB: the first character is skipped, then six hexadecimal
// digits in either case; any other character counts as 0.
int32_t skin_parse_colour(const char* text);

// ---- Places ----

// The largest side of a usable viewport (its work surfaces are made at its size,
// four of them with the page turn), and how far from the screen's origin its
// corners may lie so that every place worked out from it stays inside 32 bits.
enum { SKIN_VIEWPORT_MAX_SIDE = 4096, SKIN_PLACE_LIMIT = 16384 };

// start + size, summed in 64 bits and held within 32 bits.
int32_t skin_edge(int32_t start, int32_t size);
// A place held within SKIN_PLACE_LIMIT of the screen's origin.
int32_t skin_place(int64_t place);
// The one rule for a usable viewport: each side from 0 to SKIN_VIEWPORT_MAX_SIDE
// pixels and each corner within SKIN_PLACE_LIMIT of the origin, worked out in 64 bits.
// 1 when usable; else 0 with the reason, in words for a person, in `why` (may be none).
int skin_viewport_usable(int64_t x, int64_t y, int64_t width, int64_t height, char* why, size_t size);
// The same for the viewport the display holds now.
int skin_display_viewport_usable(const Display* display, char* why, size_t size);

// ---- Checking a skin before it is loaded ----

enum SkinProblemKind {
    SKIN_NOT_READ = 0,   // the file cannot be read
    SKIN_PICTURE,        // a picture, button, progress bar or cursor frame
    SKIN_TITLE_FONT,     // the title font, made when the first title is drawn
    SKIN_VIEWPORT,       // the viewport the loader leaves is not usable
};

// One reason why loading the skin (or the viewer's first frames with it) would end
// the program. Pointers are valid during the report only.
struct SkinProblem {
    SkinProblemKind kind;
    const Element* element;     // the element at fault; none when the file cannot be read
    const char* file;           // the picture or font file, "" for the viewport
    SpriteUse use;
    SpriteProblem problem;      // SPRITE_FINE for the viewport and an unread file
    const PictureFacts* facts;  // of `file`, none for the viewport and an unread file
    const char* text;           // the reason in words for a person
};

struct SkinCheck {
    // The facts of a picture, or none to decode each picture as it is asked for (once
    // per check). A cache the caller keeps across checks goes here.
    const PictureFacts* (*facts)(void* context, const char* name);
    // Called for each problem in file order; return 1 to go on, 0 to stop. May be none.
    int (*report)(void* context, const SkinProblem* problem);
    void* context;
    const Display* display;     // its width decides how wide fonts are cut; may be none
    const Document* parsed;     // the file already parsed (problems then point into it),
                                // or none to read it here
};

// Reads the SDL file as load_skin reads it and checks, without making anything, each
// picture its elements make, the title font and the viewport the loader leaves (the
// first sprite named "viewport"), as the viewer will need them: loading the skin,
// making its work surfaces and drawing a title. 1 when none of that would end the
// program, 0 after reporting each problem.
int skin_check(const char* name, const SkinCheck* check);
// skin_check for a caller that needs only the first problem: 1 when the skin loads;
// else 0 with the problem in `why` ("'gone.bmp': no such file ...").
int skin_find_problem(const char* name, const Display* display, char* why, size_t size);
