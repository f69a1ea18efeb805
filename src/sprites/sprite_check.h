// Whether the sprite layer can make a sprite from a picture file, found out without
// making it: the sprite creators end the program on a file they cannot use, so the
// checks that run before a document or a skin is loaded (lint, the viewer's reload
// and links, the tool) ask here first.
#pragma once
#include <cstddef>
#include <cstdint>

struct Display;

// Room for every glyph a font loader cuts (an extended font's 215).
enum { PICTURE_FACTS_GLYPHS = 256, PICTURE_FACTS_WHY = 256 };

// What decoding a picture file tells about it.
struct PictureFacts {
    int found;              // vfile_open finds the name
    int decoded;            // the picture loader reads it
    int32_t width, height;  // when decoded
    int glyphs;             // the glyphs the font scan finds, all of them
    int32_t starts[PICTURE_FACTS_GLYPHS];  // the first glyphs' columns and widths
    int32_t widths[PICTURE_FACTS_GLYPHS];
    char why[PICTURE_FACTS_WHY];           // why it is not decoded, in the loader's words
};

// Reads `name` as load_bitmap does (without the log's lines) and fills `facts`.
void picture_facts(const char* name, PictureFacts* facts);

// How a sprite would use a picture: each creator asks different things of it.
enum SpriteUse {
    SPRITE_USE_PICTURE = 0,  // a still picture, a progress bar or one frame of an animation
    SPRITE_USE_BUTTON = 1,   // a button: its two halves are faded into six frames
    SPRITE_USE_FONT = 2,     // a proportional font, cut into glyphs (and pieces)
    SPRITE_USE_GRID = 3,     // the fixed-grid font dosfont.bmp
};

// Why a sprite could not be made; each stands for a fatal message of the creators.
enum SpriteProblem {
    SPRITE_FINE = 0,
    SPRITE_MISSING,      // no such file
    SPRITE_UNREADABLE,   // not a picture the loader reads (facts->why says why)
    SPRITE_TOO_LARGE,    // a surface of its size cannot be made
    SPRITE_NO_GLYPHS,    // a font picture without any glyph
};

// What the creator of `use` would make of the picture on `display` (its width decides
// how a font is cut into pieces). SPRITE_FINE when the sprite can be made.
SpriteProblem sprite_use_problem(const Display* display, const PictureFacts* facts, SpriteUse use);

// The problem in words for a person, with the size where it matters, e.g. "no such
// file in the archive or the working directory" or "is 20000 x 2 pixels; a surface
// may be at most 16384 wide and high". Returns `out`.
const char* sprite_problem_text(SpriteProblem problem, const PictureFacts* facts, SpriteUse use, char* out,
                                size_t size);

// The pictures an animation is made of, as its creator cuts its list (the list as a
// sprite's text field keeps it): parts between commas, each kept to 127 bytes, an
// empty part standing for a missing file, a trailing comma adding nothing, at most
// SPRITE_MAX_SURFACES parts. Fills `parts` and returns how many there are.
enum { SPRITE_PART_SIZE = 128, SPRITE_MAX_PARTS = 16 };
int sprite_animation_parts(const char* list, char parts[SPRITE_MAX_PARTS][SPRITE_PART_SIZE]);

// The name a sprite's 128-byte text field keeps of `text`: its first 127 bytes.
// Fills `out` (at least SPRITE_TEXT_SIZE bytes) and returns it.
char* sprite_kept_text(const char* text, char* out);
