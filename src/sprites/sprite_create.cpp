// The creators of the non-font sprite kinds: pictures, buttons, progress bars, empty
// areas, work surfaces, animations and colour rules. Each can also rebuild its
// record in place from the record's own file, for display_restore.
#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "display/display.h"
#include "display/pixels.h"
#include "display/surface.h"
#include "pictures/pictures.h"
#include "sprites/sprite.h"
#include "sprites/sprite_check.h"
#include "sprites/sprite_internal.h"

// Fills `format` with the one text argument, where a null argument counts as empty, and passes the
// message to fatal_error. The header declares this noreturn, so code after each caller's failed
// check runs only on success.
void sprite_fatal(Display* display, const char* format, const char* argument) {
    char message[LOG_LINE_SIZE];
    std::snprintf(message, sizeof message, format, argument ? argument : "");
    fatal_error(display, message);
}

// The headline names `named`, and the second text explains `picture`. For the list "a.bmp,,b.bmp"
// the empty second part gives "'a.bmp,,b.bmp' names an empty picture". A part that fails to load
// gives that part's name followed by picture_failure's words.
void sprite_fatal_load(Display* display, const char* named, const char* picture) {
    char message[LOG_LINE_SIZE], why[LOG_LINE_SIZE];
    std::snprintf(message, sizeof message, "Error while loading bitmap - [%s] - probably file not found",
                  named ? named : "");
    if (!picture || !picture[0]) std::snprintf(why, sizeof why, "'%s' names an empty picture", named ? named : "");
    else std::snprintf(why, sizeof why, "%s: %s", picture, picture_failure());
    fatal_error_why(display, message, why);
}

// A new surface, or the record's existing one while the display is restoring.
static Surface* make_surface(Display* display, uint32_t* pixels, int width, int height, int transparent,
                             Surface* existing, const char* what) {
    // While the display is restoring, the record's existing surface is passed so that it is
    // rebuilt in place. Otherwise null asks for a new surface. A null result is fatal and names
    // `what`.
    Surface* surface = surface_from_pixels(display, pixels, width, height, transparent,
                                           display->restoring ? existing : nullptr);
    if (!surface) sprite_fatal(display, "Error while creating surface - [%s]", what);
    return surface;
}

// Lays frames down one strip on the main surface: frame i starts at row i * frame_height and spans
// the full width. Frames past SPRITE_MAX_FRAMES are not written. With two frames and a 100 x 40
// picture, the frames sit at rows 0 and 20, each 20 high.
static void set_strip_frames(Sprite* sprite, int frames, int width, int frame_height) {
    for (int i = 0; i < frames && i < SPRITE_MAX_FRAMES; i++) {
        sprite->frame_surface[i] = 0;
        sprite->frame_x[i] = 0;
        sprite->frame_y[i] = i * frame_height;
        sprite->frame_w[i] = width;
        sprite->frame_h[i] = frame_height;
    }
}

// Six pictures fading from the top half of `picture` to its bottom half, stacked.
static uint32_t* fade_frames(Bitmap* picture) {
    // For a 64 x 40 button picture, half is 20, top points at row 0 and bottom at row 20. The long
    // keeps width * half within range. The result is six 64 x 20 pictures, 64 x 120 in all.
    int half = picture->height / 2;
    const uint32_t* top = picture->pixels;
    const uint32_t* bottom = picture->pixels + (long)picture->width * half;
    return pixels_crossfade(top, bottom, picture->width, half, 6);
}

// The strip loader; `tint` (none: no tint) colours a plain strip's picture before
// its surface is made.
static Sprite* load_strip(Display* display, const char* file, int x, int y, int frames, int transparent,
                          int plain, const int32_t* tint, Sprite* record) {
    // A rebuild reuses the record and loads the record's own file, not `file`. A new sprite is
    // appended to the list and takes `file`, cut to 127 bytes, with an empty name.
    Sprite* sprite = record ? record : sprite_new(display);
    if (!sprite) sprite_fatal(display, "Can't add new sprite! [%s] - probably not enought memory", file);
    Bitmap* picture = load_bitmap(record ? record->file : file);
    if (!picture) sprite_fatal_load(display, file, file);
    if (!record) {
        sprite_set_text(sprite->file, file);
        sprite->name[0] = 0;
    }
    sprite->x = x;
    sprite->y = y;
    sprite->transparent = (uint8_t)transparent;
    sprite->width = picture->width;
    // With one frame, or a plain strip, the picture is kept as it is and its height is split
    // evenly among the frames. Otherwise its two halves become six faded frames.
    if (frames == 1 || plain) {
        sprite->frame_count = (int8_t)frames;
        sprite->height = picture->height;
        // The pixels are handed to the surface maker, and the picture's pointer is cleared before
        // bitmap_free runs at the end.
        uint32_t* pixels = picture->pixels;
        picture->pixels = nullptr;
        // The tint is applied before the surface is made, over width * height pixels counted in
        // long.
        if (tint) pixels_tint(pixels, *tint, (long)picture->width * picture->height);
        sprite->surface = make_surface(display, pixels, picture->width, picture->height, transparent,
                                       sprite->surface, file);
        set_strip_frames(sprite, frames, picture->width, picture->height / frames);
    } else {
        int frame_height = picture->height / 2;
        uint32_t* faded = fade_frames(picture);
        if (!faded) sprite_fatal(display, "Error while creating surface - [%s]", file);
        sprite->frame_count = 6;
        // The surface is six half-heights tall: a picture 41 high gives frames 20 high and a
        // surface 120 high.
        sprite->height = frame_height * 6;
        sprite->surface = make_surface(display, faded, picture->width, sprite->height, transparent,
                                       sprite->surface, file);
        set_strip_frames(sprite, 6, picture->width, frame_height);
    }
    bitmap_free(picture);
    return sprite;
}

Sprite* sprite_load_strip(Display* display, const char* file, int x, int y, int frames, int transparent,
                          int plain, Sprite* record) {
    return load_strip(display, file, x, y, frames, transparent, plain, nullptr, record);
}

Sprite* sprite_load_tinted_strip(Display* display, const char* file, int frames, int32_t tint, Sprite* record) {
    return load_strip(display, file, 0, 0, frames, 1, 1, &tint, record);
}

Sprite* sprite_add_bitmap(Display* display, const char* file, const char* name, int x, int y, int transparent,
                          int group, Sprite* record) {
    // A name containing a comma is refused with null, not with a fatal error; comma lists are cut
    // into frames by sprite_add_animation. On a rebuild the record's own file is the one tested.
    if (std::strchr(record ? record->file : file, ',')) return nullptr;
    Sprite* sprite = sprite_load_strip(display, file, x, y, 1, transparent, 1, record);
    if (!sprite) sprite_fatal(display, "Can't add sprite! [%s]", file);
    if (!record) sprite_set_text(sprite->name, name);
    sprite->kind = SPRITE_BITMAP;
    sprite->group = (int16_t)group;
    sprite->color = -1;
    sprite->current_frame = 0;
    sprite->panel = 1;
    // sprite_new filed the sprite before its name, colour and kind were set, so a new sprite is
    // filed again under them here. A rebuilt record keeps its filing.
    if (!record) sprite_index_note(display, sprite);
    return sprite;
}

Sprite* sprite_add_button(Display* display, const char* file, const char* name, int x, int y, int transparent,
                          int group, Sprite* record) {
    // The strip has two frames and is not plain, so the picture's halves are faded into six
    // frames.
    Sprite* sprite = sprite_load_strip(display, file, x, y, 2, transparent, 0, record);
    if (!sprite) sprite_fatal(display, "Can't add button! [%s]", file);
    if (!record) sprite_set_text(sprite->name, name);
    sprite->kind = SPRITE_BUTTON;
    sprite->group = (int16_t)group;
    sprite->current_frame = 0;
    sprite->panel = 1;
    if (!record) sprite_index_note(display, sprite);
    return sprite;
}

Sprite* sprite_add_progress_bar(Display* display, const char* file, const char* name, int x, int y,
                                int transparent, int group, Sprite* record) {
    // A rebuilt bar keeps the value it held, and a new one starts at 0. Its picture is a plain
    // two-frame strip whose halves are used as they are.
    int value = record ? record->value : 0;
    Sprite* sprite = sprite_load_strip(display, file, x, y, 2, transparent, 1, record);
    if (!sprite) sprite_fatal(display, "Can't add progress bar! [%s]", file);
    if (!record) sprite_set_text(sprite->name, name);
    sprite->kind = SPRITE_PROGRESS;
    sprite->group = (int16_t)group;
    sprite->current_frame = 0;
    sprite->panel = 1;
    sprite->value = value;
    if (!record) sprite_index_note(display, sprite);
    return sprite;
}

Sprite* sprite_add_empty(Display* display, const char* name, int x, int y, int width, int height) {
    Sprite* sprite = sprite_new(display);
    if (!sprite) sprite_fatal(display, "Can't add new sprite! [%s] - probably not enought memory", name);
    sprite_set_text(sprite->name, name);
    // The name also serves as the file text. An empty area gets no picture and no surface, and its
    // size comes only from the caller.
    sprite_set_text(sprite->file, name);
    sprite->x = x;
    sprite->y = y;
    sprite->frame_count = 1;
    sprite->transparent = 0;
    set_strip_frames(sprite, 1, width, height);
    sprite->width = width;
    sprite->height = height;
    sprite->current_frame = 0;
    sprite->kind = SPRITE_EMPTY;
    sprite_index_note(display, sprite);
    return sprite;
}

Sprite* sprite_add_surface(Display* display, const char* name, int x, int y, int width, int height,
                           int transparent, int group, Sprite* record) {
    Sprite* sprite = record ? record : sprite_new(display);
    if (!sprite) sprite_fatal(display, "Can't add new sprite! [%s] - probably not enought memory", name);
    sprite->x = x;
    sprite->y = y;
    sprite->frame_count = 1;
    sprite->transparent = (uint8_t)transparent;
    sprite->width = width;
    sprite->height = height;
    // Negative sides, or an area over SURFACE_MAX_SIDE squared, are fatal before anything is
    // allocated. The product is taken in long so that 50000 x 50000 does not overflow int.
    if (width < 0 || height < 0 || (long)width * height > (long)SURFACE_MAX_SIDE * SURFACE_MAX_SIDE)
        sprite_fatal(display, "Error while creating surface - [%s]", name);
    // Four bytes per pixel; the buffer is handed to the surface maker.
    auto* pixels = static_cast<uint32_t*>(mem_alloc((size_t)width * height * 4));
    if (!pixels) sprite_fatal(display, "Error while creating surface - [%s]", name);
    sprite->surface = make_surface(display, pixels, width, height, transparent, sprite->surface, name);
    if (!record) sprite_set_text(sprite->name, name);
    sprite->kind = SPRITE_SURFACE;
    sprite->group = (int16_t)group;
    sprite->color = -1;
    sprite->current_frame = 0;
    // Of the creators here, only the work surface sets panel to 0.
    sprite->panel = 0;
    set_strip_frames(sprite, 1, width, height);
    if (!record) sprite_index_note(display, sprite);
    return sprite;
}

// Loads the pictures of a comma-separated list into the surface table, one frame each,
// cut as sprite_animation_parts cuts it.
static void load_animation_pictures(Display* display, Sprite* sprite, const char* list, int transparent) {
    char parts[SPRITE_MAX_PARTS][SPRITE_PART_SIZE];
    // Parts follow sprite_animation_parts: at most SPRITE_MAX_PARTS, each cut to 127 bytes.
    int count = sprite_animation_parts(list, parts);
    for (int k = 0; k < count; k++) {
        const char* part = parts[k];
        // An empty part is treated as a missing file. Either failure is fatal, with the whole list
        // as the headline and the part as the cause.
        Bitmap* picture = part[0] ? load_bitmap(part) : nullptr;
        if (!picture) sprite_fatal_load(display, list, part);
        // The sprite's size ends up as the last picture's size, while each frame keeps its own
        // size in frame_w and frame_h.
        sprite->width = picture->width;
        sprite->height = picture->height;
        uint32_t* pixels = picture->pixels;
        picture->pixels = nullptr;
        // On a rebuild, surface k already exists and is reused in place; past the counted surfaces
        // there is none to reuse.
        Surface* existing = k < sprite->surface_count ? sprite->surfaces[k] : nullptr;
        sprite->surfaces[k] = make_surface(display, pixels, picture->width, picture->height, transparent, existing,
                                           list);
        // Counted at once, so a fatal failure on a later picture still releases this one.
        if (k >= sprite->surface_count) sprite->surface_count = k + 1;
        // Frame k draws all of its own surface k, starting from its top-left corner.
        sprite->frame_surface[k] = k;
        sprite->frame_x[k] = 0;
        sprite->frame_y[k] = 0;
        sprite->frame_w[k] = picture->width;
        sprite->frame_h[k] = picture->height;
        bitmap_free(picture);
    }
    sprite->surface_count = count;
}

Sprite* sprite_add_animation(Display* display, const char* files, const char* name, int x, int y,
                             int transparent, int group, int mode, int delay, Sprite* record) {
    // The pictures are read from sprite->file, not from `files`. A new sprite therefore copies the
    // list there first, and a rebuild uses the record's own list; both are the 127-byte kept text.
    Sprite* sprite = record;
    if (!sprite) {
        sprite = sprite_new(display);
        if (!sprite) sprite_fatal(display, "Can't add animation! [%s] - probably not enought memory", files);
        sprite_set_text(sprite->file, files);
        sprite->name[0] = 0;
    }
    load_animation_pictures(display, sprite, sprite->file, transparent);
    sprite->x = x;
    sprite->y = y;
    // An animation's frames live in the surface table filled above, and frame_count is set to 0.
    sprite->frame_count = 0;
    sprite->transparent = (uint8_t)transparent;
    if (!record) sprite_set_text(sprite->name, name);
    sprite->kind = SPRITE_ANIMATION;
    sprite->group = (int16_t)group;
    sprite->color = -1;
    sprite->current_frame = 0;
    sprite->panel = 1;
    sprite->mode = mode;
    // value holds the delay, and the frame stepping restarts with tick_counter at 0 and direction
    // at 1.
    sprite->value = delay;
    sprite->tick_counter = 0;
    sprite->direction = 1;
    if (!record) sprite_index_note(display, sprite);
    return sprite;
}

Sprite* sprite_add_color_rule(Display* display, const char* name, int32_t color, int32_t replacement) {
    Sprite* sprite = sprite_new(display);
    if (!sprite) sprite_fatal(display, "Can't add new color! [%s] - probably not enought memory", name);
    sprite_set_text(sprite->name, name);
    sprite_set_text(sprite->file, name);
    // A colour rule keeps the colour it replaces in color and its replacement in value. The index
    // note files it under that colour, a key that only colour rules hold.
    sprite->color = color;
    sprite->value = replacement;
    sprite->kind = SPRITE_COLOR_RULE;
    sprite_index_note(display, sprite);
    return sprite;
}
